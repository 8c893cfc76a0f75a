#pragma once
// A stack of layers: the upper layers catch the pointer only where they show something, and a
// layer that takes the pointer over its whole area (a dialog's backdrop) draws a picture of the
// layers beneath it instead of letting them paint: a key typed into it repaints its own widgets,
// never the page under it. The picture is drawn anew when a rebuild changed a layer beneath, the
// keyboard moved inside them, the stack's size or the theme changed.

#include <QPixmap>
#include <QPointer>

#include "plattform/oberflaeche/kasten.hpp"

namespace oberflaeche {

class Stapel : public Kasten {
public:
    explicit Stapel(Umgebung& umgebung);

    void kinder_setzen(std::vector<Lebend*> kinder) override;
    void thema_geaendert() override;
    void angeordnet() override;
    // Called by the reconciler when a rebuild changed something on layer `ebene` or inside it.
    void ebene_geaendert(std::size_t ebene);

protected:
    void daten_uebernehmen(const Knoten& k) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The layer that draws the picture, and the picture of what lies beneath it.
    QPointer<Kasten> deckend_;
    std::size_t deckend_ebene_ = 0;
    QPixmap bild_;
    bool bild_veraltet_ = true;
    bool maske_geplant_ = false;

    void deckende_ebene_waehlen();
    void bild_verwerfen();
    void unterlage_zeichnen(QPainter& p);
    void masken_erneuern();
    void fokus_gewechselt(QWidget* vorher, QWidget* jetzt);
};

}  // namespace oberflaeche

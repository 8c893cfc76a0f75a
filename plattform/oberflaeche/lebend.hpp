#pragma once
// The base of every live widget: the element's kind, sizes and id, and how it takes a new
// description of itself at a rebuild without losing its own state.

#include <QWidget>

#include "plattform/oberflaeche/knoten.hpp"
#include "plattform/oberflaeche/umgebung.hpp"

namespace oberflaeche {

class Lebend : public QWidget {
public:
    Lebend(Art art, Umgebung& umgebung, QWidget* eltern = nullptr);
    ~Lebend() override;

    Art art() const { return art_; }
    const Masse& masse() const { return masse_; }
    const std::string& kennung() const { return id_; }
    // The element's number it was last built from (Knoten::fassung).
    std::uint64_t fassung() const { return fassung_; }

    // Takes the new description; sets on the Qt widget only what differs from the old one.
    void uebernehmen(const Knoten& k);
    // Called when the theme changed: repaint with the new colours.
    virtual void thema_geaendert();

    // Children of the element that live inside this widget (boxes, buttons, scroll areas, …).
    virtual std::vector<Lebend*> kinder() const { return {}; }
    virtual void kinder_setzen(std::vector<Lebend*>) {}

    // The colour texts inside this widget inherit, if it gives one.
    virtual std::optional<Farbe> textfarbe() const { return std::nullopt; }
    Farbe geerbte_textfarbe() const;

    // True where the widget lets the pointer through to what lies beneath it in a stack.
    virtual bool durchlaessig() const { return false; }
    // A box it paints beyond its own rectangle (a shadow), for the stack's pointer mask.
    virtual QMarginsF ueberstand() const { return {}; }
    // The shadow the parent paints under this widget, if it has one.
    virtual std::optional<std::pair<Radius, Schatten>> schatten() const { return std::nullopt; }
    // After its layout placed the children.
    virtual void angeordnet() {}

    QSize sizeHint() const override;
    // The width a shrinking widget takes of the room it has: its natural width, at most the room.
    virtual int breite_bis(int raum) const { return std::min(sizeHint().width(), raum); }
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int w) const override;

    Umgebung& umgebung() const { return umgebung_; }

protected:
    // The content's own size, padding included, before the element's fixed sizes apply.
    virtual QSize inhalt_groesse() const { return {0, 0}; }
    virtual bool inhalt_hat_hfw() const { return false; }
    virtual int inhalt_hfw([[maybe_unused]] int w) const { return inhalt_groesse().height(); }
    // The kind's own properties; the implementation counts every change it makes.
    virtual void daten_uebernehmen(const Knoten&) {}
    // Records one change on the widget (for the rebuild counter).
    void geaendert() { ++umgebung_.aenderungen; }
    // update() and updateGeometry(), counted.
    void neu_zeichnen();
    void neu_vermessen();

private:
    Art art_;
    Umgebung& umgebung_;
    Masse masse_;
    std::string id_;
    std::uint64_t fassung_ = 0;
};

}  // namespace oberflaeche

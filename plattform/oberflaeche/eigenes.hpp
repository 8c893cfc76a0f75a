#pragma once
// The base of the application's own widgets (the chapter editor, focus and right-click wrappers):
// a QWidget that reports its size (sizeHint, heightForWidth), lays out and draws itself with
// QPainter, keeps its own state while it keeps its place, takes focus, handles mouse, keyboard
// and input-method events, chooses its cursor and may open an overlay.
//
// It is built by Bausteine<N>::eigenes<W>(daten, kinder); at every rebuild daten_setzen receives
// the element's data, and senden posts a message of the application's type to the runtime.
// Child elements (a wrapper's content) are reconciled like any others and laid out as in a box
// filling the widget, unless the widget places them itself in resizeEvent.

#include <any>

#include "plattform/oberflaeche/anordnung.hpp"

namespace oberflaeche {

class EigenesWidget : public Lebend {
public:
    explicit EigenesWidget(Umgebung& umgebung);

    // The element's data at every rebuild; changes only what differs (and counts it with geaendert()).
    virtual void daten_setzen(const std::any& daten) = 0;

    // Posts a message to the runtime's queue (the message type of the application).
    template <class N>
    void senden(N n) const {
        umgebung().nachricht(std::any(std::move(n)));
    }
    void senden_roh(std::any n) const { umgebung().nachricht(std::move(n)); }

    const Thema& thema() const { return umgebung().thema; }

    // An overlay above the window: a frameless child of the top-level window that lies over
    // everything else, placed at r in this widget's coordinates. The widget owns it.
    QWidget* ueberlagerung_oeffnen(QWidget* inhalt, const QRect& r);
    void ueberlagerung_schliessen();
    QWidget* ueberlagerung() const { return ueberlagerung_; }

    ~EigenesWidget() override;

    std::vector<Lebend*> kinder() const override { return anordnung_->kinder(); }
    void kinder_setzen(std::vector<Lebend*> kinder) override;

protected:
    void daten_uebernehmen(const Knoten& k) override;
    QSize inhalt_groesse() const override { return eigene_groesse(); }
    bool inhalt_hat_hfw() const override { return hat_hoehe_fuer_breite(); }
    int inhalt_hfw(int w) const override { return hoehe_fuer_breite(w); }
    // The size of the widget's content: by default that of its children.
    virtual QSize eigene_groesse() const { return anordnung_->sizeHint(); }
    virtual bool hat_hoehe_fuer_breite() const { return anordnung_->hasHeightForWidth(); }
    virtual int hoehe_fuer_breite(int w) const { return anordnung_->heightForWidth(w); }

private:
    Anordnung* anordnung_;
    QWidget* ueberlagerung_ = nullptr;
};

}  // namespace oberflaeche

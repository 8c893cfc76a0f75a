#pragma once
// The base of the application's own widgets (the chapter editor, focus and right-click wrappers):
// a QWidget that reports its size (sizeHint, heightForWidth), lays out and draws itself with
// QPainter, keeps its own state while it keeps its place, takes focus, handles mouse, keyboard
// and input-method events, chooses its cursor and may open an overlay.
//
// It is built by Bausteine<N>::eigenes<W>(daten); at every rebuild daten_setzen receives the
// element's data, and senden posts a message of the application's type to the runtime.

#include <any>

#include "plattform/oberflaeche/lebend.hpp"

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

protected:
    void daten_uebernehmen(const Knoten& k) override;
    QSize inhalt_groesse() const override { return eigene_groesse(); }
    bool inhalt_hat_hfw() const override { return hat_hoehe_fuer_breite(); }
    int inhalt_hfw(int w) const override { return hoehe_fuer_breite(w); }
    // The size of the widget's content; overridden by widgets with a natural size.
    virtual QSize eigene_groesse() const { return {0, 0}; }
    virtual bool hat_hoehe_fuer_breite() const { return false; }
    virtual int hoehe_fuer_breite(int) const { return eigene_groesse().height(); }

private:
    QWidget* ueberlagerung_ = nullptr;
};

}  // namespace oberflaeche

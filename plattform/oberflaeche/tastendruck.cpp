#include "plattform/oberflaeche/tastendruck.hpp"

#include <QKeyEvent>

namespace oberflaeche {

namespace {

Qt::KeyboardModifier umschalter_der_taste(int taste) {
    switch (taste) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return Qt::MetaModifier;
    default: return Qt::NoModifier;
    }
}

void umschalter_setzen(Tastendruck& t, Qt::KeyboardModifiers m) {
    t.strg = m.testFlag(Qt::ControlModifier);
    t.alt = m.testFlag(Qt::AltModifier);
    t.umschalt = m.testFlag(Qt::ShiftModifier);
    t.meta = m.testFlag(Qt::MetaModifier);
}

}  // namespace

Tastendruck tastendruck_aus(const QKeyEvent& ereignis) {
    Tastendruck t;
    t.art = ereignis.type() == QEvent::KeyRelease ? Tastendruck::Art::Losgelassen : Tastendruck::Art::Gedrueckt;
    t.taste = ereignis.key();
    t.text = ereignis.text().toStdString();
    umschalter_setzen(t, ereignis.modifiers());
    t.wiederholt = ereignis.isAutoRepeat();
    t.tastencode = ereignis.nativeScanCode();
    return t;
}

// Qt on X11 reports a modifier key's event with the state after it, some platforms with the
// state before; setting or clearing the key's own flag gives the state after it on all.
Tastendruck umschalter_nach(const QKeyEvent& ereignis) {
    Qt::KeyboardModifiers m = ereignis.modifiers();
    if (const auto eigener = umschalter_der_taste(ereignis.key()); eigener != Qt::NoModifier)
        m.setFlag(eigener, ereignis.type() == QEvent::KeyPress);
    Tastendruck t;
    t.art = Tastendruck::Art::Umschalter;
    umschalter_setzen(t, m);
    return t;
}

}  // namespace oberflaeche

#pragma once
// Window tests: waiting for the event loop, and reaching the live widget behind an element of
// the view by following the element's path through the live tree.

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include "plattform/oberflaeche/abgleich.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace testhilfe {

template <class F>
bool warten_bis(F bedingung, int ms = 5000) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung() && uhr.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return bedingung();
}

// The live widget at the found element's place, and the nearest live button on the way to it.
struct LiveFund {
    oberflaeche::Lebend* widget = nullptr;
    oberflaeche::Lebend* knopf = nullptr;
};

template <class N>
LiveFund live_suchen(const oberflaeche::Baum& baum, const oberflaeche::Fund<N>& f) {
    LiveFund live{baum.wurzel(), nullptr};
    for (std::size_t i = 1; i < f.pfad.size() && live.widget; ++i) {
        const auto stelle = static_cast<std::size_t>(f.pfad[i] - f.pfad[i - 1]->kinder.data());
        const auto kinder = live.widget->kinder();
        live.widget = stelle < kinder.size() ? kinder[stelle] : nullptr;
        if (live.widget && live.widget->art() == oberflaeche::Art::Knopf) live.knopf = live.widget;
    }
    return live;
}

inline void klicken(QWidget* w) {
    const QPointF lokal(w->width() / 2.0, w->height() / 2.0), global(w->mapToGlobal(lokal));
    QMouseEvent druck(QEvent::MouseButtonPress, lokal, global, Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent los(QEvent::MouseButtonRelease, lokal, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &druck);
    QApplication::sendEvent(w, &los);
}

}  // namespace testhilfe

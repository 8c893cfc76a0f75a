#pragma once
// Driving real windows in tests: waiting for a condition while the event loop runs, clicking a
// widget, and finding the live widget of an element that the view built.

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>

#include "plattform/oberflaeche/abgleich.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace testhilfe {

template <class F>
bool warten_bis(F bedingung, int hoechstens_ms = 5000) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung() && uhr.elapsed() < hoechstens_ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return bedingung();
}

// A left press and release at p, in w's coordinates.
inline void klicken(QWidget* w, QPoint p) {
    const QPointF lokal(p), global(w->mapToGlobal(p));
    QMouseEvent druck(QEvent::MouseButtonPress, lokal, global, Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent los(QEvent::MouseButtonRelease, lokal, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &druck);
    QApplication::sendEvent(w, &los);
}

inline void klicken(QWidget* w) { klicken(w, w->rect().center()); }

// A left click where the user would click: on whatever widget lies topmost at p (in the
// coordinates of the window w).
inline void klicken_oben(QWidget& w, QPoint p) {
    QWidget* unter = w.childAt(p);
    if (!unter) unter = &w;
    klicken(unter, unter->mapFrom(&w, p));
}

// The reconciler keeps one live widget per element, child for child, so a found element's path
// leads through the live tree the same way. Gives the live widgets along that path, root first, as
// far as the live tree follows it.
inline std::vector<oberflaeche::Lebend*> lebender_pfad(oberflaeche::Baum& baum, const std::vector<const oberflaeche::Knoten*>& pfad) {
    std::vector<oberflaeche::Lebend*> weg;
    oberflaeche::Lebend* w = baum.wurzel();
    if (w) weg.push_back(w);
    for (std::size_t i = 1; w && i < pfad.size(); ++i) {
        const auto stelle = static_cast<std::size_t>(pfad[i] - pfad[i - 1]->kinder.data());
        const auto kinder = w->kinder();
        w = stelle < kinder.size() ? kinder[stelle] : nullptr;
        if (w) weg.push_back(w);
    }
    return weg;
}

// The live widget of the found element, or null.
template <class N>
oberflaeche::Lebend* lebend_zu(oberflaeche::Baum& baum, const oberflaeche::Fund<N>& fund) {
    const auto weg = lebender_pfad(baum, fund.pfad);
    return weg.size() == fund.pfad.size() ? weg.back() : nullptr;
}

// The nearest live button around the element with the text t in the view, or null.
template <class N>
oberflaeche::Lebend* live_knopf(oberflaeche::Baum& baum, const oberflaeche::Element<N>& ansicht, std::string_view t) {
    const auto f = oberflaeche::finde_text(ansicht, t);
    if (!f) return nullptr;
    oberflaeche::Lebend* knopf = nullptr;
    for (auto* w : lebender_pfad(baum, f->pfad))
        if (w->art() == oberflaeche::Art::Knopf) knopf = w;
    return knopf;
}

}  // namespace testhilfe

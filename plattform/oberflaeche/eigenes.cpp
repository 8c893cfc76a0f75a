/*
 * Hosts an application widget: passes its children to a layout, its node data to daten_setzen, and
 * manages a single overlay.
 */
#include "plattform/oberflaeche/eigenes.hpp"

namespace oberflaeche {

EigenesWidget::EigenesWidget(Umgebung& umgebung)
    : Lebend(Art::Eigenes, umgebung), anordnung_(new Anordnung(Anordnung::Modus::Einzeln, this)) {}

void EigenesWidget::kinder_setzen(std::vector<Lebend*> kinder) {
    if (anordnung_->kinder_setzen(kinder)) geaendert();
}

// The overlay is a child of the window, so it would outlive this widget if not closed here.
EigenesWidget::~EigenesWidget() { ueberlagerung_schliessen(); }

void EigenesWidget::daten_uebernehmen(const Knoten& k) { daten_setzen(std::get<EigenesDaten>(k.daten).daten); }

QWidget* EigenesWidget::ueberlagerung_oeffnen(QWidget* inhalt, const QRect& r) {
    ueberlagerung_schliessen();
    ueberlagerung_ = inhalt;
    inhalt->setParent(window());
    inhalt->setGeometry(QRect(mapTo(window(), r.topLeft()), r.size()));
    inhalt->raise();
    // setParent hides a widget, so it must be shown again.
    inhalt->show();
    return inhalt;
}

void EigenesWidget::ueberlagerung_schliessen() {
    if (!ueberlagerung_) return;
    ueberlagerung_->hide();
    // Deferred deletion lets an overlay close itself from its own event handler.
    ueberlagerung_->deleteLater();
    ueberlagerung_ = nullptr;
}

}  // namespace oberflaeche

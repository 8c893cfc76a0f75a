#pragma once
// Drawing helpers shared by the live widgets: colours, rounded boxes, shadows and fonts.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include "plattform/oberflaeche/knoten.hpp"

namespace oberflaeche {

QColor qfarbe(Farbe f);
QPainterPath abgerundet(const QRectF& r, const Radius& radius);
// Background and border of a box; the border lies inside the rectangle.
void kasten_zeichnen(QPainter& p, const QRectF& r, const std::optional<Farbe>& hintergrund, const Rahmen& rahmen);
void schatten_zeichnen(QPainter& p, const QRectF& r, const Radius& radius, const Schatten& s);
// How far a shadow reaches beyond its box on each side.
QMarginsF schatten_reichweite(const Schatten& s);
QFont qschrift(const Schrift& s, float groesse);

}  // namespace oberflaeche

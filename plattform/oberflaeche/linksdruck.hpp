#pragma once
// Widgets that take or give up the keyboard focus at a left press anywhere in the program (the
// editor, the focus wrappers) hear of each press through one application-wide event filter.
// Every filter installed on the application sees every event of the program, so one filter
// serves them all instead of one filter each.
#include <QPointF>

class QWidget;

namespace oberflaeche {

class Linksdruckhoerer {
 public:
  // A left press on `ziel` at the global position; the press itself goes on unchanged.
  virtual void linksdruck(QWidget* ziel, QPointF global) = 0;

 protected:
  ~Linksdruckhoerer() = default;
};

// From construction to destruction of the listener; window thread only.
void linksdruck_hoeren(Linksdruckhoerer* hoerer);
void linksdruck_vergessen(Linksdruckhoerer* hoerer);

}  // namespace oberflaeche

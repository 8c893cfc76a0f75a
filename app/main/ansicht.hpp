#pragma once
// The view of the whole window: menu bar slot, top bar, the page of the current Bereich and the
// status bar in one column, with at most one overlay stacked over it.
#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> ansicht(const Anwendung& a);

}  // namespace app

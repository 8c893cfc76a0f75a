#pragma once
// The window's view.
#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> ansicht(const Anwendung& a);

}  // namespace app

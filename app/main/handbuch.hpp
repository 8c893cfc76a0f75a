#pragma once
// The built-in manual over the window: its Markdown read into preview blocks and drawn as the
// preview draws them, without marks and images; a pressed block changes nothing.
#include "app/shell/nachricht.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> handbuch_ansicht();

}  // namespace app

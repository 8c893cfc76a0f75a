#pragma once
// The timeline's recycle-bin tab: the removed parts, newest removal first, and the chosen one's
// text with the buttons to take it back or delete it for good.
#include "app/shell/zeitleiste/zeitleiste.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> papierkorb_reiter(const Zeitleiste& z);

}  // namespace app

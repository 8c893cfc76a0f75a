#pragma once
// The about dialog: the icon, version and tagline, the links to the home page, the manual and the
// maker, the support box, the copyright and the list of open-source components.
#include <string>

#include "app/shell/nachricht.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> ueber_dialog();

// A focusable button that opens the address.
oberflaeche::Element<Nachricht> link_knopf(std::string beschriftung, std::string adresse);

}  // namespace app

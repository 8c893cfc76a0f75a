#pragma once
// A plain text of the preview panes at a size and colour, line height 1.3.
#include <string>

#include "app/shell/nachricht.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

inline oberflaeche::Element<Nachricht> beschriftung(std::string t, float groesse, oberflaeche::Farbe farbe) {
  return oberflaeche::Bausteine<Nachricht>::text(std::move(t)).groesse(groesse).zeilenhoehe(1.3f).farbe(farbe);
}

}  // namespace app

#pragma once
// The command palette over the darkened window: the search input, at most twelve hits with the
// selected one marked, and the key hints below.
#include <string>
#include <utility>
#include <vector>

#include "app/shell/nachricht.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

struct Palettenzeile {
  std::string text;
  std::string hinweis;
};

oberflaeche::Element<Nachricht> befehlspalette_ansicht(const std::string& anfrage,
                                                       const std::vector<Palettenzeile>& treffer,
                                                       std::size_t auswahl, Nachricht bei_enter,
                                                       Nachricht bei_hintergrund);

}  // namespace app

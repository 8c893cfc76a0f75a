#pragma once
// The search and replace dialog's state; it stays once made, also while the dialog is hidden.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kern/suche/suche.hpp"
#include "kern/suche/suchmuster.hpp"

namespace app {

struct Suche {
  std::string suchtext;
  std::string ersatz;
  std::vector<kern::suche::Treffer> treffer;
  std::vector<kern::suche::BandTreffer> weitere;  // hits in the other volumes
  std::optional<std::string> fehler;
  std::size_t aktueller = 0;  // index into treffer followed by weitere
  kern::suche::Suchoptionen optionen;
  bool bestaetigen = false;   // replace-all waits for its second press
  std::uint8_t umfang = 0;    // 0 chapter, 1 volume, 2 all volumes
};

}  // namespace app

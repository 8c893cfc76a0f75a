#pragma once
// The search and replace dialog's state; it stays once made, also while the dialog is hidden.
#include <cstddef>
#include <cstdint>
#include <filesystem>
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
  // The other volumes of the series for the scope "Alle Bände", read once for the open volume's
  // folder and read again after a replace-all, a volume switch or a new opening: reading them
  // at every keystroke took most of the search's time.
  std::optional<std::vector<kern::suche::GeladenerBand>> andere_baende;
  std::optional<std::filesystem::path> andere_neben;
};

}  // namespace app

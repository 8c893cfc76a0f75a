#pragma once
// One typesetting job as the build worker takes it: everything its thread reads, copied out of
// the window's state.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kern/cover/daten.hpp"
#include "kern/cover/portale.hpp"
#include "satz/buchbau/mod/satzstil.hpp"
#include "satz/buchbau/profil.hpp"

namespace app {

// What the build's thread needs to draw the designer's front cover.
struct Vorderseite {
  kern::CoverDaten daten;
  std::optional<kern::Portal> portal;
  std::uint32_t seiten = 0;
};

struct Satzauftrag {
  std::filesystem::path wurzel;
  std::filesystem::path band_ordner;
  satz::Profil profil;
  satz::Band band;
  std::optional<std::vector<std::uint8_t>> cover_png;
  std::optional<Vorderseite> vorderseite;  // only when the volume has no cover.png
  std::optional<std::string> isbn;
  satz::Satzstil satzstil;
  bool pdfx = false;
  std::vector<std::string> hinweise;  // known before the build, reported with its warnings
};

}  // namespace app

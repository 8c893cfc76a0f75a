#pragma once
// One typesetting job as the build worker takes it, and the progress of the running one.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "satz/buchbau/mod/satzstil.hpp"
#include "satz/buchbau/profil.hpp"

namespace app {

struct Satzauftrag {
  std::filesystem::path wurzel;
  std::filesystem::path band_ordner;
  satz::Profil profil;
  satz::Band band;
  std::optional<std::vector<std::uint8_t>> cover_png;
  std::optional<std::string> isbn;
  satz::Satzstil satzstil;
  bool pdfx = false;
};

struct Satzfortschritt {
  std::string text;
  std::chrono::steady_clock::time_point beginn;
  std::uint64_t schritt = 0;
  std::uint64_t gesamt = 5;  // 6 with the PDF/X conversion
};

}  // namespace app

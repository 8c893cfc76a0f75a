#pragma once
// The results of the rendering jobs: the live preview's pages and the cover preview's pixels.
// The messages carry them behind shared handles, so a copied message shares the pixels.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plattform/oberflaeche/knoten.hpp"

namespace app {

struct Satzvorschau {
  std::vector<oberflaeche::Raster> seiten;
  std::size_t seitenzahl = 0;
  std::string weg;  // which route typeset it, e.g. "Pandoc und Typst"
  std::vector<std::string> hinweise;
};

// How the back-cover text fitted: the size used and the space it needed and had.
struct KlappentextPassung {
  float schriftgroesse = 0;
  float startgroesse = 0;
  bool passt = true;
  float hoehe_noetig = 0;
  float hoehe_verfuegbar = 0;
  bool operator==(const KlappentextPassung&) const = default;
};

struct Coverbild {
  std::uint32_t breite = 0, hoehe = 0;
  std::shared_ptr<const std::vector<std::uint8_t>> pixel;  // RGBA
  std::optional<KlappentextPassung> passung;
  bool aus_cover_png = false;
};

}  // namespace app

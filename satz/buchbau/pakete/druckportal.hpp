#pragma once
// The parameters of one print-on-demand portal for its print cover.
#include <cstdint>
#include <optional>
#include <string>

#include "kern/cover/portale.hpp"

namespace satz {

struct DruckPortal {
  std::string name;
  float ruecken_mm_pro_seite = 0;
  float beschnitt_mm = 0;
  std::uint32_t seiten_min = 0, seiten_max = 0;  // the page range the portal prints; 0 for no limit
};

// What the portal refuses of a book block of that many pages ("Der Buchblock hat 12 Seiten;
// Tolino verlangt mindestens 24."), nothing when it takes it.
std::optional<std::string> seitenzahl_mangel(const DruckPortal& portal, std::uint32_t seiten);

struct Druckportale {
  DruckPortal kdp;
  DruckPortal tolino;
};

// KDP and Tolino with the paper thickness and bleed of the volume's portal rules, where the
// rules hold a portal of that name; the trim size is always the book's own. The same figures
// then stand in the cover designer, on the build page, in the export and in the build.
Druckportale druckportale(const kern::Portalregeln& regeln);

}  // namespace satz

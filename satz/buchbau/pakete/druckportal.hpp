#pragma once
// The parameters of one print-on-demand portal for its print cover.
#include <string>

#include "kern/cover/portale.hpp"

namespace satz {

struct DruckPortal {
  std::string name;
  float ruecken_mm_pro_seite = 0;
  float beschnitt_mm = 0;
};

struct Druckportale {
  DruckPortal kdp;
  DruckPortal tolino;
};

// KDP and Tolino with the paper thickness and bleed of the volume's portal rules, where the
// rules hold a portal of that name; the trim size is always the book's own. The same figures
// then stand in the cover designer, on the build page, in the export and in the build.
Druckportale druckportale(const kern::Portalregeln& regeln);

}  // namespace satz

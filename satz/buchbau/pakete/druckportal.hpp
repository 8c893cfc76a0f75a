#pragma once
// The parameters of one print-on-demand portal for its print cover.
#include <string>

namespace satz {

struct DruckPortal {
  std::string name;
  float ruecken_mm_pro_seite = 0;
  float beschnitt_mm = 0;
};

// Fixed values, independent of the portal rules of the volume.
inline const DruckPortal kdp_portal{"KDP", 0.0572f, 3.2f};
inline const DruckPortal tolino_portal{"Tolino", 0.055f, 3.0f};

}  // namespace satz

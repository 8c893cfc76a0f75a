/*
 * Walks the trimmed info string character by character and returns its leading part as a view.
 */
#include "satz/buchbau/md/listing_sprache.hpp"

#include "kern/text/unicode.hpp"

namespace satz {

std::string_view listing_sprache(std::string_view info) {
  std::string_view getrimmt = kern::trimmen(info);
  std::size_t stelle = 0;
  while (stelle < getrimmt.size()) {
    kern::Zeichen z = kern::zeichen_lesen(getrimmt, stelle);
    if (z.wert == ',' || kern::ist_leerraum(z.wert)) break;
    stelle += z.laenge;
  }
  // Blank input or a leading comma gives an empty view.
  return getrimmt.substr(0, stelle);
}

}  // namespace satz

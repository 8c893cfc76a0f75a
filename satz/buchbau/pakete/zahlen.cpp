/*
 * Scales to whole hundredths, rounds and scales back: 12.346 becomes 1234.6, then 1235, then
 * 12.35.
 */
#include "satz/buchbau/pakete/zahlen.hpp"

#include <cmath>

namespace satz {

float auf_hundertstel(float wert) { return std::round(wert * 100.0f) / 100.0f; }

}  // namespace satz

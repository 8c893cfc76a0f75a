#include "satz/buchbau/pakete/zahlen.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace satz {

std::string zahl_komma(float wert, int stellen) {
  std::string text = fmt::format("{:.{}f}", wert, stellen);
  std::ranges::replace(text, '.', ',');
  return text;
}

float auf_hundertstel(float wert) { return std::round(wert * 100.0f) / 100.0f; }

}  // namespace satz

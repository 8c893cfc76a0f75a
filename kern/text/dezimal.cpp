/*
 * Formats numbers with fmt and swaps the point for a comma: 0.3 with two decimals gives "0,30".
 */
#include "kern/text/dezimal.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace kern {

namespace {

std::string mit_komma(std::string zahl) {
  std::ranges::replace(zahl, '.', ',');
  return zahl;
}

}  // namespace

std::string dezimal(double wert, int stellen) { return mit_komma(fmt::format("{:.{}f}", wert, stellen)); }

std::string dezimal_kurz(float wert) { return mit_komma(fmt::format("{}", wert)); }

}  // namespace kern

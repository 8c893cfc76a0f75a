/*
 * Stores the ascending start offsets of the lines once, so that a binary search can turn a byte
 * offset into a line number.
 */
#include "kern/typstquelle/zeilen.hpp"

#include <algorithm>

namespace kern {

Zeilenanfaenge::Zeilenanfaenge(std::string_view text) {
  anfaenge_.push_back(0);
  for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
    anfaenge_.push_back(i + 1);
}

std::size_t Zeilenanfaenge::zeile(std::size_t offset) const {
  return static_cast<std::size_t>(std::upper_bound(anfaenge_.begin(), anfaenge_.end(), offset) -
                                  anfaenge_.begin()) - 1;
}

}  // namespace kern

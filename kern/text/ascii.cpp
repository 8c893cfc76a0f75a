/*
 * Compares texts byte by byte with A to Z folded, and reads single hexadecimal digits.
 */
#include "kern/text/ascii.hpp"

namespace kern {

namespace {

// Bytes outside A to Z stay as they are, so "Ä" and "ä" differ.
char klein(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

bool ascii_gleich(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (klein(a[i]) != klein(b[i])) return false;
  }
  return true;
}

int hex_ziffer(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace kern

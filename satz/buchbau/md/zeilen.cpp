/*
 * Cuts a text into lines by measuring the UTF-8 bytes of the break at each position. The lines are
 * views into the given text, which must outlive them.
 */
#include "satz/buchbau/md/zeilen.hpp"

namespace satz {

namespace {

// The byte length of the line break at the position, 0 when there is none.
std::size_t umbruch_laenge(std::string_view text, std::size_t i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  switch (c) {
    case '\r':
      return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    case '\n':
    case 0x0B:
    case 0x0C:
    case 0x1C:
    case 0x1D:
    case 0x1E:
      return 1;
    // NEL is the byte pair C2 85; after any other second byte C2 begins an ordinary character.
    case 0xC2:
      return i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85 ? 2 : 0;
    case 0xE2:
      if (i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80) {
        unsigned char d = static_cast<unsigned char>(text[i + 2]);
        if (d == 0xA8 || d == 0xA9) return 3;
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace

std::vector<std::string_view> zeilen_teilen(std::string_view text) {
  std::vector<std::string_view> zeilen;
  std::size_t anfang = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t n = umbruch_laenge(text, i);
    if (n == 0) {
      // Stepping by single bytes is enough, as no UTF-8 continuation byte equals a case above.
      ++i;
      continue;
    }
    zeilen.push_back(text.substr(anfang, i - anfang));
    i += n;
    anfang = i;
  }
  // "a\n\nb" gives "a", "" and "b", but "a\n" gives just "a".
  if (anfang < text.size()) zeilen.push_back(text.substr(anfang));
  return zeilen;
}

}  // namespace satz

/*
 * Counts line breaks, splits a text into lines and cuts a text after a number of characters. The
 * functions share no state, and only the cut decodes UTF-8; the others look for single bytes.
 */
#include "kern/text/zeilen.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "kern/text/unicode.hpp"

namespace kern {

namespace {

// Sixteen bytes compared at once; each lane counts its line breaks up to 255 before the lanes
// are added up.
using Block = std::uint8_t __attribute__((vector_size(16)));
constexpr std::size_t BLOCK = sizeof(Block);
// A lane is one byte, so a 256th match would wrap it to 0; one round therefore covers at most 255
// * 16 = 4080 bytes.
constexpr std::size_t BLOECKE_JE_SUMME = 255;

}  // namespace

std::size_t zeilenumbrueche(std::string_view text) {
  const char* p = text.data();
  std::size_t n = 0, i = 0;
  const Block umbruch = Block{} + static_cast<std::uint8_t>('\n');
  while (text.size() - i >= BLOCK) {
    Block summe{};
    const std::size_t bloecke = std::min((text.size() - i) / BLOCK, BLOECKE_JE_SUMME);
    for (std::size_t b = 0; b < bloecke; ++b, i += BLOCK) {
      Block x;
      std::memcpy(&x, p + i, BLOCK);
      // A matching lane holds all ones, which is -1 modulo 256, so subtracting it adds one.
      summe -= reinterpret_cast<Block>(x == umbruch);
    }
    for (std::size_t spur = 0; spur < BLOCK; ++spur) n += summe[spur];
  }
  for (; i < text.size(); ++i) n += p[i] == '\n';
  return n;
}

std::vector<std::string_view> zeilen_teilen(std::string_view text) {
  std::vector<std::string_view> zeilen;
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    std::size_t ende = text.find('\n', anfang);
    if (ende == std::string_view::npos) {
      // A last line without "\n" keeps a trailing "\r".
      zeilen.push_back(text.substr(anfang));
      break;
    }
    std::string_view zeile = text.substr(anfang, ende - anfang);
    if (zeile.ends_with('\r')) zeile.remove_suffix(1);
    zeilen.push_back(zeile);
    anfang = ende + 1;
  }
  return zeilen;
}

std::string text_normalisieren(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  // For "aäb" and n = 2, i goes 0, 1, 3, so the cut falls between characters.
  for (std::size_t k = 0; k < n && i < text.size(); ++k) i += zeichen_lesen(text, i).laenge;
  return std::string(text.substr(0, i));
}

}  // namespace kern

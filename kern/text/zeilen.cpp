#include "kern/text/zeilen.hpp"

#include "kern/text/unicode.hpp"

namespace kern {

std::vector<std::string_view> zeilen_teilen(std::string_view text) {
  std::vector<std::string_view> zeilen;
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    std::size_t ende = text.find('\n', anfang);
    if (ende == std::string_view::npos) {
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
  for (std::size_t k = 0; k < n && i < text.size(); ++k) i += zeichen_lesen(text, i).laenge;
  return std::string(text.substr(0, i));
}

}  // namespace kern

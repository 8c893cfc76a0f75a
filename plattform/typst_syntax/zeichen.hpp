#pragma once
// Character classes of the Typst syntax over UTF-8 bytes.
#include <cstddef>
#include <string_view>

namespace typst_syntax {

struct Utf8Zeichen {
  char32_t wert;
  std::size_t laenge;
};

Utf8Zeichen zeichen_bei(std::string_view text, std::size_t position);
// The character that ends right before the position; U+0000 at the start.
char32_t zeichen_davor(std::string_view text, std::size_t position);
std::size_t zeichenlaenge(std::string_view text, std::size_t position);

bool alphanumerisch(char32_t c);
bool bezeichner_anfang(char32_t c);
bool bezeichner_rest(char32_t c);
bool label_zeichen(char32_t c);
inline bool leer_oder_umbruch(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace typst_syntax

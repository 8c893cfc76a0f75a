/*
 * Steps through UTF-8 text by whole characters, converts between byte offsets and character
 * counts, and sorts characters into word, space and other. Decoding is left to the utf8 helpers,
 * whose reported length sets each step. Offsets at or past the end are clamped or classed as
 * other, so callers may pass them.
 */
#include "plattform/texteditor/zeichen.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "plattform/utf8/utf8.hpp"

namespace texteditor {

std::size_t zeichenanfang(std::string_view text, std::size_t i) {
  if (i >= text.size()) return text.size();
  if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return i;
  // A trail byte belongs to the valid sequence that starts up to three bytes before it and
  // reaches it; with none it is a character of its own.
  for (std::size_t k = 1; k <= 3 && k <= i; ++k)
    if (utf8::lesen(text, i - k).laenge > k) return i - k;
  return i;
}

std::size_t naechstes_zeichen(std::string_view text, std::size_t i) {
  if (i >= text.size()) return text.size();
  return i + utf8::lesen(text, i).laenge;
}

std::size_t voriges_zeichen(std::string_view text, std::size_t i) {
  if (i == 0) return 0;
  // Past the end, the step goes back to the end only, not over the last character.
  if (i > text.size()) return text.size();
  return i - utf8::davor(text, i).laenge;
}

std::size_t zeichen_bis(std::string_view text, std::size_t bytes) {
  std::size_t anzahl = 0;
  // A character counts as soon as its first byte lies before the limit: in "äb", one byte and two
  // bytes both give 1, three give 2.
  for (std::size_t i = 0; i < bytes && i < text.size(); i = naechstes_zeichen(text, i)) ++anzahl;
  return anzahl;
}

std::size_t bytes_fuer_zeichen(std::string_view text, std::size_t zeichen) {
  std::size_t i = 0;
  for (; zeichen > 0 && i < text.size(); --zeichen) i = naechstes_zeichen(text, i);
  return i;
}

Zeichenklasse zeichenklasse(std::string_view text, std::size_t i) {
  if (i >= text.size()) return Zeichenklasse::Sonst;
  const auto z = utf8::lesen(text, i);
  if (utf8::ungueltig(z)) return Zeichenklasse::Sonst;
  const auto c = static_cast<UChar32>(z.wert);
  if (c == '_' || u_isalnum(c)) return Zeichenklasse::Wort;
  if (u_isUWhiteSpace(c)) return Zeichenklasse::Leer;
  return Zeichenklasse::Sonst;
}

void utf8_anhaengen(std::string& ziel, char32_t zeichen) {
  char puffer[4];
  std::int32_t laenge = 0;
  UBool fehler = false;
  U8_APPEND(reinterpret_cast<std::uint8_t*>(puffer), laenge, 4, static_cast<UChar32>(zeichen), fehler);
  // ICU reports surrogates and values above 0x10FFFF as an error; the target then stays unchanged.
  if (!fehler) ziel.append(puffer, static_cast<std::size_t>(laenge));
}

}  // namespace texteditor

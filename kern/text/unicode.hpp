#pragma once
// Unicode properties and UTF-8 walking, shared by every reader of chapter text.
// Positions are byte offsets into UTF-8; properties come from ICU.
#include <cstddef>
#include <string>
#include <string_view>

#include "plattform/utf8/utf8.hpp"

namespace kern {

// One decoded character and the bytes it took. Invalid bytes decode as U+FFFD of length 1,
// so a walk over any byte string always ends.
using Zeichen = utf8::Zeichen;

// Inline: chapter text is mostly ASCII, and every reader walks it character by character.
inline Zeichen zeichen_lesen(std::string_view text, std::size_t position) { return utf8::lesen(text, position); }
// The character that ends right before the position (which must be above 0).
inline Zeichen zeichen_davor(std::string_view text, std::size_t position) { return utf8::davor(text, position); }
void zeichen_anhaengen(std::string& ziel, char32_t wert);

// The ICU look-ups behind the properties below, for characters beyond ASCII.
bool ist_leerraum_icu(char32_t c);
bool ist_alphabetisch_icu(char32_t c);
bool ist_numerisch_icu(char32_t c);

// White_Space
inline bool ist_leerraum(char32_t c) {
  if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
  return ist_leerraum_icu(c);
}
// Alphabetic
inline bool ist_alphabetisch(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return ist_alphabetisch_icu(c);
}
// Numeric_Type other than None
inline bool ist_numerisch(char32_t c) {
  if (c < 0x80) return c >= '0' && c <= '9';
  return ist_numerisch_icu(c);
}
inline bool ist_alphanumerisch(char32_t c) { return ist_alphabetisch(c) || ist_numerisch(c); }
bool ist_grossbuchstabe(char32_t c);  // Uppercase

bool ist_gueltiges_utf8(std::string_view text);
// Every invalid byte replaced by U+FFFD.
std::string utf8_bereinigen(std::string_view text);
std::size_t zeichen_zaehlen(std::string_view text);

// Full Unicode case mappings (ß stays ß in lower case, becomes "SS" in upper case).
std::string klein(std::string_view text);
// The same, always through ICU's mapping of the whole text (klein takes it only where it must).
std::string klein_voll(std::string_view text);
std::string gross(std::string_view text);

// Trimming by White_Space; views into the argument.
std::string_view trimmen(std::string_view text);
std::string_view links_trimmen(std::string_view text);
std::string_view rechts_trimmen(std::string_view text);

// Splitting at runs of White_Space; no empty pieces.
template <typename F>
void woerter_durchlaufen(std::string_view text, F&& f) {
  std::size_t i = 0, anfang = 0;
  bool im_wort = false;
  while (i < text.size()) {
    Zeichen z = zeichen_lesen(text, i);
    if (ist_leerraum(z.wert)) {
      if (im_wort) f(text.substr(anfang, i - anfang));
      im_wort = false;
    } else if (!im_wort) {
      im_wort = true;
      anfang = i;
    }
    i += z.laenge;
  }
  if (im_wort) f(text.substr(anfang));
}

std::size_t woerter_zaehlen(std::string_view text);

}  // namespace kern

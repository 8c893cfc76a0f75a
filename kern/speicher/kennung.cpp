/*
 * Turns a title into an ASCII identifier in one pass over its lower-case code points; lowering
 * comes first because the transliteration knows just the small letters.
 */
#include "kern/speicher/kennung.hpp"

#include "kern/text/unicode.hpp"

namespace kern {

namespace {

bool ist_ascii_alphanumerisch(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

const char* umschrift(char32_t c) {
  switch (c) {
    case U'ß': return "ss";
    case U'ä': return "ae";
    case U'ö': return "oe";
    case U'ü': return "ue";
    default: return nullptr;
  }
}

}  // namespace

std::string kennung_aus_titel(std::string_view titel) {
  const std::string klein_titel = klein(titel);
  const std::string_view text = klein_titel;
  std::string kennung;
  for (std::size_t i = 0; i < text.size();) {
    const Zeichen z = zeichen_lesen(text, i);
    i += z.laenge;
    if (const char* ersatz = umschrift(z.wert)) {
      kennung += ersatz;
    } else if (ist_ascii_alphanumerisch(z.wert)) {
      kennung.push_back(static_cast<char>(z.wert));
    } else if (!kennung.empty() && kennung.back() != '-') {
      // Added only behind a kept character, which collapses runs and drops a leading one: "C++ &
      // Rust: Größe" becomes "c-rust-groesse". Other accented letters separate too: "Café au"
      // gives "caf-au".
      kennung.push_back('-');
    }
  }
  while (!kennung.empty() && kennung.back() == '-') kennung.pop_back();
  return kennung.empty() ? "kapitel" : kennung;
}

}  // namespace kern

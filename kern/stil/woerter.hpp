#pragma once
// Words of running text: runs of letters, digits, apostrophes and hyphens.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kern/text/unicode.hpp"

namespace kern {

namespace stil_intern {
inline bool ist_wortzeichen(char32_t c) { return c == '\'' || c == '-' || c == U'’' || ist_alphanumerisch(c); }
inline bool ist_randzeichen(char32_t c) { return c == '\'' || c == '-' || c == U'’'; }

// The run stripped of apostrophes, hyphens and right quotation marks at both ends.
inline std::string_view rand_abschneiden(std::string_view lauf) {
  std::size_t anfang = 0, ende = lauf.size();
  while (anfang < ende) {
    Zeichen z = zeichen_lesen(lauf, anfang);
    if (!ist_randzeichen(z.wert)) break;
    anfang += z.laenge;
  }
  while (ende > anfang) {
    Zeichen z = zeichen_davor(lauf, ende);
    if (!ist_randzeichen(z.wert)) break;
    ende -= z.laenge;
  }
  return lauf.substr(anfang, ende - anfang);
}
}  // namespace stil_intern

// Calls f with each word of the text as it stands there (not lower-cased), in order.
template <typename F>
void woerter_der_prosa(std::string_view text, F&& f) {
  std::size_t i = 0, anfang = 0;
  bool im_lauf = false;
  auto abschliessen = [&](std::size_t ende) {
    std::string_view wort = stil_intern::rand_abschneiden(text.substr(anfang, ende - anfang));
    if (!wort.empty()) f(wort);
  };
  while (i < text.size()) {
    Zeichen z = zeichen_lesen(text, i);
    if (stil_intern::ist_wortzeichen(z.wert)) {
      if (!im_lauf) anfang = i;
      im_lauf = true;
    } else if (im_lauf) {
      abschliessen(i);
      im_lauf = false;
    }
    i += z.laenge;
  }
  if (im_lauf) abschliessen(text.size());
}

std::size_t prosawoerter_zaehlen(std::string_view text);

// The first word of the text as it stands there; empty when it has none.
std::string_view erstes_prosawort(std::string_view text);

// The words of the text in order, fully lower-cased.
std::vector<std::string> wortliste(std::string_view text);

}  // namespace kern

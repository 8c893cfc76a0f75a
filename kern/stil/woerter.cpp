/*
 * Counts, lists and picks words, with woerter_der_prosa or the same character tests deciding what
 * a word is.
 */
#include "kern/stil/woerter.hpp"

namespace kern {

std::size_t prosawoerter_zaehlen(std::string_view text) {
  std::size_t n = 0;
  woerter_der_prosa(text, [&](std::string_view) { ++n; });
  return n;
}

std::string_view erstes_prosawort(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && !stil_intern::ist_wortzeichen(zeichen_lesen(text, i).wert)) i += zeichen_lesen(text, i).laenge;
    const std::size_t anfang = i;
    while (i < text.size() && stil_intern::ist_wortzeichen(zeichen_lesen(text, i).wert)) i += zeichen_lesen(text, i).laenge;
    const std::string_view wort = stil_intern::rand_abschneiden(text.substr(anfang, i - anfang));
    // A run of nothing but hyphens or apostrophes trims to empty and the search goes on: "- Haus"
    // gives "Haus".
    if (!wort.empty()) return wort;
  }
  return {};
}

// The strings are owned copies, so the list may outlive the text.
std::vector<std::string> wortliste(std::string_view text) {
  std::vector<std::string> woerter;
  woerter_der_prosa(text, [&](std::string_view wort) { woerter.push_back(klein(wort)); });
  return woerter;
}

}  // namespace kern

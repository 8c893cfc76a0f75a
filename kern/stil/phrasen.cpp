#include "kern/stil/phrasen.hpp"

#include <algorithm>
#include <functional>

#include "kern/text/unicode.hpp"

namespace kern {

std::vector<std::string_view> laengste_zuerst(std::span<const std::string_view> phrasen) {
  std::vector<std::string_view> geordnet(phrasen.begin(), phrasen.end());
  std::stable_sort(geordnet.begin(), geordnet.end(), [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
  return geordnet;
}

bool phrase_steht_frei(std::string_view text, std::size_t anfang, std::size_t ende, std::string_view phrase) {
  if (anfang > 0 && ist_alphanumerisch(zeichen_davor(text, anfang).wert)) return false;
  if (ende >= text.size() || phrase.ends_with("los")) return true;
  return !ist_alphanumerisch(zeichen_lesen(text, ende).wert);
}

void phrasen_sortieren(std::vector<Phrasenzahl>& zahlen) {
  std::sort(zahlen.begin(), zahlen.end(), [](const Phrasenzahl& a, const Phrasenzahl& b) {
    return a.anzahl != b.anzahl ? a.anzahl > b.anzahl : a.phrase < b.phrase;
  });
}

std::vector<Phrasenzahl> phrasen_zaehlen(std::string_view text, std::span<const std::string_view> phrasen) {
  // Counted occurrences are blanked in the copy so that shorter phrases inside them are not
  // found again. One blank per byte keeps the copy's length; the counts are the same as with
  // one blank per character, since no phrase could reach across such a gap.
  std::string kopie(text);
  std::vector<Phrasenzahl> zahlen;
  for (std::string_view phrase : laengste_zuerst(phrasen)) {
    if (phrase.empty()) continue;
    std::size_t anzahl = 0;
    const std::boyer_moore_horspool_searcher suche(phrase.begin(), phrase.end());
    for (auto pos = kopie.begin(); (pos = std::search(pos, kopie.end(), suche)) != kopie.end();) {
      const auto anfang = static_cast<std::size_t>(pos - kopie.begin());
      const std::size_t ende = anfang + phrase.size();
      if (phrase_steht_frei(kopie, anfang, ende, phrase)) {
        ++anzahl;
        std::fill(pos, pos + static_cast<std::ptrdiff_t>(phrase.size()), ' ');
        pos += static_cast<std::ptrdiff_t>(phrase.size());
      } else {
        pos += static_cast<std::ptrdiff_t>(zeichen_lesen(kopie, anfang).laenge);
      }
    }
    if (anzahl > 0) zahlen.push_back({std::string(phrase), anzahl});
  }
  phrasen_sortieren(zahlen);
  return zahlen;
}

}  // namespace kern

/*
 * Finds the byte ranges to highlight in a line, one kind of place per helper index. The line is
 * first copied with code, link targets and references overwritten by blanks, and every search runs
 * on that copy. Since the copy keeps its byte length, the ranges found in it hold for the original
 * line as well; any change to the masking must preserve that.
 */
#include "kern/stil/markierungen.hpp"

#include <algorithm>

#include "kern/stil/dreierreihe.hpp"
#include "kern/stil/phrasen.hpp"
#include "kern/stil/saetze.hpp"
#include "kern/stil/woerter.hpp"
#include "kern/stil/wortlisten.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

using Marken = std::vector<std::pair<std::size_t, std::size_t>>;

namespace {

void ausblenden(std::string& kopie, std::size_t von, std::size_t bis) {
  std::fill(kopie.begin() + static_cast<std::ptrdiff_t>(von), kopie.begin() + static_cast<std::ptrdiff_t>(bis), ' ');
}

std::size_t bis_leerraum(std::string_view text, std::size_t i) {
  while (i < text.size()) {
    Zeichen z = zeichen_lesen(text, i);
    if (ist_leerraum(z.wert)) break;
    i += z.laenge;
  }
  return i;
}

// An em dash is marked wherever it stands, an en dash only between two whitespace characters,
// which join the range: in "a – b" it is [1, 6). "10–12" stays unmarked.
Marken gedankenstriche(std::string_view text) {
  Marken marken;
  for (std::size_t i = 0; i < text.size();) {
    const Zeichen z = zeichen_lesen(text, i);
    const std::size_t nach = i + z.laenge;
    if (z.wert == U'—') {
      marken.emplace_back(i, nach);
    } else if (z.wert == U'–' && i > 0 && nach < text.size()) {
      const Zeichen vor = zeichen_davor(text, i);
      const Zeichen danach = zeichen_lesen(text, nach);
      if (ist_leerraum(vor.wert) && ist_leerraum(danach.wert)) marken.emplace_back(i - vor.laenge, nach + danach.laenge);
    }
    i = nach;
  }
  return marken;
}

// Ranges are half-open, so two that merely touch do not overlap.
bool ueberlappt(const Marken& marken, std::size_t von, std::size_t bis) {
  return std::any_of(marken.begin(), marken.end(), [&](const auto& m) { return m.first < bis && von < m.second; });
}

Marken phrasen(std::string_view text, std::span<const std::string_view> liste) {
  // Offsets of the lower-cased copy are offsets of the text only while lower-casing keeps the length.
  const std::string gesenkt = klein(text);
  if (gesenkt.size() != text.size()) return {};
  Marken marken;
  // Longest first: once "zusammenfassend lässt sich sagen" is marked, the "zusammenfassend" inside
  // it overlaps and is passed over.
  for (std::string_view phrase : laengste_zuerst(liste)) {
    for (std::size_t pos = gesenkt.find(phrase); pos != std::string::npos; pos = gesenkt.find(phrase, pos + 1)) {
      const std::size_t ende = pos + phrase.size();
      if (phrase_steht_frei(gesenkt, pos, ende, phrase) && !ueberlappt(marken, pos, ende)) marken.emplace_back(pos, ende);
    }
  }
  // The ranges were collected phrase by phrase, so they are put into text order here.
  std::sort(marken.begin(), marken.end());
  return marken;
}

template <typename Bedingung>
Marken saetze_wenn(std::string_view text, Bedingung&& bedingung) {
  Marken marken;
  for (const auto& bereich : satzbereiche(text))
    if (bedingung(text.substr(bereich.first, bereich.second - bereich.first))) marken.push_back(bereich);
  return marken;
}

}  // namespace

std::string stil_maske(std::string_view text) {
  std::string kopie(text);
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '`') {
      const std::size_t ende = text.find('`', i + 1);
      // An unclosed backtick is ordinary text: only this character is skipped, and the rest of the
      // line is still examined.
      if (ende == std::string_view::npos) {
        ++i;
        continue;
      }
      ausblenden(kopie, i, ende + 1);
      i = ende + 1;
    } else if (c == ']' && i + 1 < text.size() && text[i + 1] == '(') {
      const std::size_t ende = text.find(')', i + 2);
      if (ende == std::string_view::npos) {
        ++i;
        continue;
      }
      // Starts after the bracket, so the link text stays searchable: "[a](b) c" loses only "(b)".
      ausblenden(kopie, i + 1, ende + 1);
      i = ende + 1;
    } else if (c == '@' && text.substr(i).starts_with("@kap:")) {
      const std::size_t ende = bis_leerraum(text, i);
      ausblenden(kopie, i, ende);
      i = ende;
    } else {
      ++i;
    }
  }
  return kopie;
}

Marken stil_markierungen(std::size_t index, std::string_view text) {
  if (text.empty()) return {};
  const std::string maske = stil_maske(text);
  switch (index) {
    case 0: return gedankenstriche(maske);
    case 1: return phrasen(maske, fuellformeln_liste);
    case 2: return phrasen(maske, verbindungswoerter_liste);
    // 25 words are the first length marked; blanked code adds none.
    case 3: return saetze_wenn(maske, [](std::string_view satz) { return prosawoerter_zaehlen(satz) > 24; });
    case 4: return saetze_wenn(maske, [](std::string_view satz) { return dreierreihe(satz); });
    default: return {};
  }
}

}  // namespace kern

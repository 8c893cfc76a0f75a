/*
 * Tells prose lines from other lines by how the trimmed line opens, and reduces the inline markup
 * inside prose to plain words. The cleaning walks a paragraph once from left to right and copies
 * every character it does not recognise as markup. The two share no state.
 */
#include "kern/stil/fliesstext.hpp"

#include "kern/text/unicode.hpp"

namespace kern {

namespace {

bool beginnt_mit(std::string_view text, std::string_view anfang) { return text.substr(0, anfang.size()) == anfang; }

// Needs digits right up to the first ". ": "12. Mehl" is an item, "3a. Mehl" is not.
bool ist_nummerierter_punkt(std::string_view zeile) {
  const std::size_t punkt = zeile.find(". ");
  if (punkt == std::string_view::npos || zeile.empty() || zeile[0] < '0' || zeile[0] > '9') return false;
  for (std::size_t i = 0; i < punkt; ++i)
    if (zeile[i] < '0' || zeile[i] > '9') return false;
  return true;
}

}  // namespace

bool ist_fliesstext(std::string_view zeile) {
  const std::string_view t = trimmen(zeile);
  if (t.empty()) return true;
  if (t[0] == '#' || t[0] == '|') return false;
  for (std::string_view anfang : {"- ", "* ", "+ ", "!["})
    if (beginnt_mit(t, anfang)) return false;
  if (ist_nummerierter_punkt(t)) return false;
  // The dash takes three bytes in UTF-8, so with its blank the prefix is four bytes long.
  if (t.size() >= 4 && (beginnt_mit(t, "– ") || beginnt_mit(t, "— "))) return false;
  return true;
}

std::string prosa_bereinigen(std::string_view absatz) {
  std::string ziel;
  ziel.reserve(absatz.size());
  std::size_t i = 0;
  while (i < absatz.size()) {
    const char c = absatz[i];
    if (c == '`') {
      const std::size_t ende = absatz.find('`', i + 1);
      if (ende == std::string_view::npos) break;
      ziel += "Code";
      i = ende + 1;
    } else if (c == ']' && i + 1 < absatz.size() && absatz[i + 1] == '(') {
      const std::size_t ende = absatz.find(')', i + 2);
      if (ende == std::string_view::npos) break;
      i = ende + 1;
    } else if (c == '*' || c == '_' || c == '[') {
      ++i;
    } else if (c == '@' && beginnt_mit(absatz.substr(i), "@kap:")) {
      // The reference runs to the next whitespace, so "@kap:start im" becomes "Kapitel im".
      while (i < absatz.size()) {
        Zeichen z = zeichen_lesen(absatz, i);
        if (ist_leerraum(z.wert)) break;
        i += z.laenge;
      }
      ziel += "Kapitel";
    } else {
      ziel += c;
      ++i;
    }
  }
  return ziel;
}

}  // namespace kern

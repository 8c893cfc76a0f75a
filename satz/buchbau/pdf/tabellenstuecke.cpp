/*
 * Finds the texts that decide how narrow each table column may get. Every cell is rendered to
 * inline XHTML and scanned once: a code span is weighed as a whole, the text around it word by
 * word. The longer candidate replaces the one already kept in the column's entry, which gathers
 * over all rows.
 */
#include "satz/buchbau/pdf/tabellenstuecke.hpp"

#include <algorithm>
#include <string_view>

#include "kern/text/unicode.hpp"
#include "satz/buchbau/pdf/typst_text.hpp"
#include "satz/markdown/inline.hpp"

namespace satz {

namespace {

constexpr std::string_view code_auf = "<code>";
constexpr std::string_view code_zu = "</code>";

// Weighs characters, not bytes, so "Maß" counts 3; on a tie the earlier text stays.
void laengeres(std::string& bisher, std::string_view neu) {
  if (kern::zeichen_zaehlen(neu) > kern::zeichen_zaehlen(bisher)) bisher = neu;
}

// The cell's words outside code spans into `wort`, its code spans into `code`.
void zelle_lesen(std::string_view zelle, std::string& wort, std::string& code) {
  const std::string html = inline_html(kern::trimmen(zelle));
  std::string text;
  for (std::size_t i = 0; i < html.size();) {
    if (std::string_view(html).substr(i).starts_with(code_auf)) {
      const std::size_t anfang = i + code_auf.size();
      const std::size_t ende = std::min(html.find(code_zu, anfang), html.size());
      laengeres(code, html_zeichen_aufloesen(std::string_view(html).substr(anfang, ende - anfang)));
      // The blank keeps the text on both sides of a span apart: "a", a span, then "c" are two
      // words, not "ac".
      text += ' ';
      i = std::min(html.size(), ende + code_zu.size());
    } else if (html[i] == '<') {
      i = std::min(html.size(), html.find('>', i) + 1);
    } else {
      text += html[i++];
    }
  }
  kern::woerter_durchlaufen(html_zeichen_aufloesen(text), [&](std::string_view w) { laengeres(wort, w); });
}

}  // namespace

std::vector<Tabellenstuecke> tabellenstuecke(const std::vector<std::vector<std::string>>& zeilen) {
  std::size_t spalten = 0;
  // Rows may differ in length: a column exists as soon as one row reaches it, and no rows give an
  // empty result.
  for (const auto& zeile : zeilen) spalten = std::max(spalten, zeile.size());
  std::vector<Tabellenstuecke> stuecke(spalten);
  for (std::size_t r = 0; r < zeilen.size(); ++r) {
    for (std::size_t s = 0; s < zeilen[r].size(); ++s) {
      zelle_lesen(zeilen[r][s], r == 0 ? stuecke[s].kopfwort : stuecke[s].wort, stuecke[s].code);
    }
  }
  return stuecke;
}

}  // namespace satz

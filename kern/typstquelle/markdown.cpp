/*
 * Renders the blocks of typst_absaetze one by one through std::visit and joins them into one
 * Markdown text. Schreiber needs an overload for each alternative of TypstBlock::wert, so a new
 * block type does not compile until it is added here. Separators are set only in
 * typst_zu_markdown; the overloads return their block without a trailing line break.
 */
#include "kern/typstquelle/markdown.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "kern/text/unicode.hpp"
#include "kern/typstquelle/absaetze.hpp"

namespace kern {

namespace {

// Three backticks, or one more than the longest run that opens a line of the code.
std::string zaun(std::string_view code) {
  std::size_t laengste = 0;
  std::size_t anfang = 0;
  while (anfang < code.size()) {
    const std::size_t ende = std::min(code.find('\n', anfang), code.size());
    // Indented runs count too, since Markdown lets a closing fence be indented. A code line of
    // three backticks therefore gives a fence of four, while backticks in mid-line change nothing.
    const std::string_view zeile = links_trimmen(code.substr(anfang, ende - anfang));
    std::size_t lauf = 0;
    while (lauf < zeile.size() && zeile[lauf] == '`') ++lauf;
    laengste = std::max(laengste, lauf);
    anfang = ende + 1;
  }
  return std::string(std::max<std::size_t>(3, laengste + 1), '`');
}

// All rows are padded to the longest one, and the delimiter line Markdown requires follows the
// first. Rows {A, B} and {1} give "| A | B |", "|---|---|" and "| 1 |  |".
std::string tabelle_schreiben(const TypstBlock::Tabelle& t) {
  std::size_t breite = 0;
  for (const auto& zeile : t.zeilen) breite = std::max(breite, zeile.size());
  auto zeile_schreiben = [&](std::vector<std::string> zellen) {
    zellen.resize(breite);
    return fmt::format("| {} |", fmt::join(zellen, " | "));
  };
  std::vector<std::string> zeilen;
  for (std::size_t i = 0; i < t.zeilen.size(); ++i) {
    zeilen.push_back(zeile_schreiben(t.zeilen[i]));
    if (i == 0) zeilen.push_back(fmt::format("|{}|", fmt::join(std::vector<std::string>(breite, "---"), "|")));
  }
  return fmt::format("{}", fmt::join(zeilen, "\n"));
}

struct Schreiber {
  std::string operator()(const TypstBlock::Ueberschrift& u) const {
    // Markdown has heading levels 1 to 6, so level 0 is written as 1 and level 8 as 6.
    return fmt::format("{} {}", std::string(std::clamp<std::size_t>(u.ebene, 1, 6), '#'), u.text);
  }
  std::string operator()(const TypstBlock::Absatz& a) const { return a.text; }
  std::string operator()(const TypstBlock::Listenpunkt& l) const {
    std::string einzug;
    for (std::size_t i = 0; i < l.tiefe; ++i) einzug += "  ";
    // Numbered items all get "1. ", because Markdown renderers count on from the first number.
    return fmt::format("{}{}{}", einzug, l.nummeriert ? "1. " : "- ", l.text);
  }
  std::string operator()(const TypstBlock::Codeblock& c) const {
    const std::string z = zaun(c.code);
    // The closing fence follows the code directly, so c.code must be empty or end with a line
    // break.
    return fmt::format("{}{}\n{}{}", z, c.sprache, c.code, z);
  }
  std::string operator()(const TypstBlock::Abbildung& a) const {
    return fmt::format("![{}]({})", a.alt, a.pfad);
  }
  std::string operator()(const TypstBlock::Zitat& z) const { return fmt::format("> {}", z.text); }
  std::string operator()(const TypstBlock::Tabelle& t) const { return tabelle_schreiben(t); }
  std::string operator()(const TypstBlock::KastenAnfang& k) const {
    // Trimming removes the blank that an empty titel leaves at the end.
    return std::string(rechts_trimmen(fmt::format("::: {} {}", k.art, k.titel)));
  }
  std::string operator()(const TypstBlock::KastenEnde&) const { return ":::"; }
  std::string operator()(const TypstBlock::Seitenumbruch&) const {
    return "<div class=\"page-break\"></div>";
  }
  std::string operator()(const TypstBlock::Linie&) const { return "---"; }
};

}  // namespace

std::string typst_zu_markdown(std::string_view text) {
  const std::vector<TypstBlock> bloecke = typst_absaetze(text);
  std::string md;
  for (std::size_t i = 0; i < bloecke.size(); ++i) {
    if (i > 0) {
      // A blank line separates blocks, but neighbouring list items get a single line break so that
      // they stay one tight list.
      const bool listen = std::holds_alternative<TypstBlock::Listenpunkt>(bloecke[i - 1].wert) &&
                          std::holds_alternative<TypstBlock::Listenpunkt>(bloecke[i].wert);
      md += listen ? "\n" : "\n\n";
    }
    md += std::visit(Schreiber{}, bloecke[i].wert);
  }
  return md + "\n";
}

}  // namespace kern

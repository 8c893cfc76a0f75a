/*
 * Turns a Typst chapter into blocks by sending it through the Markdown reader. The source is cut
 * into pieces: headings are written as Markdown, while code and other source are parked as
 * finished blocks and leave a numbered marker paragraph in their place. Once md_bloecke has read
 * that text, each paragraph that is exactly a marker is swapped for the parked block of that
 * number, which keeps the source order.
 */
#include "satz/buchbau/md/typst_kapitel.hpp"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "kern/text/unicode.hpp"
#include "kern/typstquelle/gliederung.hpp"
#include "kern/typstquelle/markdown.hpp"
#include "kern/typstquelle/verweise.hpp"
#include "satz/buchbau/md/bloecke.hpp"
#include "satz/buchbau/md/mermaid_info.hpp"
#include "satz/buchbau/md/zeilen.hpp"

namespace satz {

namespace {

constexpr std::string_view marke_anfang = "@@zandorel-typst-";
constexpr std::string_view marke_ende = "@@";

// The number of a paragraph that is exactly a raw-piece marker.
std::optional<std::size_t> markennummer(std::string_view text) {
  if (!text.starts_with(marke_anfang) || !text.ends_with(marke_ende)) return std::nullopt;
  // The shortest marker has 20 bytes: 17 for the opening mark, one digit and 2 for the closing
  // mark.
  if (text.size() < marke_anfang.size() + marke_ende.size() + 1) return std::nullopt;
  std::string_view ziffern = text.substr(marke_anfang.size(), text.size() - marke_anfang.size() - marke_ende.size());
  std::size_t nummer = 0;
  auto [ende, fehler] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), nummer);
  // from_chars stops at the first byte that is no digit, so "12x" leaves `ende` before the x and
  // is refused, as is a number too large for size_t.
  if (fehler != std::errc{} || ende != ziffern.data() + ziffern.size()) return std::nullopt;
  return nummer;
}

// Marker n in `markdown` stands for `stuecke[n]`.
struct Zwischenstand {
  std::string markdown;
  std::vector<Satzblock> stuecke;
};

// A raw block becomes the block a Markdown fence around it would give. It is not written as a
// fence: a line of three backquotes inside the code would close that fence early.
Satzblock code_block(const kern::TypstStueck::Code& c) {
  std::string code;
  bool erste = true;
  // Splitting and joining again turns every kind of break into "\n" and drops the final one:
  // "a\r\nb\r\n" becomes "a\nb".
  for (std::string_view zeile : zeilen_teilen(c.code)) {
    if (!erste) code += '\n';
    code.append(zeile);
    erste = false;
  }
  std::string_view info = kern::trimmen(c.sprache);
  if (auto unterschrift = mermaid_info_lesen(info)) return block::Diagramm{std::move(code), std::move(*unterschrift)};
  return block::Codeblock{std::string(info), std::move(code)};
}

// The heading's whole text as Markdown, marker and label left out: the prose alone would drop
// escaped characters, raw text and dashes.
std::string kopftext(std::string_view text, const kern::TypstStueck::Ueberschrift& u) {
  // `start` and `ende` are byte offsets into the whole chapter, so `text` must be the view that
  // was given to typst_gliedern.
  std::string_view quelle = text.substr(u.start, u.ende - u.start);
  while (quelle.starts_with('=')) quelle.remove_prefix(1);
  quelle = kern::trimmen(quelle);
  // "== Netz <netz>" ends up as "Netz"; the search runs from the end, so an earlier "<" in the
  // heading stays.
  if (u.label && quelle.ends_with('>')) {
    auto auf = quelle.rfind('<');
    if (auf != std::string_view::npos) quelle = kern::trimmen(quelle.substr(0, auf));
  }
  std::string markdown = kern::typst_zu_markdown(quelle);
  // A Markdown heading is one line; a break left in it would push the rest into a paragraph.
  for (char& c : markdown) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::string_view getrimmt = kern::trimmen(markdown);
  return getrimmt.empty() ? u.titel : std::string(getrimmt);
}

// The marker is written before the block is stored, so the list's size is the index the block will
// get. The blank line after it keeps the marker a paragraph of its own.
void marke_anhaengen(Zwischenstand& z, Satzblock b) {
  fmt::format_to(std::back_inserter(z.markdown), "{}{}{}\n\n", marke_anfang, z.stuecke.size(), marke_ende);
  z.stuecke.push_back(std::move(b));
}

Zwischenstand als_markdown(std::string_view text) {
  Zwischenstand z;
  for (const kern::TypstStueck& stueck : kern::typst_gliedern(text)) {
    if (const auto* u = std::get_if<kern::TypstStueck::Ueberschrift>(&stueck.wert)) {
      // A level outside 1 to 5 moves to the nearer end, so level 7 is written as "#####".
      std::size_t ebene = std::clamp<std::size_t>(u->ebene, 1, 5);
      fmt::format_to(std::back_inserter(z.markdown), "{} {}\n\n", std::string(ebene, '#'), kopftext(text, *u));
    } else if (const auto* c = std::get_if<kern::TypstStueck::Code>(&stueck.wert)) {
      marke_anhaengen(z, code_block(*c));
    } else {
      const auto& q = std::get<kern::TypstStueck::Quelle>(stueck.wert);
      std::string_view quelle = text.substr(q.start, q.ende - q.start);
      if (!kern::trimmen(quelle).empty()) marke_anhaengen(z, block::Typst{kern::verweise_maskieren(quelle)});
    }
  }
  return z;
}

}  // namespace

BlockErgebnis kapitel_bloecke(std::string_view text, std::string_view praefix, std::span<const Rubrik> rubriken) {
  Zwischenstand z = als_markdown(text);
  BlockErgebnis ergebnis = md_bloecke(z.markdown, praefix, rubriken);
  for (Satzblock& b : ergebnis.bloecke) {
    const auto* absatz = std::get_if<block::Absatz>(&b);
    if (!absatz) continue;
    auto nummer = markennummer(absatz->text);
    // A number past the end of the list belongs to no parked block, and its paragraph stays as
    // text.
    if (nummer && *nummer < z.stuecke.size()) b = std::move(z.stuecke[*nummer]);
  }
  ergebnis.aus_typst = true;
  return ergebnis;
}

}  // namespace satz

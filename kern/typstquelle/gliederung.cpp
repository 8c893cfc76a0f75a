/*
 * Cuts Typst text at the top-level headings and multi-line raw blocks of its syntax tree and
 * merges everything between them into Quelle ranges. typst_gliedern makes one pass over the root's
 * children, and typst_kapitel_teilen keeps only the headings of that result. Offsets are bytes
 * into the text passed in, so they are meaningful only together with that same text.
 */
#include "kern/typstquelle/gliederung.hpp"

#include "kern/text/unicode.hpp"
#include "kern/typstquelle/prosa.hpp"
#include "kern/typstquelle/zeilen.hpp"
#include "plattform/typst_syntax/parser.hpp"

namespace kern {

namespace {

using typst_syntax::Art;
using typst_syntax::Knoten;

// `<kap:eins>` becomes `kap:eins`; unlike titel_und_label, this keeps the prefix.
std::string label_text(std::string_view quelle) {
  while (!quelle.empty() && quelle.front() == '<') quelle.remove_prefix(1);
  while (!quelle.empty() && quelle.back() == '>') quelle.remove_suffix(1);
  return std::string(quelle);
}

// Searches depth first, so the label that comes first in the source wins.
std::optional<std::string> erstes_label(const Knoten& k) {
  if (k.art() == Art::Label) return label_text(k.text());
  for (Knoten kind : k.kinder())
    if (auto label = erstes_label(kind)) return label;
  return std::nullopt;
}

bool hat_umbruch(std::string_view s) { return s.find_first_of("\n\r") != std::string_view::npos; }

// Inline raw text and a fence that opens and closes on one line do not count; they stay part of
// the surrounding Quelle.
bool ist_rohblock(const Knoten& k) {
  const std::string_view s = k.text();
  return k.art() == Art::Raw && s.starts_with("```") && s.find('\n') != std::string_view::npos;
}

// The level is the byte length of the heading's first child, its marker: "== A" gives 2.
std::size_t ebene_von(const Knoten& ueberschrift) {
  return ueberschrift.kinderzahl() > 0 ? ueberschrift.kind(0).laenge() : 1;
}

}  // namespace

std::vector<TypstStueck> typst_gliedern(std::string_view text) {
  const auto baum = typst_syntax::markup_parsen(text);
  const Knoten wurzel = baum.wurzel();
  std::vector<TypstStueck> stuecke;
  // Start of the source run that is still open, or empty if none is. It must be closed before
  // another piece is pushed, or the pieces would lose their source order.
  std::optional<std::size_t> strecke;
  auto strecke_schliessen = [&](std::size_t bis) {
    if (strecke) stuecke.push_back({TypstStueck::Quelle{*strecke, bis}});
    strecke.reset();
  };
  const std::size_t zahl = wurzel.kinderzahl();
  for (std::size_t i = 0; i < zahl; ++i) {
    const Knoten k = wurzel.kind(i);
    if (ist_rohblock(k)) {
      strecke_schliessen(k.start());
      Rohblock block = rohblock_lesen(k.text());
      stuecke.push_back({TypstStueck::Code{std::move(block.sprache), std::move(block.code),
                                           k.start(), k.ende()}});
    } else if (k.art() == Art::Heading) {
      TypstStueck::Ueberschrift u{ueberschrift_titel(k.text()), erstes_label(k), ebene_von(k),
                                  k.start(), k.ende()};
      // A label after the heading on the same line belongs to it.
      std::size_t j = i + 1;
      if (j < zahl && wurzel.kind(j).art() == Art::Space && !hat_umbruch(wurzel.kind(j).text())) ++j;
      if (j < zahl && wurzel.kind(j).art() == Art::Label) {
        u.label = label_text(wurzel.kind(j).text());
        u.ende = wurzel.kind(j).ende();
        // Skips the blank and label now covered by u.ende, which would otherwise open a Quelle
        // overlapping the heading. For "= A <a>" the heading node ends at 3 and u.ende becomes 7.
        // Without a label i stays put, and the blank starts the next run.
        i = j;
      }
      strecke_schliessen(k.start());
      stuecke.push_back({std::move(u)});
    } else if (!strecke) {
      strecke = k.start();
    }
  }
  strecke_schliessen(text.size());
  return stuecke;
}

std::vector<Gliederungspunkt> typst_kapitel_teilen(std::string_view text) {
  const Zeilenanfaenge zeilen(text);
  std::vector<Gliederungspunkt> punkte;
  for (const TypstStueck& stueck : typst_gliedern(text)) {
    const auto* u = std::get_if<TypstStueck::Ueberschrift>(&stueck.wert);
    if (!u) continue;
    const std::string_view quelle = text.substr(u->start, u->ende - u->start);
    // Drops one byte per level, so "== Ziel <z>" leaves "Ziel <z>" after trimming. The min keeps
    // substr from throwing on a source shorter than the level.
    const std::string_view ohne_marke = quelle.substr(std::min(u->ebene, quelle.size()));
    punkte.push_back({std::string(trimmen(ohne_marke)), u->ebene, zeilen.zeile(u->start), u->start});
  }
  return punkte;
}

Rohblock rohblock_lesen(std::string_view quelle) {
  std::size_t n = 0;
  while (n < quelle.size() && quelle[n] == '`') ++n;
  const std::string_view rest = quelle.substr(n);
  const std::size_t umbruch = rest.find('\n');
  const std::string_view sprachzeile = rest.substr(0, umbruch);
  std::string_view koerper = umbruch == std::string_view::npos ? std::string_view() : rest.substr(umbruch + 1);
  const std::string zaun(n, '`');
  // The closing fence must match the opening length; if it is absent the body stays whole. The
  // blanks removed next are the fence's indent, so "a\n  ```" ends as "a\n".
  if (koerper.ends_with(zaun)) koerper.remove_suffix(n);
  while (!koerper.empty() && (koerper.back() == ' ' || koerper.back() == '\t')) koerper.remove_suffix(1);
  std::string code(koerper);
  if (!code.empty() && code.back() != '\n') code += '\n';
  return {std::string(trimmen(sprachzeile)), std::move(code)};
}

}  // namespace kern

/*
 * Turns the parsed blocks of a Typst chapter into preview blocks in one pass, visiting each
 * block's variant and appending to a single result list, so the order of the source is kept. Only
 * the list counters carry over from one block to the next. Source line numbers are handed on with
 * each block.
 */
#include "app/ui/vorschau/typst_bloecke.hpp"

#include <fmt/format.h>

#include "kern/text/zeilen.hpp"
#include "kern/typstquelle/absaetze.hpp"
#include "satz/buchbau/epub/etiketten.hpp"
#include "satz/buchbau/md/mermaid_info.hpp"

namespace app {

namespace {

namespace v = vorschau;
using T = kern::TypstBlock;

std::vector<std::string> code_zeilen(std::string_view code) {
  const auto zeilen = kern::zeilen_teilen(code);
  return {zeilen.begin(), zeilen.end()};
}

// Holds the result list by reference, so it must not outlive it. `zaehler` has one running number
// per list depth.
struct Umsetzer {
  std::vector<VorschauBlock>& bloecke;
  std::vector<std::size_t> zaehler;

  void operator()(const T::Ueberschrift& b) { bloecke.push_back(v::Ueberschrift{b.ebene, b.zeile, b.text}); }
  void operator()(const T::Absatz& b) { bloecke.push_back(v::Absatz{b.von_zeile, b.bis_zeile, b.text}); }
  void operator()(const T::Listenpunkt& b) {
    // Resizing drops the counters of deeper levels and adds new ones at zero. Numbered items at
    // depths 0, 1, 1, 0, 1 thus get 1., 1., 2., 2., 1. A bullet keeps its level's count unchanged.
    zaehler.resize(b.tiefe + 1);
    std::string marke = "\u2022";
    if (b.nummeriert) marke = fmt::format("{}.", ++zaehler[b.tiefe]);
    bloecke.push_back(v::Listenpunkt{b.tiefe, b.zeile, std::move(marke), b.text});
  }
  void operator()(const T::Codeblock& b) {
    // The language tag decides: one that reads as Mermaid gives a diagram with its caption, any
    // other gives plain code lines.
    if (auto unterschrift = satz::mermaid_info_lesen(b.sprache))
      bloecke.push_back(v::Diagramm{b.von_zeile, b.bis_zeile, b.code, std::move(*unterschrift)});
    else
      bloecke.push_back(v::Code{b.von_zeile, b.bis_zeile, b.sprache, code_zeilen(b.code)});
  }
  void operator()(const T::Abbildung& b) { bloecke.push_back(v::Bild{b.zeile, b.pfad, b.alt}); }
  void operator()(const T::Zitat& b) { bloecke.push_back(v::Zitat{b.von_zeile, b.bis_zeile, {b.text}}); }
  void operator()(const T::Tabelle& b) { bloecke.push_back(v::Tabelle{b.von_zeile, b.bis_zeile, b.zeilen}); }
  void operator()(const T::KastenAnfang& b) {
    // A box without a title takes the one of its kind. Only this bold line marks the box, as its
    // end adds no block.
    const std::string titel = b.titel.empty() ? satz::kasten_titel(b.art) : b.titel;
    bloecke.push_back(v::Absatz{b.zeile, b.zeile, fmt::format("**{}**", titel)});
  }
  void operator()(const T::KastenEnde&) {}
  void operator()(const T::Seitenumbruch& b) { bloecke.push_back(v::Seitenumbruch{b.zeile}); }
  void operator()(const T::Linie& b) { bloecke.push_back(v::Seitenumbruch{b.zeile}); }
};

}  // namespace

std::vector<VorschauBlock> typst_vorschau_bloecke(std::string_view text) {
  std::vector<VorschauBlock> bloecke;
  Umsetzer u{bloecke, {}};
  for (const T& b : kern::typst_absaetze(text)) {
    // Must run before the visit, or a list after a paragraph would continue the previous
    // numbering.
    if (!std::holds_alternative<T::Listenpunkt>(b.wert)) u.zaehler.clear();
    std::visit(u, b.wert);
  }
  return bloecke;
}

}  // namespace app

/*
 * Lists a chapter's headings as title and line, with kapitel.datei deciding whether the Typst or
 * the Markdown parser reads the text; if the parser finds none, the list is empty.
 */
#include "app/befehle/ueberschriften.hpp"

#include "kern/markdown/format.hpp"
#include "kern/markdown/ueberschriften.hpp"
#include "kern/typstquelle/gliederung.hpp"

namespace app {

std::vector<KapitelUeberschrift> kapitel_ueberschriften(const kern::Kapitel& kapitel) {
  std::vector<KapitelUeberschrift> ergebnis;
  if (kern::ist_typst(kapitel.datei)) {
    for (auto& g : kern::typst_kapitel_teilen(kapitel.text)) ergebnis.push_back({std::move(g.text), g.zeile});
  } else {
    for (auto& u : kern::ueberschriften(kern::zeilen_codestatus(kapitel.text)))
      ergebnis.push_back({std::move(u.titel), u.zeile});
  }
  return ergebnis;
}

}  // namespace app

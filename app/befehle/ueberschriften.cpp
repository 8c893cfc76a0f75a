#include "app/befehle/ueberschriften.hpp"

#include "kern/markdown/format.hpp"
#include "kern/markdown/ueberschriften.hpp"

namespace app {

std::vector<KapitelUeberschrift> kapitel_ueberschriften(const kern::Kapitel& kapitel) {
  std::vector<KapitelUeberschrift> ergebnis;
  if (kern::ist_typst(kapitel.datei)) return ergebnis;
  for (auto& u : kern::ueberschriften(kern::zeilen_codestatus(kapitel.text)))
    ergebnis.push_back({std::move(u.titel), u.zeile});
  return ergebnis;
}

}  // namespace app

/*
 * Chooses the part for a new chapter, falling back to the part that holds the current chapter, or
 * to an empty id.
 */
#include "app/shell/struktur/kapitelplatz.hpp"

#include "kern/speicher/struktur.hpp"

namespace app {

Kapitelplatz neues_kapitel_platz(const Anwendung& a) {
  const kern::Buch& buch = a.band.offenes_buch;
  const std::optional<std::string> haelt = kern::teil_von_kapitel(buch, a.navigation.aktuelles_kapitel);
  Kapitelplatz platz;
  platz.teil = kern::teil_finden(buch, a.navigation.aktueller_teil) ? a.navigation.aktueller_teil : haelt.value_or("");
  // A chapter held by another part cannot serve as the anchor, so hinter stays empty.
  if (haelt == a.navigation.aktueller_teil) platz.hinter = a.navigation.aktuelles_kapitel;
  return platz;
}

}  // namespace app

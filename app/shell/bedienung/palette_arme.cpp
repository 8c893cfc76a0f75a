/*
 * Opens, steers and runs the command palette, whose query and selection live in
 * a.bedienung.befehlspalette. The hits are not stored: each arm that needs them calls
 * palette_treffer, so a selection counts only for the query it was made with.
 */
#include "app/shell/bedienung/aktion_nachricht.hpp"
#include "app/shell/bedienung/bedien_arme.hpp"
#include "app/shell/bedienung/palette_treffer.hpp"

namespace app {

namespace n = nachrichten;

Aufgabe arm(Anwendung& a, n::BefehlspaletteOeffnen) {
  if (a.bedienung.befehlspalette) {
    a.bedienung.befehlspalette.reset();
    return {};
  }
  a.bedienung.befehlspalette = Befehlspalette{};
  // The focus moves to the search field so that typing goes straight into the query.
  return Aufgabe::fokus("befehlspalette-suche");
}

Aufgabe arm(Anwendung& a, n::BefehlspaletteSchliessen) {
  a.bedienung.befehlspalette.reset();
  return {};
}

Aufgabe arm(Anwendung& a, n::PaletteSuche m) {
  if (!a.bedienung.befehlspalette) return Aufgabe::unveraendert();
  a.bedienung.befehlspalette->anfrage = std::move(m.text);
  // The old position belonged to the old hits, so a new query starts at the first.
  a.bedienung.befehlspalette->auswahl = 0;
  return {};
}

Aufgabe arm(Anwendung& a, n::PaletteAuswahlBewegen m) {
  if (!a.bedienung.befehlspalette) return Aufgabe::unveraendert();
  palette_auswahl_bewegen(*a.bedienung.befehlspalette, m.schritt, palette_treffer(a).size());
  return {};
}

Aufgabe arm(Anwendung& a, n::PaletteBestaetigen) {
  const std::size_t auswahl = a.bedienung.befehlspalette ? a.bedienung.befehlspalette->auswahl : 0;
  return aktualisieren(a, n::PaletteAusfuehren{auswahl});
}

// The hit is taken before the palette closes: the list belongs to the query.
Aufgabe arm(Anwendung& a, n::PaletteAusfuehren m) {
  std::vector<PaletteEintrag> treffer = palette_treffer(a);
  a.bedienung.befehlspalette.reset();
  // With no hits, confirming sends index 0, and 0 >= 0 ends here with the palette closed.
  if (m.index >= treffer.size()) return {};
  return aktualisieren(a, aktion_nachricht(treffer[m.index].aktion));
}

}  // namespace app

/*
 * Assembles the top bar from three regions in one row, with a divider below. It holds no state:
 * the current page, the volumes and the unsaved flag come in as arguments, and user input goes out
 * as messages. Page and volume changes are built here, whereas the save and search messages are
 * supplied by the caller.
 */
#include "app/main/kopfleiste.hpp"

#include <array>

#include "app/ui/zusatz/bausteine.hpp"
#include "app/design/optik.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Ausrichtung;

// The position in this list is cast to Bereich, so the names must stand in the order of its
// values. Adding a page means extending both.
constexpr std::array<const char*, 5> reiter_namen{"Schreiben", "Bauen", "Prüfen", "Zahlen", "Cover"};

El mittig(El e) { return std::move(e).ausrichtung_y(Ausrichtung::Mitte); }

El bandwahl(std::vector<BandEintrag> baende, BandEintrag aktuell) {
  // The pick list takes an optional selection; here it always holds the current volume.
  const std::optional<BandEintrag> gewaehlt(std::move(aktuell));
  El liste = auswahl(
                 baende, gewaehlt,
                 [](const BandEintrag& b) { return b.name; },
                 [](BandEintrag b) { return n::BandWechseln{std::move(b)}; })
                 .textgroesse(13)
                 .innenabstand({5, 10})
                 .optik(optik_auswahl_flach)
                 .listen_optik(optik_auswahl_liste);
  // The focus wrapper receives the same volumes and selection as the list itself, so the two must
  // not differ. That is why baende is passed on above without being moved.
  El erreichbar = fokus_auswahl(std::move(liste), baende, gewaehlt);
  return behaelter(mittig(zeile({std::move(erreichbar)}).abstand(6))).breite(fuellen());
}

// One button per name; the one whose value equals bereich is drawn as the active tab, and pressing
// it still sends BereichWaehlen.
El reiterleiste(Bereich bereich) {
  std::vector<El> reiter;
  for (std::size_t i = 0; i < reiter_namen.size(); ++i) {
    const auto b = static_cast<Bereich>(i);
    reiter.push_back(fokus_knopf(knopf(text(reiter_namen[i]).groesse(13).zentriert())
                                     .innenabstand({4, 16})
                                     .optik(optik_reiter(b == bereich))
                                     .bei_druck(n::BereichWaehlen{b})));
  }
  return behaelter(zeile(std::move(reiter)).abstand(2)).innenabstand(2).optik(optik_gruppe);
}

// The keyboard shortcut appears only as hint text here; the button itself just sends the message
// handed in.
El speicherknopf(Nachricht speichern) {
  El k = knopf(text("● Speichern").groesse(12)).innenabstand({5, 12}).optik(optik_knopf_primaer).bei_druck(speichern);
  return mit_hinweis(fokus_knopf(std::move(k)), "Speichern und die alte Fassung als nummerierte Sicherung ablegen  ·  Strg+S");
}

El suchknopf(Nachricht suchen) {
  El inhalt = mittig(zeile({text("⌕").groesse(14), text("Suchen").groesse(12), platz_breite(fest(18)),
                            text("Strg+K").groesse(10)})
                         .abstand(6));
  El k = knopf(std::move(inhalt)).innenabstand({4, 10}).optik(optik_suchknopf).bei_druck(suchen);
  return mit_hinweis(fokus_knopf(std::move(k)), "Befehl, Kapitel oder Einstellung finden  ·  Strg+K");
}

El rechts(bool ungespeichert, Nachricht speichern, Nachricht suchen) {
  std::vector<El> knoepfe;
  // With nothing unsaved the save message is simply dropped. The search button comes last in a row
  // aligned to the end, so it keeps its place when the save button appears or goes.
  if (ungespeichert) knoepfe.push_back(speicherknopf(std::move(speichern)));
  knoepfe.push_back(suchknopf(std::move(suchen)));
  return behaelter(mittig(zeile(std::move(knoepfe)).abstand(6))).breite(fuellen()).ausrichtung_x(Ausrichtung::Ende);
}

}  // namespace

El kopfleiste(Bereich bereich, bool ungespeichert, std::vector<BandEintrag> baende, BandEintrag aktuell,
              Nachricht speichern, Nachricht suchen) {
  // Both outer regions fill the remaining width equally, which keeps the tabs in the middle.
  El reihe = mittig(zeile({bandwahl(std::move(baende), std::move(aktuell)), reiterleiste(bereich),
                           rechts(ungespeichert, std::move(speichern), std::move(suchen))})
                        .abstand(12));
  El leiste = behaelter(std::move(reihe)).breite(fuellen()).innenabstand({7, 12}).optik(optik_flaeche);
  return spalte({std::move(leiste), trennlinie()}).breite(fuellen());
}

}  // namespace app

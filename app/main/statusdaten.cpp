/*
 * Gathers the status bar's values from the application state into one plain struct, so that
 * drawing the bar needs no access to the state. The language-check state is reduced from three
 * inputs to a single value by a fixed order of tests.
 */
#include "app/main/statusdaten.hpp"

#include <tuple>

#include "app/editor/inhalt.hpp"

namespace app {

namespace {

// Gives 0 when no chapter has the id, which the status bar treats like a chapter without a goal.
std::uint64_t wortziel_von(const kern::Buch& buch, const std::string& kapitel_id) {
  for (const kern::Teil& t : buch.teile)
    for (const kern::Kapitel& k : t.kapitel)
      if (k.id == kapitel_id) return k.wortziel;
  return 0;
}

}  // namespace

Sprachstand sprachstand_waehlen(bool sprachpruefung, const LtZustand& server, const Pruefzustand& kapitel) {
  if (!sprachpruefung) return Sprachstand::Aus;
  if (std::holds_alternative<lt_zustand::Verbindungstest>(server) || std::holds_alternative<lt_zustand::Startet>(server))
    return Sprachstand::Laeuft;
  // Tested before the chapter's state, so a finished check shows as such only while the server is
  // ready.
  if (!std::holds_alternative<lt_zustand::Bereit>(server)) return Sprachstand::NichtErreichbar;
  if (std::holds_alternative<pruefzustand::Laeuft>(kapitel)) return Sprachstand::Laeuft;
  if (std::holds_alternative<pruefzustand::Geprueft>(kapitel)) return Sprachstand::Geprueft;
  return Sprachstand::Bereit;
}

StatusleistenDaten statusleisten_daten(const Anwendung& a) {
  StatusleistenDaten d;
  d.schreibseite = a.navigation.bereich == Bereich::Schreiben;
  // Off the writing page these fields keep their defaults.
  if (d.schreibseite) {
    std::tie(d.zeile, d.spalte) = cursor_anzeige(a.navigation.kapitel_inhalt);
    d.woerter = a.navigation.kapitel_zaehlung.stand().woerter;
    d.wortziel = wortziel_von(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  }
  d.sprachstand = sprachstand_waehlen(a.konfig.sprachpruefung, a.installation.lt_status, a.sprache.sprachpruefung_zustand);
  if (const auto* g = std::get_if<pruefzustand::Geprueft>(&a.sprache.sprachpruefung_zustand)) d.hinweise = g->befunde;
  d.status = a.status;
  d.ungespeichert = ungespeichert(a);
  // Without a folder for the volume the book counts as the demo.
  d.demo = !a.band.band_ordner;
  return d;
}

}  // namespace app

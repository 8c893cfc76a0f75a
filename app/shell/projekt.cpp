#include "app/shell/projekt.hpp"

#include <memory>

#include "app/bau/befehlssuche.hpp"
#include "kern/cover/bild.hpp"
#include "kern/sprache/ausnahmen.hpp"
#include "satz/buchbau/profil.hpp"

namespace app {

namespace {

void pruefungen_zuruecksetzen(Anwendung& a) {
  a.codeergebnisse.clear();
  a.codepruefung_bloecke.clear();
  a.codepruefung_laeuft = false;
  a.buch_sprachbefunde.clear();
  a.buch_sprachpruefung_text.reset();
  a.buch_sprachpruefung_gesamt = 0;
  a.buch_sprachpruefung_laeuft = false;
}

void bauseite_zuruecksetzen(Anwendung& a) {
  a.laufender_befehl.reset();
  a.projektbefehle.clear();
  a.bau_protokoll.clear();
  a.bau_ausgaben.clear();
  a.satz_meldung.clear();
  a.satz_dateien.clear();
  a.satz_hinweise.clear();
  a.satz_ordner.clear();
  a.letzte_satzseiten.reset();
  a.reihenband.reset();
  a.satz_lauf.reset();
  a.bau_ergebnis = {};
  a.bau_start.reset();
  a.bau_abbruch = std::make_shared<std::atomic<bool>>(false);
  a.satzstil = {};
  a.stil_element.clear();
  a.muster_seiten.clear();
  a.muster_fehler.clear();
  a.muster_generation = 0;
  a.animationstakt_zaehler = 0;
  a.satz_laeuft = false;
  a.muster_offen = false;
  a.muster_farbig = false;
}

// The volume's cover.json; without one (or for the demo book) the defaults with the book's own
// title, subtitle, volume label and author.
kern::CoverDaten cover_daten(const Anwendung& a) {
  if (a.band_ordner)
    if (auto geladen = kern::cover_daten_laden(*a.band_ordner)) return std::move(*geladen);
  kern::CoverDaten daten = kern::cover_daten_vorgabe();
  const kern::BandMetadaten& buch = a.offenes_buch.metadaten;
  daten.titel = buch.titel;
  daten.untertitel = buch.untertitel;
  daten.bandzeile = buch.band_bezeichnung;
  daten.autor = buch.autor;
  return daten;
}

void cover_laden(Anwendung& a) {
  a.cover_daten = cover_daten(a);
  a.cover_pixel = {};
  a.cover_vorschau.reset();
  a.cover_graubild.reset();
  a.klappentext_passung.reset();
  a.cover_meldung.clear();
  a.cover_exportdateien.clear();
  a.cover_vorher.reset();
  a.gesamtumschlag_zeigen = false;
  a.eink_vorschau = false;
  a.bild_groesse.reset();
  if (!a.cover_daten.bild.empty() && a.band_ordner)
    a.bild_groesse = kern::bildgroesse_lesen(kern::coverbild_finden(a.cover_daten.bild, *a.band_ordner));
  a.portalregeln = a.band_ordner ? kern::portalregeln_laden(*a.band_ordner) : kern::portalregeln_vorgabe();
}

void reihe_finden(Anwendung& a, const std::filesystem::path& ordner) {
  auto gefunden = satz::buchbau_finden(ordner);
  if (!gefunden) return;
  if (const satz::Band* band = satz::band_zum_ordner(gefunden->second, gefunden->first, ordner))
    a.reihenband = Reihenband{gefunden->first, band->nummer, band->untertitel};
}

}  // namespace

void projekt_laden(Anwendung& a) {
  pruefungen_zuruecksetzen(a);
  bauseite_zuruecksetzen(a);
  cover_laden(a);
  if (!a.band_ordner) return;
  a.projektbefehle = bau_befehle(*a.band_ordner);
  reihe_finden(a, *a.band_ordner);
  a.satzstil = satz::satzstil_laden(*a.band_ordner);
}

void ausnahmen_sichern(const Anwendung& a) {
  if (a.band_ordner) (void)kern::ausnahmen_speichern(a.ausnahmen, *a.band_ordner);
}

}  // namespace app

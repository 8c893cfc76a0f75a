#include "app/shell/projekt.hpp"

#include <memory>

#include "app/bau/befehlssuche.hpp"
#include "kern/cover/bild.hpp"
#include "kern/sprache/ausnahmen.hpp"
#include "satz/buchbau/profil.hpp"

namespace app {

namespace {

void pruefungen_zuruecksetzen(Anwendung& a) {
  a.pruefen.codeergebnisse.clear();
  a.pruefen.codepruefung_bloecke.clear();
  a.pruefen.codepruefung_laeuft = false;
  a.pruefen.buch_sprachbefunde.clear();
  a.pruefen.buch_sprachpruefung_text.reset();
  a.pruefen.buch_sprachpruefung_gesamt = 0;
  a.pruefen.buch_sprachpruefung_laeuft = false;
}

void bauseite_zuruecksetzen(Anwendung& a) {
  a.bau.laufender_befehl.reset();
  a.bau.projektbefehle.clear();
  a.bau.bau_protokoll.clear();
  a.bau.bau_ausgaben.clear();
  a.bau.satz_meldung.clear();
  a.bau.satz_dateien.clear();
  a.bau.satz_hinweise.clear();
  a.bau.satz_ordner.clear();
  a.bau.letzte_satzseiten.reset();
  a.band.reihenband.reset();
  a.bau.satz_lauf.reset();
  a.bau.bau_ergebnis.reset();
  a.bau.bau_start.reset();
  a.bau.bau_abbruch = std::make_shared<std::atomic<bool>>(false);
  a.stil.satzstil = {};
  a.stil.stil_element.clear();
  a.stil.muster_seiten.clear();
  a.stil.muster_fehler.clear();
  a.stil.muster_generation = 0;
  a.bau.animationstakt_zaehler = 0;
  a.bau.satz_laeuft = false;
  a.stil.muster_offen = false;
  a.stil.muster_farbig = false;
}

// The volume's cover.json; without one (or for the demo book) the defaults with the book's own
// title, subtitle, volume label and author.
kern::CoverDaten cover_daten(const Anwendung& a) {
  if (a.band.band_ordner)
    if (auto geladen = kern::cover_daten_laden(*a.band.band_ordner)) return std::move(*geladen);
  kern::CoverDaten daten = kern::cover_daten_vorgabe();
  const kern::BandMetadaten& buch = a.band.offenes_buch.metadaten;
  daten.titel = buch.titel;
  daten.untertitel = buch.untertitel;
  daten.bandzeile = buch.band_bezeichnung;
  daten.autor = buch.autor;
  return daten;
}

void cover_laden(Anwendung& a) {
  a.cover.cover_daten = cover_daten(a);
  a.cover.cover_pixel = {};
  a.cover.cover_vorschau.reset();
  a.cover.cover_graubild.reset();
  a.cover.klappentext_passung.reset();
  a.cover.cover_png_vorschau = false;
  a.cover.cover_meldung.clear();
  a.cover.cover_exportdateien.clear();
  a.cover.cover_vorher.reset();
  a.cover.farbvorschlag_laeuft = false;
  a.cover.gesamtumschlag_zeigen = false;
  a.cover.eink_vorschau = false;
  a.cover.bild_groesse.reset();
  if (!a.cover.cover_daten.bild.empty() && a.band.band_ordner)
    a.cover.bild_groesse = kern::bildgroesse_lesen(kern::coverbild_finden(a.cover.cover_daten.bild, *a.band.band_ordner));
  if (!a.band.band_ordner) {
    a.cover.portalregeln = kern::portalregeln_vorgabe();
    return;
  }
  auto geladen = kern::portalregeln_laden(*a.band.band_ordner);
  a.cover.portalregeln = std::move(geladen.regeln);
  if (geladen.meldung) a.cover.cover_meldung = std::move(*geladen.meldung);
}

void reihe_finden(Anwendung& a, const std::filesystem::path& ordner) {
  auto gefunden = satz::buchbau_finden(ordner);
  if (!gefunden) return;
  if (const satz::Band* band = satz::band_zum_ordner(gefunden->second, gefunden->first, ordner))
    a.band.reihenband = Reihenband{gefunden->first, band->nummer, band->untertitel};
}

}  // namespace

void projekt_laden(Anwendung& a) {
  pruefungen_zuruecksetzen(a);
  bauseite_zuruecksetzen(a);
  cover_laden(a);
  if (!a.band.band_ordner) return;
  a.bau.projektbefehle = bau_befehle(*a.band.band_ordner);
  reihe_finden(a, *a.band.band_ordner);
  a.stil.satzstil = satz::satzstil_laden(*a.band.band_ordner);
}

void ausnahmen_sichern(const Anwendung& a) {
  if (a.band.band_ordner) (void)kern::ausnahmen_speichern(a.sprache.ausnahmen, *a.band.band_ordner);
}

}  // namespace app

/*
 * Moves the application over to the volume just opened by emptying what the previous one left and
 * filling it again. projekt_laden fixes the order: the resets come first, then the series lookup,
 * then the cover, and last the profile, build commands and style. All steps communicate through
 * Anwendung, so a later one reads what an earlier one stored there. A book without a volume folder
 * takes the same path and ends up with defaults in place of what would be read from disk.
 */
#include "app/shell/projekt.hpp"

#include <memory>

#include "app/bau/befehlssuche.hpp"
#include "app/shell/bau/satzseiten.hpp"
#include "app/shell/stil/stil_arme.hpp"
#include "kern/cover/bild.hpp"
#include "kern/sprache/ausnahmen.hpp"
#include "kern/speicher/metadaten.hpp"
#include "satz/buchbau/banddaten.hpp"
#include "satz/buchbau/profil.hpp"
#include "satz/buchbau/setzen.hpp"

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
  a.band.reihenband.reset();
  a.bau.satz_lauf.reset();
  a.bau.bau_ergebnis.reset();
  a.bau.bau_start.reset();
  // A new flag instead of setting the old one to false: whoever still holds the old pointer keeps
  // the value set there, so an abort already requested is not taken back.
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

void cover_laden(Anwendung& a) {
  a.cover.cover_daten = satz::umschlagdaten(a.band.offenes_buch.metadaten, a.band.band_ordner);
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
  // The size stays empty from the reset above unless the metadata name a picture and there is a
  // folder to find it in.
  if (!a.cover.cover_daten.bild.empty() && a.band.band_ordner)
    a.cover.bild_groesse = kern::bildgroesse_lesen(kern::coverbild_finden(a.cover.cover_daten.bild, *a.band.band_ordner));
  if (!a.band.band_ordner) {
    a.cover.portalregeln = kern::portalregeln_vorgabe();
    return;
  }
  auto geladen = kern::portalregeln_laden(*a.band.band_ordner);
  a.cover.portalregeln = std::move(geladen.regeln);
  // The message is only carried along; the rules that came with it are in use either way.
  if (geladen.meldung) a.cover.cover_meldung = std::move(*geladen.meldung);
}

// A series volume: its entry in the series, and the book data it goes by when it has none of
// its own. Gives the series profile.
std::optional<satz::Profil> reihe_finden(Anwendung& a) {
  if (!a.band.band_ordner) return std::nullopt;
  const auto& ordner = *a.band.band_ordner;
  auto gefunden = satz::buchbau_finden(ordner);
  if (!gefunden) return std::nullopt;
  const satz::Band* band = satz::band_zum_ordner(gefunden->second, gefunden->first, ordner);
  if (!band) return std::nullopt;
  // Each early return above leaves reihenband empty, and that emptiness later makes
  // satzauftrag_vorbereiten treat the volume as standing alone.
  a.band.reihenband = Reihenband{gefunden->first, band->nummer, band->untertitel,
                                 satz::ausgabeordner(gefunden->second, gefunden->first)};
  if (!kern::eigene_metadaten(ordner))
    a.band.offenes_buch.metadaten = satz::reihen_metadaten(gefunden->second, *band, a.band.offenes_buch.metadaten);
  // band was looked up in this profile, so the profile may be moved out only after the last use of
  // band.
  return std::move(gefunden->second);
}

}  // namespace

void projekt_laden(Anwendung& a) {
  pruefungen_zuruecksetzen(a);
  bauseite_zuruecksetzen(a);
  // Has to run after the resets, which would clear reihenband again, and before cover_laden, which
  // builds the cover data from the metadata this call may replace.
  const auto reihe = reihe_finden(a);
  cover_laden(a);
  // A volume outside a series is typeset with the built-in profile; the portals print what it sets.
  a.stil.satzprofil = reihe ? *reihe : satz::eingebautes_profil();
  const auto& format = a.stil.satzprofil.format_mm;
  // Needs both the rules stored by cover_laden and the profile chosen above; loading the rules
  // after this would overwrite the format.
  kern::buchformat_einsetzen(a.cover.portalregeln, {format[0], format[1]});
  if (a.band.band_ordner) {
    a.bau.projektbefehle = bau_befehle(*a.band.band_ordner);
    a.stil.satzstil = satz::satzstil_laden(*a.band.band_ordner);
  }
  satzseiten_laden(a);
  code_grenze_setzen(a);
}

void ausnahmen_sichern(const Anwendung& a) {
  if (a.band.band_ordner) (void)kern::ausnahmen_speichern(a.sprache.ausnahmen, *a.band.band_ordner);
}

}  // namespace app

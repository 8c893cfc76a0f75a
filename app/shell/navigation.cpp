/*
 * Switches the editor between chapters and carries each text edit into the state that depends on
 * it. The current chapter is kept as an id, and kapitel_offen looks it up in the open book, so an
 * id the book no longer has counts as no open chapter. Neither the switch nor an edit starts a
 * check or a preview here: both only set due times in the shared state.
 */
#include "app/shell/navigation.hpp"

#include <chrono>
#include <string>
#include <variant>
#include <vector>

#include "app/shell/editor.hpp"
#include "kern/speicher/struktur.hpp"
#include "kern/statistik/buchfuehrung.hpp"

namespace app {

namespace {

using Uhr = std::chrono::steady_clock;

bool automatisch_pruefen(const Anwendung& a) {
  return a.konfig.sprachpruefung && a.konfig.automatisch && std::holds_alternative<lt_zustand::Bereit>(a.installation.lt_status);
}

}  // namespace

void kapitel_wechseln(Anwendung& a, std::string_view kapitel_id) {
  // The copy keeps the id valid even if the view points into state that is overwritten below.
  const std::string id(kapitel_id);
  // Comes before the id changes, because the text belongs to the chapter that is still current. It
  // also runs when the new id turns out to be unknown.
  editor_zurueckschreiben(a);
  const kern::Kapitel* kapitel = kern::kapitel_finden(a.band.offenes_buch, id);
  if (!kapitel) return;
  a.navigation.aktueller_teil = kern::teil_von_kapitel(a.band.offenes_buch, id).value_or(std::string());
  a.navigation.aktuelles_kapitel = id;
  kapitel_oeffnen(a, kapitel->text);
  const auto jetzt = Uhr::now();
  a.sprache.sprachbefunde.clear();
  a.sprache.sprachpruefung_zustand = pruefzustand::NichtGeprueft{};
  a.sprache.pruefung_faellig = automatisch_pruefen(a) ? std::optional(jetzt) : std::nullopt;
  // Backdated so that a newly opened chapter does not wait for its preview; after an edit the
  // plain time is set instead.
  if (a.navigation.live_vorschau) a.pruefen.vorschau_faellig = jetzt - sofort_faellig;
}

void kapitel_waehlen(Anwendung& a, std::string_view kapitel_id) {
  if (kapitel_id == a.navigation.aktuelles_kapitel && kapitel_offen(a)) return;
  kapitel_wechseln(a, kapitel_id);
}

std::vector<std::string> kapitel_der_reihe_nach(const kern::Buch& buch) {
  std::vector<std::string> ids;
  for (const kern::Teil& t : buch.teile)
    for (const kern::Kapitel& k : t.kapitel) ids.push_back(k.id);
  return ids;
}

void schreibstatistik_erfassen(Anwendung& a) {
  const std::uint64_t woerter = kapitel_offen(a) ? a.navigation.kapitel_zaehlung.stand().woerter : 0;
  const kern::Datum heute = kern::lokales_datum(std::chrono::system_clock::now());
  kern::bearbeitung_erfassen(a.navigation.schreibbuchfuehrung, heute, Uhr::now(), a.navigation.aktuelles_kapitel, woerter);
}

bool kapitel_offen(const Anwendung& a) {
  return kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel) != nullptr;
}

void nach_bearbeitung(Anwendung& a, const texteditor::Aenderungsbereich& bereich) {
  const auto jetzt = Uhr::now();
  editor_bearbeitet(a, bereich);
  teil_geaendert(a, a.navigation.aktuelles_kapitel, jetzt);
  schreibstatistik_erfassen(a);
  if (automatisch_pruefen(a)) a.sprache.pruefung_faellig = jetzt;
  if (a.navigation.live_vorschau) a.pruefen.vorschau_faellig = jetzt;
}

// Histories are kept by chapter id, so undo in one chapter does not reach into the steps of
// another.
Verlauf& offener_verlauf(Anwendung& a) { return a.navigation.verlaeufe[a.navigation.aktuelles_kapitel]; }

}  // namespace app

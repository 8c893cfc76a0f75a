/*
 * Resolves a chosen folder into a list of volumes plus the one to open, loads that volume and
 * swaps it into the shared state. band_wechseln_zu drives the swap: it saves the old volume,
 * fetches the new book and only then lets band_einsetzen replace the open one. The demo book has
 * no folder, so its edits are parked in band_zwischenstaende while another volume is open.
 */
#include "app/shell/band_oeffnen.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "app/shell/band_schreiben.hpp"
#include "app/shell/baende.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/plattenstand.hpp"
#include "app/shell/projekt.hpp"
#include "kern/lib/demo.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/sprache/ausnahmen.hpp"
#include "kern/statistik/datei.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* neues_kapitel = "# Neues Kapitel\n\n";

// Two missing folders count as the same place, one missing folder as a different one. The
// comparison goes by path components without asking the disk: "a//b" equals "a/b", but "a/./b"
// does not.
bool gleicher_ort(const std::optional<fs::path>& a, const std::optional<fs::path>& b) {
  if (!a || !b) return !a && !b;
  return std::equal(a->begin(), a->end(), b->begin(), b->end());
}

}  // namespace

Auswahl erste_auswahl(const std::vector<kern::Teil>& teile) {
  if (teile.empty()) return {"", "", neues_kapitel};
  const kern::Teil& t = teile.front();
  if (t.kapitel.empty()) return {t.id, "", neues_kapitel};
  return {t.id, t.kapitel.front().id, t.kapitel.front().text};
}

std::expected<std::pair<std::vector<BandEintrag>, BandEintrag>, std::string> ordner_aufloesen(const fs::path& ordner) {
  // Volume folders win over loose book files: a folder with "Band 1", "Band 2" and a stray
  // "notizen.md" opens "Band 1". The first entry is copied before the list is moved away.
  if (auto baende = baende_auflisten(ordner); !baende.empty()) {
    BandEintrag erster = baende.front();
    return std::pair{std::move(baende), std::move(erster)};
  }
  if (ist_buchprojekt(ordner)) {
    // A root directory is its own parent, so it is not searched for siblings. A folder that its
    // parent does not list as a volume falls through to the single entry below.
    if (ordner.has_parent_path() && ordner.parent_path() != ordner) {
      auto geschwister = baende_auflisten(ordner.parent_path());
      for (const BandEintrag& b : geschwister)
        if (gleicher_ort(b.ordner, ordner)) {
          BandEintrag dieser = b;
          return std::pair{std::move(geschwister), std::move(dieser)};
        }
    }
    BandEintrag allein{ordnername(ordner), ordner};
    return std::pair{std::vector<BandEintrag>{allein}, allein};
  }
  return std::unexpected(fmt::format(
      "In „{}“ wurde kein Buchprojekt gefunden (weder Markdown- oder Typst-Dateien noch Band-Ordner).",
      ordner.string()));
}

std::expected<kern::Buch, std::string> band_laden(const BandEintrag& band) {
  if (!band.ordner) return kern::demo_buch();
  return kern::buch_laden(*band.ordner);
}

void band_einsetzen(Anwendung& a, kern::Buch buch, BandEintrag band) {
  a.band.offenes_buch = std::move(buch);
  a.band.band_name = std::move(band.name);
  a.band.band_ordner = std::move(band.ordner);
  a.cover.isbn_kopie_angelegt = false;
  plattenstaende_merken(a);
  // Holds copies of the ids and the text, so moving them into the navigation leaves the book
  // intact.
  Auswahl auswahl = erste_auswahl(a.band.offenes_buch.teile);
  a.navigation.aktueller_teil = std::move(auswahl.teil);
  a.navigation.aktuelles_kapitel = std::move(auswahl.kapitel);
  a.navigation.verlaeufe.clear();
  buch_zaehlen(a);
  kapitel_oeffnen(a, auswahl.text);
  // Runs after buch_zaehlen, because the word total passed on here has to be that of the new book.
  // The demo book starts with empty statistics.
  kern::band_geoeffnet(a.navigation.schreibbuchfuehrung,
                       a.band.band_ordner ? kern::statistik_laden(*a.band.band_ordner) : kern::Statistik{},
                       a.navigation.kapitel_zaehlung.stand().woerter);
  a.sprache.ausnahmen = a.band.band_ordner ? kern::ausnahmen_laden(*a.band.band_ordner) : kern::Ausnahmen{};
  projekt_laden(a);
  a.sprache.sprachbefunde.clear();
  a.sprache.sprachpruefung_zustand = pruefzustand::NichtGeprueft{};
  a.sprache.pruefung_faellig.reset();
  if (a.konfig.sprachpruefung && a.konfig.automatisch && std::holds_alternative<lt_zustand::Bereit>(a.installation.lt_status))
    a.sprache.pruefung_faellig = std::chrono::steady_clock::now();
}

std::expected<void, std::string> band_wechseln_zu(Anwendung& a, const BandEintrag& band) {
  // Choosing the open volume again succeeds without saving, reloading or touching the status.
  if (band.name == a.band.band_name && gleicher_ort(band.ordner, a.band.band_ordner)) return {};
  if (ungespeichert(a)) {
    if (auto r = band_schreiben(a, std::chrono::seconds(60), false); !r)
      return std::unexpected(fmt::format("Der aktuelle Band ließ sich nicht speichern: {}", r.error()));
  }
  // Fetching the new book can fail, so it comes before the open volume is replaced; an error
  // leaves the old one open.
  std::optional<kern::Buch> neu;
  auto gemerkt = std::find_if(a.band.band_zwischenstaende.begin(), a.band.band_zwischenstaende.end(),
                              [&](const auto& z) { return z.first == band; });
  if (gemerkt != a.band.band_zwischenstaende.end()) {
    // The parked book becomes the open one, so its entry goes; leaving the demo book again parks
    // it anew.
    neu = std::move(gemerkt->second);
    a.band.band_zwischenstaende.erase(gemerkt);
  } else {
    auto geladen = band_laden(band);
    if (!geladen) return std::unexpected(geladen.error());
    neu = std::move(*geladen);
  }
  // The editor's text has to be in the book before the book is moved into the parking list below.
  editor_zurueckschreiben(a);
  (void)kern::buchfuehrung_speichern(a.navigation.schreibbuchfuehrung, a.band.band_ordner);
  // Must come before band_einsetzen, which overwrites the name, folder and book used here. Only
  // the demo book is parked; volumes with a folder are read from disk each time.
  if (!a.band.band_ordner)
    a.band.band_zwischenstaende.emplace_back(BandEintrag{a.band.band_name, std::nullopt}, std::move(a.band.offenes_buch));
  band_einsetzen(a, std::move(*neu), band);
  a.status = fmt::format("„{}“ geöffnet", a.band.band_name);
  return {};
}

}  // namespace app

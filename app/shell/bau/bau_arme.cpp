/*
 * Runs the two long jobs of the page, typesetting the book and running a volume's own build
 * command, as streams that report back through messages. The starting arm checks its
 * preconditions, saves unsaved text, resets the results of the last run and marks the job as
 * running; progress messages update the display, and the finishing message clears the mark and
 * stores the outcome. A job's mark blocks a second start of the same kind, so it has to be cleared
 * on every ending.
 */
#include "app/shell/bau/bau_arme.hpp"

#include <fmt/format.h>

#include "app/bau/oeffnen.hpp"
#include "app/hintergrund/auftraege.hpp"
#include "app/hintergrund/buch_setzen.hpp"
#include "app/shell/band_schreiben.hpp"
#include "app/shell/bau/satzseiten.hpp"
#include "app/shell/plattenstand.hpp"
#include "app/shell/verteilen.hpp"

namespace app {

namespace n = nachrichten;
namespace fs = std::filesystem;

namespace {

// Cutting in blocks means the remaining lines are shifted once per 1000 new lines, not on every
// line after the limit is reached.
constexpr std::size_t protokoll_grenze = 3001;
constexpr std::size_t protokoll_kuerzung = 1000;

// The build read each size right after writing its file; the page shows them as they are.
std::vector<Ausgabedatei> mit_groessen(const std::vector<satz::Ausgabedatei>& dateien) {
  std::vector<Ausgabedatei> mit;
  mit.reserve(dateien.size());
  for (const auto& d : dateien) mit.push_back({d.pfad, static_cast<std::uint64_t>(d.groesse)});
  return mit;
}

}  // namespace

void protokoll_anhaengen(std::vector<std::string>& protokoll, std::string zeile) {
  protokoll.push_back(std::move(zeile));
  if (protokoll.size() >= protokoll_grenze)
    protokoll.erase(protokoll.begin(), protokoll.begin() + protokoll_kuerzung);
}

Aufgabe arm(Anwendung& a, n::Setzen) {
  // A second request during a run is ignored, so the first run keeps its progress and messages.
  if (a.bau.satz_laeuft) return {};
  if (!a.band.band_ordner) {
    a.bau.satz_meldung = "Das Demo-Buch hat keinen Ordner, in den gesetzt werden könnte.";
    return {};
  }
  const fs::path ordner = *a.band.band_ordner;
  if (ungespeichert(a)) {
    if (auto gesichert = band_schreiben(a, std::chrono::seconds(60), false); !gesichert) {
      a.bau.satz_meldung = fmt::format("Setzen abgebrochen, Speichern fehlgeschlagen: {}", gesichert.error());
      return {};
    }
  }
  auto auftrag = satzauftrag_vorbereiten(a, ordner);
  if (!auftrag) {
    a.bau.satz_meldung = fmt::format("Setzen nicht möglich: {}", auftrag.error());
    return {};
  }
  // Set only after every early return above: SetzenFertig is what clears it, and without a started
  // stream that message would not come and typesetting would stay blocked.
  a.bau.satz_laeuft = true;
  // The run is shown with 6 steps when PDF/X is on, else with 5.
  a.bau.satz_lauf = fortschritt_beginnen(a.konfig.pdfx ? 6 : 5, "Vorbereiten");
  a.bau.satz_meldung.clear();
  a.bau.satz_hinweise.clear();
  a.bau.satz_dateien.clear();
  // Has to be read here, since the job is moved into the stream below.
  a.bau.satz_ordner = auftrag->wurzel;
  a.bau.satz_texte = texte_stand(a);
  a.navigation.bereich = Bereich::Bauen;
  a.status = "Das Buch wird gesetzt …";
  return setzen_strom<Nachricht>(
      std::move(*auftrag), [](std::string text) -> Nachricht { return n::SetzenFortschritt{std::move(text)}; },
      [](Satzergebnis ergebnis) -> Nachricht { return n::SetzenFertig{std::move(ergebnis)}; });
}

Aufgabe arm(Anwendung& a, n::SetzenFortschritt m) {
  // Progress without a current run is dropped, so a late message cannot overwrite the final
  // status.
  if (!a.bau.satz_lauf) return {};
  fortschritt_weiter(*a.bau.satz_lauf, std::move(m.text));
  a.status = fmt::format("Setzen {}/{}: {} …", a.bau.satz_lauf->schritt, a.bau.satz_lauf->gesamt, a.bau.satz_lauf->text);
  return {};
}

Aufgabe arm(Anwendung& a, n::SetzenFertig m) {
  a.bau.satz_laeuft = false;
  // The duration needs the run's data, so it is taken before the reset; without a run it is empty.
  const std::string dauer = a.bau.satz_lauf ? dauer_text(*a.bau.satz_lauf, std::chrono::steady_clock::now()) : std::string();
  a.bau.satz_lauf.reset();
  if (!m.ergebnis) {
    a.bau.satz_meldung = fmt::format("Satz fehlgeschlagen:\n{}", m.ergebnis.error());
    a.status = "Setzen fehlgeschlagen";
    return {};
  }
  auto& e = *m.ergebnis;
  a.bau.satz_meldung = fmt::format("Fertig nach {}: {} Dateien, Druckfassung mit {} Seiten.", dauer, e.dateien.size(), e.seiten);
  a.status = fmt::format("Buch gesetzt ({})", dauer);
  // The page and file counts are used before the lists are moved out of the result.
  satzseiten_merken(a, e.seiten);
  a.bau.satz_hinweise = std::move(e.hinweise);
  a.bau.satz_dateien = mit_groessen(e.dateien);
  return {};
}

Aufgabe arm(Anwendung& a, n::Animationstakt) {
  ++a.bau.animationstakt_zaehler;
  return {};
}

Aufgabe arm(Anwendung& a, n::BauBefehlStarten m) {
  // One command at a time; an index beyond the current list is ignored as well.
  if (a.bau.laufender_befehl || m.index >= a.bau.projektbefehle.size()) return {};
  const BauBefehl befehl = a.bau.projektbefehle[m.index];
  if (!a.band.band_ordner) {
    a.status = "Das Demo-Buch hat keine Dateien und lässt sich nicht bauen.";
    return {};
  }
  // The command is a separate program that works in a folder on disk, so unsaved text is written
  // first, and a failed save cancels the build.
  if (ungespeichert(a)) {
    if (auto gesichert = band_schreiben(a, std::chrono::seconds(60), false); !gesichert) {
      a.status = fmt::format("Bauen abgebrochen, Speichern fehlgeschlagen: {}", gesichert.error());
      return {};
    }
  }
  // Each run gets a fresh flag shared with its stream. Reusing the old one would carry an earlier
  // cancellation into this run.
  a.bau.bau_abbruch = std::make_shared<std::atomic<bool>>(false);
  a.bau.bau_protokoll = {fmt::format("$ {}   (in {})", befehlszeile(befehl), befehl.ordner.string())};
  a.bau.laufender_befehl = m.index;
  a.bau.bau_start = std::chrono::system_clock::now();
  a.bau.bau_ergebnis = {};
  a.bau.bau_ausgaben.clear();
  a.navigation.bereich = Bereich::Bauen;
  return skript_strom<Nachricht>(
      befehl.programm, befehl.args, befehl.ordner, a.bau.bau_abbruch,
      [](std::string zeile) -> Nachricht { return n::BauAusgabeZeile{std::move(zeile)}; },
      [](std::optional<std::int32_t> code) -> Nachricht {
        // An exit with code 2 becomes {1, 2}; no exit code becomes {0, 0}. The code alone cannot
        // tell a killed process from a successful one.
        return n::BauenFertig{code ? 1u : 0u, code.value_or(0)};
      });
}

Aufgabe arm(Anwendung& a, n::BauAusgabeZeile m) {
  protokoll_anhaengen(a.bau.bau_protokoll, std::move(m.zeile));
  return {};
}

Aufgabe arm(Anwendung& a, n::BauenFertig m) {
  // Copied before the reset, because the command's folder is still needed to look for its outputs.
  const auto index = a.bau.laufender_befehl;
  a.bau.laufender_befehl.reset();
  if (index && *index < a.bau.projektbefehle.size() && a.bau.bau_start) {
    const auto vergangen = std::chrono::system_clock::now() - *a.bau.bau_start;
    // The elapsed time is measured on the system clock and taken off the file clock, since the two
    // may count from different starting points. The 2 extra seconds let in files stamped slightly
    // early: after a run of 30 s, the threshold lies 32 s back.
    const auto seit = fs::file_time_type::clock::now() - vergangen - std::chrono::seconds(2);
    a.bau.bau_ausgaben = ausgabe_dateien(a.bau.projektbefehle[*index].ordner, seit);
  }
  a.bau.bau_ergebnis = BauErgebnis{m.zustand == 1 ? std::optional(m.code) : std::nullopt};
  // The state is tested before the code, as a killed process also carries code 0 and would
  // otherwise be reported as a success.
  if (m.zustand == 0)
    a.status = "Bauen abgebrochen";
  else if (m.code == 0)
    a.status = "Bauen erfolgreich beendet";
  else
    a.status = fmt::format("Bauen mit Fehlercode {} beendet", m.code);
  return {};
}

Aufgabe arm(Anwendung& a, n::BauenAbbrechen) {
  // Only raises the flag; laufender_befehl stays set until BauenFertig arrives, so no other
  // command can start in the meantime.
  a.bau.bau_abbruch->store(true);
  return {};
}

Aufgabe arm(Anwendung&, n::AusgabeOeffnen m) {
  extern_oeffnen(m.datei.string());
  return {};
}

// The update step writes the changed setting to einstellungen.json.
Aufgabe arm(Anwendung& a, n::PdfxSetzen m) {
  a.konfig.pdfx = m.an;
  return {};
}

Aufgabe bereich_aktualisieren(Anwendung& a, Baunachricht&& n) { return zum_arm(a, std::move(n)); }

// The explicit instantiation emits the function for this message type here, so other translation
// units can link against it.
template const Bereichsart& bereichsart<Baunachricht>();

}  // namespace app

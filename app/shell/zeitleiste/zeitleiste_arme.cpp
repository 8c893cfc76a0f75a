/*
 * Carries out the timeline panel's messages on the application state. Arms that change the open
 * panel do nothing while it is closed. Simple switches only set a field; naming and cleaning up
 * write to disk and then list everything anew. That listing replaces the vector of versions, so
 * the choice crosses it as a copied path, not as an index or pointer.
 */
#include "app/shell/zeitleiste/zeitleiste_arme.hpp"

#include <fmt/format.h>

#include <filesystem>

#include "app/bau/oeffnen.hpp"
#include "app/shell/verteilen.hpp"
#include "app/shell/zeitleiste/zeitleiste_laden.hpp"
#include "kern/speicher/aufraeumen.hpp"
#include "kern/speicher/versionen.hpp"
#include "kern/speicher/versionswortzahlen.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace n = nachrichten;

namespace {

Aufgabe oeffnen(Anwendung& a, bool papierkorb) {
  a.bedienung.befehlspalette.reset();
  a.bedienung.kontextmenue.reset();
  zeitleiste_oeffnen(a, papierkorb);
  return {};
}

const kern::Stand* gewaehlter_stand(const Zeitleiste& z) {
  return z.auswahl && *z.auswahl < z.staende.size() ? &z.staende[*z.auswahl] : nullptr;
}

std::optional<std::filesystem::path> gewaehlter_pfad(const Zeitleiste& z) {
  const kern::Stand* s = gewaehlter_stand(z);
  return s ? std::optional(s->pfad) : std::nullopt;
}

}  // namespace

Aufgabe arm(Anwendung& a, n::ZeitleisteOeffnen) { return oeffnen(a, false); }
Aufgabe arm(Anwendung& a, n::PapierkorbOeffnen) { return oeffnen(a, true); }

Aufgabe arm(Anwendung& a, n::StandWaehlen m) {
  Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  if (!z || m.index >= z->staende.size()) return {};
  z->auswahl = m.index;
  z->aufraeum_plan.reset();
  // Adds the session to the open ones without closing others; the set is keyed by a session's
  // first index.
  z->offene_sitzungen.insert(sitzung_von(z->staende, m.index).erster);
  // Reads the choice set above, so it has to come after it.
  stand_laden(a.band.offenes_buch, *z);
  return {};
}

Aufgabe arm(Anwendung& a, n::SitzungUmschalten m) {
  Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  if (!z) return {};
  // erase returns 0 when the session was closed, and only then is it opened.
  if (!z->offene_sitzungen.erase(m.erster)) z->offene_sitzungen.insert(m.erster);
  return {};
}

Aufgabe arm(Anwendung& a, n::AenderungenZeigen m) {
  if (Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get()) z->vergleichsart = m.art;
  return {};
}

Aufgabe arm(Anwendung& a, n::PapierkorbAnsichtSetzen m) {
  Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  if (!z) return {};
  z->papierkorb_ansicht = m.papierkorb;
  z->loeschen_bestaetigen = false;
  z->aufraeum_plan.reset();
  // Without a choice, entry 0 is chosen and its preview read; an existing choice keeps the preview
  // it has.
  if (m.papierkorb && !z->papierkorb_auswahl && !z->papierkorb.empty()) {
    z->papierkorb_auswahl = 0;
    papierkorb_vorschau_laden(*z);
  }
  return {};
}

Aufgabe arm(Anwendung& a, n::StandNameEingabe m) {
  if (Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get()) z->name_eingabe = std::move(m.text);
  return {};
}

Aufgabe arm(Anwendung& a, n::StandBenennen) {
  Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  const kern::Stand* stand = z ? gewaehlter_stand(*z) : nullptr;
  if (!stand || stand->ist_snapshot) return {};
  // A copy, because the refresh below assigns the vector that stand points into while it still
  // needs the path.
  const std::filesystem::path pfad = stand->pfad;
  const std::string name(kern::trimmen(z->name_eingabe));
  // On failure the list is not refreshed, so the typed name stays in the field.
  if (auto r = kern::stand_benennen(pfad, name); !r) {
    a.status = fmt::format("Stand ließ sich nicht benennen: {}", r.error());
    return {};
  }
  a.status = name.empty() ? std::string("Name des Standes entfernt")
                          : fmt::format("Stand „{}“ wird beim Aufräumen nie gelöscht", name);
  zeitleiste_auffrischen(a, pfad);
  return {};
}

Aufgabe arm(Anwendung& a, n::AufraeumenFragen) {
  if (Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get()) z->aufraeum_plan = kern::aufraeumen_planen(a.band.offenes_buch);
  return {};
}

Aufgabe arm(Anwendung& a, n::AufraeumenAbbrechen) {
  if (Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get()) z->aufraeum_plan.reset();
  return {};
}

Aufgabe arm(Anwendung& a, n::Aufraeumen) {
  Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  if (!z || !z->aufraeum_plan) return {};
  // Taking the plan out first means a second message finds none. What gets deleted is the list
  // planned earlier, not a new calculation.
  const kern::AufraeumPlan plan = std::move(*z->aufraeum_plan);
  z->aufraeum_plan.reset();
  // Deleting shifts indices: with two newer versions gone, index 5 becomes 3, but the path still
  // finds it.
  const auto behalten = gewaehlter_pfad(*z);
  if (auto r = kern::aufraeumen(a.band.offenes_buch, plan.loeschen); !r)
    a.status = fmt::format("Aufräumen fehlgeschlagen: {}", r.error());
  else
    a.status = fmt::format("{} alte Stände gelöscht", *r);
  // Runs after an error too, so the panel lists what is on disk then.
  zeitleiste_auffrischen(a, behalten);
  return {};
}

Aufgabe arm(Anwendung& a, n::SicherungsordnerZeigen) {
  const auto& ordner = a.band.offenes_buch.ordner;
  std::error_code fehler;
  // The error_code overload does not throw; a folder that cannot be queried ends in the status
  // below like a missing one.
  if (ordner && std::filesystem::is_directory(*ordner / ".zandorel", fehler)) {
    extern_oeffnen((*ordner / ".zandorel").string());
    return {};
  }
  a.status = "Es gibt noch keine Sicherungen – der Ordner entsteht beim ersten Speichern";
  return {};
}

// Counts for a volume that is no longer open are dropped; nothing on screen changes.
Aufgabe arm(Anwendung& a, n::WortzahlenVorgezaehlt m) {
  // A null store is dropped as well, and a book without a folder matches no counts.
  if (m.vorrat && a.band.offenes_buch.ordner == m.ordner) kern::wortzahlen_uebernehmen(a.zeitleiste.wortzahlen, std::move(*m.vorrat));
  return Aufgabe::unveraendert();
}

// The parameter n hides the namespace alias n here.
Aufgabe bereich_aktualisieren(Anwendung& a, Zeitleistennachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Zeitleistennachricht>();

}  // namespace app

#include "app/shell/struktur/struktur_arme.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "app/shell/band_oeffnen.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/kapitelkennungen.hpp"
#include "app/shell/navigation.hpp"
#include "app/shell/plattenstand.hpp"
#include "app/shell/verteilen.hpp"
#include "kern/io/datei.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/speicher/sichern.hpp"
#include "kern/speicher/struktur.hpp"

namespace app {

namespace n = nachrichten;

namespace {

using Uhr = std::chrono::steady_clock;

const kern::Teil* teil_von(const kern::Buch& buch, std::string_view kapitel_id) {
  const auto id = kern::teil_von_kapitel(buch, kapitel_id);
  return id ? kern::teil_finden(buch, *id) : nullptr;
}

Rueckfrage letztes_kapitel() {
  return {"Letztes Kapitel des Teils",
          "Das letzte Kapitel eines Teils lässt sich nicht löschen. Entferne stattdessen den ganzen Teil.",
          {{n::RueckfrageSchliessen{}, "OK", true}}};
}

// The part's text as the author last saw it goes to its file before the file goes into the bin
// or loses a chapter: unsaved edits and a part never saved would otherwise be lost while the bin
// or the timeline promises them back. The old file stays as a numbered backup, a version made
// outside included, and the file is known as written by the workbench.
std::expected<void, std::string> teil_vorher_sichern(Anwendung& a, const kern::Teil& teil) {
  const kern::Buch& buch = a.band.offenes_buch;
  if (!buch.ordner) return {};
  const bool ungesichert = a.band.geaenderte_teile.contains(teil.id) || !kern::ist_datei(*buch.ordner / teil.datei);
  if (!ungesichert) return {};
  auto gesichert = kern::teil_sichern(buch, teil.id);
  if (!gesichert) return std::unexpected(gesichert.error());
  plattenstaende_merken(a, {teil.id});
  return {};
}

}  // namespace

Aufgabe arm(Anwendung& a, n::KapitelLoeschenFragen) {
  const kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  if (!k) return Aufgabe::unveraendert();
  a.bedienung.befehlspalette.reset();
  const kern::Teil* teil = teil_von(a.band.offenes_buch, k->id);
  if (teil && teil->kapitel.size() <= 1) {
    a.dialoge.rueckfrage = letztes_kapitel();
    return {};
  }
  a.dialoge.rueckfrage = Rueckfrage{
      "Kapitel löschen?",
      fmt::format("„{}“ wird aus der Datei entfernt. Der bisherige Text bleibt in der Zeitleiste erhalten.", k->titel),
      {{n::RueckfrageSchliessen{}, "Abbrechen", false}, {n::KapitelLoeschen{}, "Löschen", true}}};
  return {};
}

// The chapter as it stands, typed words included, is written to its file first; the next write
// keeps that file as a version, so the timeline holds what the question promises.
Aufgabe arm(Anwendung& a, n::KapitelLoeschen) {
  editor_zurueckschreiben(a);
  kern::Buch& buch = a.band.offenes_buch;
  const std::string id = a.navigation.aktuelles_kapitel;
  const std::vector<std::string> vorher = kapitel_der_reihe_nach(buch);
  const auto stelle = std::find(vorher.begin(), vorher.end(), id);
  const std::size_t alte_stelle = stelle == vorher.end() ? 0 : static_cast<std::size_t>(stelle - vorher.begin());
  const std::optional<std::string> teil = kern::teil_von_kapitel(buch, id);
  if (const kern::Teil* t = teil ? kern::teil_finden(buch, *teil) : nullptr)
    if (auto gesichert = teil_vorher_sichern(a, *t); !gesichert) {
      a.status = fmt::format("Kapitel ließ sich nicht löschen: {}", gesichert.error());
      return {};
    }
  auto kapitel = kern::kapitel_herausnehmen(buch, id);
  if (!kapitel) {
    a.status = kapitel.error();
    return {};
  }
  if (teil) a.band.geaenderte_teile.insert(*teil);
  a.band.metadaten_geaendert = true;
  // The next automatic write keeps the file's old text, with the deleted chapter, as a snapshot.
  a.band.schnappschuss_erzwingen = true;
  a.band.letzte_aenderung = Uhr::now();
  a.status = fmt::format("„{}“ gelöscht (ungespeichert, siehe Zeitleiste)", kapitel->titel);
  // The editor holds the deleted chapter's text, which lives on in the file written above.
  a.navigation.aktuelles_kapitel.clear();
  a.navigation.editor_geaendert = false;
  kennungen_nachfuehren(a);
  const std::vector<std::string> nachher = kapitel_der_reihe_nach(buch);
  buch_zaehlen(a);
  if (!nachher.empty()) kapitel_wechseln(a, nachher[std::min(alte_stelle, nachher.size() - 1)]);
  return {};
}

Aufgabe arm(Anwendung& a, n::KapitelVerschieben m) {
  editor_zurueckschreiben(a);
  kern::Buch& buch = a.band.offenes_buch;
  const std::string id = a.navigation.aktuelles_kapitel;
  const kern::Kapitel* k = kern::kapitel_finden(buch, id);
  if (!k) return Aufgabe::unveraendert();
  if (!kern::hat_kapitelueberschrift(*k)) {
    a.status = "Dieses Kapitel ist eine ganze Datei und lässt sich nicht verschieben.";
    return {};
  }
  const std::optional<std::string> alt = kern::teil_von_kapitel(buch, id);
  if (auto erfolg = kern::kapitel_verschieben(buch, id, m.richtung); !erfolg) {
    a.status = erfolg.error();
    return {};
  }
  const std::optional<std::string> neu = kern::teil_von_kapitel(buch, id);
  if (alt != neu) a.band.schnappschuss_erzwingen = true;
  if (alt) a.band.geaenderte_teile.insert(*alt);
  if (neu) {
    a.navigation.aktueller_teil = *neu;
    a.band.geaenderte_teile.insert(*neu);
  }
  a.band.letzte_aenderung = Uhr::now();
  kennungen_nachfuehren(a);
  return {};
}

Aufgabe arm(Anwendung& a, n::TeilVerschieben m) {
  editor_zurueckschreiben(a);
  kern::teil_verschieben(a.band.offenes_buch, a.navigation.aktueller_teil, m.richtung);
  a.band.struktur_geaendert = true;
  a.band.letzte_aenderung = Uhr::now();
  kennungen_nachfuehren(a);
  return {};
}

Aufgabe arm(Anwendung& a, n::TeilEntfernenFragen) {
  const kern::Teil* teil = kern::teil_finden(a.band.offenes_buch, a.navigation.aktueller_teil);
  if (!teil) return Aufgabe::unveraendert();
  a.bedienung.befehlspalette.reset();
  a.dialoge.rueckfrage = Rueckfrage{
      "Teil entfernen?",
      fmt::format("„{}“ wird aus dem Buch genommen. Die Datei {} wandert in .zandorel/papierkorb/ und lässt sich "
                  "von dort zurückholen.",
                  teil->titel, teil->datei),
      {{n::RueckfrageSchliessen{}, "Abbrechen", false}, {n::TeilEntfernen{}, "Entfernen", true}}};
  return {};
}

Aufgabe arm(Anwendung& a, n::TeilEntfernen) {
  editor_zurueckschreiben(a);
  kern::Buch& buch = a.band.offenes_buch;
  const std::string id = a.navigation.aktueller_teil;
  const kern::Teil* teil = kern::teil_finden(buch, id);
  if (!teil) return Aufgabe::unveraendert();
  auto erfolg = teil_vorher_sichern(a, *teil);
  if (erfolg) erfolg = kern::teil_entfernen(buch, id);
  if (!erfolg) {
    a.status = fmt::format("Teil ließ sich nicht entfernen: {}", erfolg.error());
    return {};
  }
  a.band.geaenderte_teile.erase(id);
  a.band.struktur_geaendert = true;
  a.band.metadaten_geaendert = true;
  a.band.letzte_aenderung = Uhr::now();
  kennungen_nachfuehren(a);
  Auswahl erste = erste_auswahl(buch.teile);
  a.navigation.aktueller_teil = std::move(erste.teil);
  a.navigation.aktuelles_kapitel = std::move(erste.kapitel);
  a.navigation.editor_geaendert = false;
  kapitel_oeffnen(a, erste.text);
  buch_zaehlen(a);
  // The demo book has no folder and so no bin.
  a.status = buch.ordner ? "Teil entfernt (Datei im Papierkorb)" : "Teil entfernt";
  return {};
}

Aufgabe bereich_aktualisieren(Anwendung& a, Strukturnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Strukturnachricht>();

}  // namespace app

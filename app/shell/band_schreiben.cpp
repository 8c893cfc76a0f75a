#include "app/shell/band_schreiben.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "app/shell/editor.hpp"
#include "app/shell/kapitelkennungen.hpp"
#include "app/shell/plattenstand.hpp"
#include "app/shell/uhrzeit.hpp"
#include "kern/io/datei.hpp"
#include "kern/speicher/kapitelmeta.hpp"
#include "kern/speicher/reihenfolge.hpp"
#include "kern/speicher/sichern.hpp"

namespace app {

namespace {

void marken_loeschen(Anwendung& a) {
  a.band.geaenderte_teile.clear();
  a.band.struktur_geaendert = false;
  a.band.metadaten_geaendert = false;
  a.band.schnappschuss_erzwingen = false;
  a.navigation.editor_geaendert = false;
}

// The parts written, each with the number of the backup that kept its old text (0: none).
std::vector<std::pair<std::string, std::uint32_t>> teile_schreiben(Anwendung& a, const std::vector<std::string>& ids,
                                                                   std::chrono::seconds intervall, bool manuell,
                                                                   std::vector<std::string>& fehler) {
  if (manuell) {
    auto gesichert = kern::teile_sichern(a.band.offenes_buch, ids);
    if (!gesichert) {
      fehler.push_back(gesichert.error());
      return {};
    }
    std::uint32_t hoechste = 0;
    for (const auto& [id, nummer] : *gesichert) hoechste = std::max(hoechste, nummer);
    if (hoechste != 0) a.band.alter_stand_gesichert = hoechste;
    return std::move(*gesichert);
  }
  auto geschrieben = kern::teile_autospeichern(a.band.offenes_buch, ids, intervall);
  if (!geschrieben) {
    fehler.push_back(geschrieben.error());
    return {};
  }
  std::vector<std::pair<std::string, std::uint32_t>> teile;
  for (std::string& id : *geschrieben) teile.emplace_back(std::move(id), 0);
  return teile;
}

std::string aussen_geaendert_text(const kern::Teil& teil, std::string_view sicherung) {
  return fmt::format("{} war außerhalb geändert: die fremde Fassung liegt als Sicherung {} in der Zeitleiste", teil.datei,
                     sicherung);
}

// A part file changed outside since the workbench last read or wrote it is kept as a numbered
// backup before it is written over. The manual save keeps every old file so anyway; the
// autosave keeps a snapshot only once in a while, so there the backup is made first, and a file
// whose backup fails is not written. The result: the part files written; a line for each
// outside version kept goes to the messages.
std::size_t teile_mit_fremden_fassungen_schreiben(Anwendung& a, std::vector<std::string> ids,
                                                  std::chrono::seconds intervall, bool manuell,
                                                  std::vector<std::string>& meldungen, std::vector<std::string>& fehler) {
  const kern::Buch& buch = a.band.offenes_buch;
  const std::vector<std::string> fremd = aussen_geaendert(a, ids);
  if (!manuell)
    for (const std::string& id : fremd) {
      auto sicherung = kern::fassung_sichern(buch, id);
      if (!sicherung) {
        fehler.push_back(fmt::format("{}: {}", kern::teil_finden(buch, id)->datei, sicherung.error()));
        std::erase(ids, id);
        continue;
      }
      meldungen.push_back(aussen_geaendert_text(*kern::teil_finden(buch, id), *sicherung));
    }
  const auto geschrieben = teile_schreiben(a, ids, intervall, manuell, fehler);
  if (manuell)
    for (const auto& [id, nummer] : geschrieben)
      if (std::ranges::find(fremd, id) != fremd.end()) {
        const kern::Teil& teil = *kern::teil_finden(buch, id);
        meldungen.push_back(aussen_geaendert_text(teil, kern::sicherungsname(teil, nummer)));
      }
  plattenstaende_merken(a, ids);
  return geschrieben.size();
}

// The bytes of the file, or none when there is no file to read.
std::optional<std::string> inhalt(const std::filesystem::path& datei) {
  auto text = kern::datei_lesen(datei);
  return text ? std::optional(std::move(*text)) : std::nullopt;
}

// Runs the save of one file; true when it changed the file's bytes on disk. A save that wrote
// the same bytes again, or left the file alone, changed nothing the status may report.
template <class Speichern>
bool umgeschrieben(const std::filesystem::path& datei, std::string_view name, std::vector<std::string>& fehler,
                   Speichern speichern) {
  const auto vorher = inhalt(datei);
  if (auto r = speichern(); !r) {
    fehler.push_back(fmt::format("{}: {}", name, r.error()));
    return false;
  }
  return inhalt(datei) != vorher;
}

}  // namespace

std::expected<Geschrieben, std::string> band_schreiben(Anwendung& a, std::chrono::seconds intervall, bool manuell) {
  editor_zurueckschreiben(a);
  a.band.alter_stand_gesichert.reset();
  if (!a.band.band_ordner) {
    marken_loeschen(a);
    return Geschrieben{};
  }
  // What is written is what the next load reads: the window takes that cut first, so the chapter
  // data go to the file under the ids that load gives.
  const std::set<std::string> geaendert = a.band.geaenderte_teile;
  kennungen_nachfuehren(a, &geaendert);
  if (a.band.schnappschuss_erzwingen) intervall = std::chrono::seconds(0);
  const std::vector<std::string> ids(geaendert.begin(), geaendert.end());
  std::vector<std::string> fehler;
  Geschrieben g;
  g.teile = teile_mit_fremden_fassungen_schreiben(a, ids, intervall, manuell, g.aussen_geaendert, fehler);
  // Each file on its own: one that cannot be written keeps none of the others from the disk.
  if (a.band.struktur_geaendert)
    g.reihenfolge = umgeschrieben(*a.band.band_ordner / kern::reihenfolge_datei, "reihenfolge.txt", fehler,
                                  [&] { return kern::reihenfolge_speichern(a.band.offenes_buch); });
  if (a.band.metadaten_geaendert)
    g.kapiteldaten = umgeschrieben(kern::kapitel_json(*a.band.band_ordner), "kapitel.json", fehler,
                                   [&] { return kern::kapitelmeta_speichern(a.band.offenes_buch); });
  (void)kern::buchfuehrung_speichern(a.navigation.schreibbuchfuehrung, a.band.band_ordner);
  if (!fehler.empty()) return std::unexpected(fmt::format("{}", fmt::join(fehler, "; ")));
  marken_loeschen(a);
  return g;
}

std::string mit_aussen_meldung(std::string meldung, const Geschrieben& g) {
  return g.aussen_geaendert.empty() ? std::move(meldung) : fmt::format("{}", fmt::join(g.aussen_geaendert, " · "));
}

std::string speichern_meldung(const Anwendung& a, const std::expected<Geschrieben, std::string>& ergebnis) {
  if (!ergebnis) return fmt::format("Speichern fehlgeschlagen: {}", ergebnis.error());
  // The order file and the chapter data count as written files too when their bytes changed.
  const std::size_t n = ergebnis->teile + (ergebnis->reihenfolge ? 1 : 0) + (ergebnis->kapiteldaten ? 1 : 0);
  if (n == 0)
    return a.band.band_ordner ? "Keine Änderungen – alles ist schon gespeichert"
                              : "Demo-Buch: wird nicht auf die Platte geschrieben";
  return mit_aussen_meldung(fmt::format("Gespeichert um {} ({} Datei{}){}", uhrzeit_jetzt(), n, n == 1 ? "" : "en",
                                        a.band.alter_stand_gesichert ? alter_stand_text : ""),
                            *ergebnis);
}

}  // namespace app

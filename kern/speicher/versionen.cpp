/*
 * Lists the stored versions of a part from its backup folder and its snapshot folder, and keeps
 * the index.json that holds names and backup times by file name. Listing collects the files of
 * both folders, works out a time for each and merges them, newest first. A missing index counts as
 * empty, but an unreadable one is a case of its own: listing goes on without its entries, while
 * the functions that change an entry leave the file alone. Saving replaces the whole index, so a
 * change has to load it, alter the entry and write everything back.
 */
#include "kern/speicher/versionen.hpp"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/io/json.hpp"
#include "kern/io/ordner.hpp"
#include "kern/speicher/ablage.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view index_datei = "index.json";

// Tolerant on purpose of single bad entries: a missing or non-object member gives an empty map,
// and values that are not strings are skipped, so one of them does not make the rest of the index
// unreadable.
std::map<std::string, std::string> textkarte(const Json& objekt, std::string_view schluessel) {
  std::map<std::string, std::string> karte;
  const auto it = objekt.find(schluessel);
  if (it == objekt.end() || !it->is_object()) return karte;
  for (const auto& [name, wert] : it->items())
    if (wert.is_string()) karte[name] = wert.get<std::string>();
  return karte;
}

Json karte_als_json(const std::map<std::string, std::string>& karte) {
  Json objekt = Json::object();
  for (const auto& [name, wert] : karte) json_anfuegen(objekt, name, wert);
  return objekt;
}

// File names that are not UTF-8 have no entries in index.json and no number.
std::string gueltiger_name(std::string name) { return ist_gueltiges_utf8(name) ? std::move(name) : std::string(); }

std::string dateiname(const fs::path& pfad) { return gueltiger_name(pfad.filename().string()); }

// Regular files (links by their target) whose extension is exactly ".md" (a bare ".md" has none).
std::vector<Ordnerdatei> md_dateien(const fs::path& ordner) {
  std::vector<Ordnerdatei> dateien = ordnerdateien(ordner);
  std::erase_if(dateien, [](const Ordnerdatei& d) { return d.name.size() <= 3 || !d.name.ends_with(".md"); });
  return dateien;
}

// The number after the last dash, as in "teil-3-12.md", which gives 12; without a dash the whole
// name has to be the number. 0 stands for no number: an empty rest, trailing characters as in
// "12b", and a value too large for 32 bits all end there.
std::uint32_t listennummer(const std::string& datei_name) {
  const std::string name = gueltiger_name(datei_name);
  std::string_view rest = name;
  while (rest.ends_with(".md")) rest.remove_suffix(3);
  const std::size_t strich = rest.rfind('-');
  if (strich != std::string_view::npos) rest.remove_prefix(strich + 1);
  std::uint32_t wert = 0;
  const auto [ende, fehler] = std::from_chars(rest.data(), rest.data() + rest.size(), wert);
  if (fehler != std::errc() || ende != rest.data() + rest.size() || rest.empty()) return 0;
  return wert;
}

std::vector<GelisteterStand> sicherungen(const Buch& buch, const Teil& teil) {
  const fs::path ordner = sicherungsordner(buch, teil);
  const Index index = index_laden(ordner);
  std::vector<std::pair<std::uint32_t, Ordnerdatei>> dateien;
  for (Ordnerdatei& datei : md_dateien(ordner)) dateien.emplace_back(listennummer(datei.name), std::move(datei));
  // The binary search in `zeit_der_nummer` needs this order. Being stable, the sort keeps files
  // with the same number in folder order, and the search finds the first of them.
  std::ranges::stable_sort(dateien, {}, &std::pair<std::uint32_t, Ordnerdatei>::first);
  // A backup without a recorded time shows when the backup before it was written.
  const auto zeit_der_nummer = [&dateien](std::uint32_t gesucht) -> std::optional<Zeitpunkt> {
    const auto von = std::ranges::lower_bound(dateien, gesucht, {}, &std::pair<std::uint32_t, Ordnerdatei>::first);
    if (von == dateien.end() || von->first != gesucht) return std::nullopt;
    return von->second.zeit;
  };
  std::vector<GelisteterStand> staende;
  for (auto& [nummer, datei] : dateien) {
    const std::string schluessel = gueltiger_name(datei.name);
    std::optional<Zeitpunkt> zeit;
    if (auto eintrag = index.zeiten.find(schluessel); eintrag != index.zeiten.end()) zeit = rfc3339_lesen(eintrag->second);
    // The recorded time wins, then the file time of the number before, then the file's own. With
    // files 1, 2 and 4 and no entries, 2 shows the time of 1, but 4 shows its own, since there is
    // no 3.
    if (!zeit && nummer >= 1) zeit = zeit_der_nummer(nummer - 1);
    Stand stand{.pfad = ordner / datei.name, .zeit = zeit.value_or(datei.zeit), .name = std::nullopt, .groesse = datei.groesse,
                .nummer = nummer, .wortzahl = std::nullopt};
    if (auto name = index.namen.find(schluessel); name != index.namen.end()) stand.name = name->second;
    // Keeps the file's own time beside the shown one, as the two can differ.
    staende.push_back(GelisteterStand{std::move(stand), datei.zeit});
  }
  return staende;
}

// The time comes from the first 15 bytes of the name if they can be read as a time stamp, else
// from the file. The UTF-8 check covers just this prefix, so a multi-byte character cut at byte 15
// also leads to the file time.
Zeitpunkt snapshotzeit(const Ordnerdatei& datei) {
  const std::string& name = datei.name;
  if (name.size() >= 15 && ist_gueltiges_utf8(std::string_view(name).substr(0, 15)))
    if (auto zeit = zeitstempel_lesen(std::string_view(name).substr(0, 15))) return *zeit;
  return datei.zeit;
}

std::vector<GelisteterStand> snapshots(const Buch& buch, const Teil& teil) {
  std::vector<GelisteterStand> staende;
  const fs::path ordner = snapshotordner(buch, teil);
  for (const Ordnerdatei& datei : md_dateien(ordner)) {
    const Zeitpunkt zeit = snapshotzeit(datei);
    staende.push_back(GelisteterStand{Stand{.pfad = ordner / datei.name, .zeit = zeit, .name = std::nullopt, .groesse = datei.groesse,
                                         .ist_snapshot = true, .wortzahl = std::nullopt},
                               datei.zeit});
  }
  return staende;
}

}  // namespace

// An empty result means that the index is there but cannot be used, which callers must keep apart
// from an empty index: writing over the former would lose its entries.
std::optional<Index> index_lesen(const fs::path& ordner) {
  const fs::path datei = ordner / index_datei;
  std::error_code ec;
  // `symlink_status` does not follow links, so a link whose target is gone is not taken for a
  // missing index, which would count as empty and could be written over.
  if (fs::symlink_status(datei, ec).type() == fs::file_type::not_found) return Index{};
  const auto text = datei_lesen(datei);
  if (!text) return std::nullopt;
  const auto json = json_streng_lesen(*text);
  if (!json || !json->is_object()) return std::nullopt;
  return Index{.namen = textkarte(*json, "namen"), .zeiten = textkarte(*json, "zeiten")};
}

// For reading only. An index loaded this way must not be saved back, because an unreadable file
// looks empty here.
Index index_laden(const fs::path& ordner) { return index_lesen(ordner).value_or(Index{}); }

namespace {

// Copies an unreadable index to a free name before it is replaced. If the copy fails, the error
// stops the save and the old file stays in place.
std::expected<void, std::string> unlesbaren_index_sichern(const fs::path& ordner) {
  if (index_lesen(ordner)) return {};
  const fs::path datei = ordner / index_datei;
  std::error_code ec;
  fs::copy_file(datei, freier_kopiepfad(ordner, std::chrono::system_clock::now(), index_datei), ec);
  if (ec)
    return std::unexpected(fmt::format("Die unlesbare Datei {} ließ sich nicht sichern: {}", datei.string(), systemfehler_text(ec)));
  return {};
}

}  // namespace

// Writes the whole file from the two maps, so whatever `index` does not hold is gone afterwards.
std::expected<void, std::string> index_speichern(const fs::path& ordner, const Index& index) {
  if (auto gesichert = unlesbaren_index_sichern(ordner); !gesichert) return gesichert;
  Json objekt = Json::object();
  objekt["namen"] = karte_als_json(index.namen);
  objekt["zeiten"] = karte_als_json(index.zeiten);
  return atomar_schreiben(ordner / index_datei, json_schreiben(objekt));
}

// Reports no failure: when the time cannot be stored, the listing still finds a time through the
// files. An entry already there under the same name is replaced.
void sicherungszeit_eintragen(const fs::path& ordner, std::string_view datei_name, Zeitpunkt zeit) {
  // An index that would not read stays as it is: rewritten, it would lose the names that keep
  // their versions from the clean-up, and the time falls back to the files' own.
  std::optional<Index> index = index_lesen(ordner);
  if (!index) return;
  index->zeiten[std::string(datei_name)] = rfc3339_schreiben(zeit);
  (void)index_speichern(ordner, *index);
}

std::vector<GelisteterStand> gelistete_staende(const Buch& buch, const Teil& teil) {
  if (!buch.ordner) return {};
  std::vector<GelisteterStand> staende = sicherungen(buch, teil);
  for (GelisteterStand& g : snapshots(buch, teil)) staende.push_back(std::move(g));
  // Newest first; at the same time the higher number comes first. If that is equal too, the stable
  // sort leaves backups ahead of snapshots, as they were added in that order.
  std::ranges::stable_sort(staende, [](const GelisteterStand& a, const GelisteterStand& b) {
    if (a.stand.zeit != b.stand.zeit) return a.stand.zeit > b.stand.zeit;
    return a.stand.nummer > b.stand.nummer;
  });
  return staende;
}

std::vector<Stand> staende_eines_teils(const Buch& buch, const Teil& teil) {
  std::vector<Stand> staende;
  for (GelisteterStand& g : gelistete_staende(buch, teil)) staende.push_back(std::move(g.stand));
  return staende;
}

// Counts the ".md" files of both folders, so index.json does not add to the sum. An empty
// `ohne_teil` leaves no part out.
Belegung staende_belegung(const Buch& buch, std::string_view ohne_teil) {
  Belegung belegung;
  if (!buch.ordner) return belegung;
  for (const Teil& teil : buch.teile)
    if (ohne_teil.empty() || teil.id != ohne_teil)
      for (const fs::path& ordner : {sicherungsordner(buch, teil), snapshotordner(buch, teil)})
      for (const Ordnerdatei& datei : md_dateien(ordner)) {
        ++belegung.anzahl;
        belegung.bytes += datei.groesse;
      }
  return belegung;
}

std::expected<void, std::string> stand_benennen(const fs::path& pfad, std::string_view name) {
  // A bare file name has no folder whose index could be changed; the call then ends without an
  // error and stores nothing.
  if (!pfad.has_parent_path()) return {};
  const fs::path ordner = pfad.parent_path();
  const std::string schluessel = dateiname(pfad);
  // Rewritten, an index that would not read would lose the names that keep their versions from
  // the clean-up.
  std::optional<Index> gelesen = index_lesen(ordner);
  if (!gelesen)
    return std::unexpected(fmt::format("Die Versionsliste {} ist nicht lesbar; der Name wird erst gespeichert, wenn sie "
                                       "wieder lesbar ist oder entfernt wurde.",
                                       (ordner / index_datei).string()));
  Index& index = *gelesen;
  const std::string_view getrimmt = trimmen(name);
  // A name of nothing but white space removes the entry, which is how a version loses its name.
  if (getrimmt.empty()) {
    index.namen.erase(schluessel);
  } else {
    // Counts characters but cuts at bytes, so that no multi-byte character is split. With a limit
    // of 3, "äöüx" moves `ende` to 2, 4 and 6 and keeps "äöü".
    std::size_t ende = 0;
    for (std::size_t zeichen = 0; ende < getrimmt.size() && zeichen < standname_hoechstens; ++zeichen)
      ende += zeichen_lesen(getrimmt, ende).laenge;
    index.namen[schluessel] = std::string(getrimmt.substr(0, ende));
  }
  return index_speichern(ordner, index);
}

}  // namespace kern

#include "kern/speicher/versionen.hpp"

#include <algorithm>
#include <charconv>

#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/json.hpp"
#include "kern/markdown/format.hpp"
#include "kern/speicher/ablage.hpp"
#include "kern/speicher/teildatei.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view index_datei = "index.json";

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
  for (const auto& [name, wert] : karte) objekt[name] = wert;
  return objekt;
}

std::string dateiname(const fs::path& pfad) {
  std::string name = pfad.filename().string();
  return ist_gueltiges_utf8(name) ? name : std::string();
}

std::optional<Zeitpunkt> aenderungszeit(const fs::path& pfad) {
  std::error_code ec;
  const fs::file_time_type zeit = fs::last_write_time(pfad, ec);
  if (ec) return std::nullopt;
  return aus_dateizeit(zeit);
}

std::uint64_t groesse_von(const fs::path& pfad) {
  std::error_code ec;
  const std::uintmax_t groesse = fs::file_size(pfad, ec);
  return ec ? 0 : groesse;
}

// Regular files (links by their target) ending exactly in ".md".
std::vector<fs::path> md_dateien(const fs::path& ordner) {
  std::vector<fs::path> dateien;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    if (ist_datei(*it) && it->path().extension() == ".md") dateien.push_back(it->path());
  }
  return dateien;
}

std::uint32_t listennummer(const fs::path& pfad) {
  const std::string name = dateiname(pfad);
  std::string_view rest = name;
  while (rest.ends_with(".md")) rest.remove_suffix(3);
  const std::size_t strich = rest.rfind('-');
  if (strich != std::string_view::npos) rest.remove_prefix(strich + 1);
  std::uint32_t wert = 0;
  const auto [ende, fehler] = std::from_chars(rest.data(), rest.data() + rest.size(), wert);
  if (fehler != std::errc() || ende != rest.data() + rest.size() || rest.empty()) return 0;
  return wert;
}

std::vector<Stand> sicherungen(const Buch& buch, const Teil& teil) {
  const fs::path ordner = sicherungsordner(*buch.ordner, teil.datei);
  const Index index = index_laden(ordner);
  std::vector<std::pair<std::uint32_t, fs::path>> dateien;
  for (fs::path& pfad : md_dateien(ordner)) dateien.emplace_back(listennummer(pfad), std::move(pfad));
  std::ranges::stable_sort(dateien, {}, &std::pair<std::uint32_t, fs::path>::first);
  // A backup without a recorded time shows when the backup before it was written. Only such a
  // backup asks its predecessor's file time: a listing of indexed backups looks at each file once.
  const auto zeit_der_nummer = [&dateien](std::uint32_t gesucht) -> std::optional<Zeitpunkt> {
    const auto von = std::ranges::lower_bound(dateien, gesucht, {}, &std::pair<std::uint32_t, fs::path>::first);
    for (auto it = von; it != dateien.end() && it->first == gesucht; ++it)
      if (auto zeit = aenderungszeit(it->second)) return zeit;
    return std::nullopt;
  };
  std::vector<Stand> staende;
  for (const auto& [nummer, pfad] : dateien) {
    const std::string schluessel = dateiname(pfad);
    std::optional<Zeitpunkt> zeit;
    if (auto eintrag = index.zeiten.find(schluessel); eintrag != index.zeiten.end()) zeit = rfc3339_lesen(eintrag->second);
    if (!zeit && nummer >= 1) zeit = zeit_der_nummer(nummer - 1);
    if (!zeit) zeit = aenderungszeit(pfad);
    if (!zeit) continue;
    Stand stand{.pfad = pfad, .zeit = *zeit, .groesse = groesse_von(pfad), .nummer = nummer};
    if (auto name = index.namen.find(schluessel); name != index.namen.end()) stand.name = name->second;
    staende.push_back(std::move(stand));
  }
  return staende;
}

std::optional<Zeitpunkt> snapshotzeit(const fs::path& pfad) {
  const std::string name = pfad.filename().string();
  if (name.size() >= 15 && ist_gueltiges_utf8(std::string_view(name).substr(0, 15)))
    if (auto zeit = zeitstempel_lesen(std::string_view(name).substr(0, 15))) return zeit;
  return aenderungszeit(pfad);
}

std::vector<Stand> snapshots(const Buch& buch, const Teil& teil) {
  std::vector<Stand> staende;
  for (fs::path& pfad : md_dateien(snapshotordner(*buch.ordner, teil.datei))) {
    const std::optional<Zeitpunkt> zeit = snapshotzeit(pfad);
    if (!zeit) continue;
    const std::uint64_t groesse = groesse_von(pfad);
    staende.push_back(Stand{.pfad = std::move(pfad), .zeit = *zeit, .groesse = groesse, .ist_snapshot = true});
  }
  return staende;
}

// The running number the loader gave the part's first chapter: chapters are counted book-wide,
// so a version read with the same start gets the ids the loaded part had.
std::size_t erste_kapitelnummer(const Buch& buch, const Teil* teil) {
  std::size_t nummer = 1;
  for (const Teil& t : buch.teile) {
    if (&t == teil) return nummer;
    nummer += t.kapitel.size();
  }
  return 1;
}

}  // namespace

Index index_laden(const fs::path& ordner) {
  const auto text = datei_lesen(ordner / index_datei);
  if (!text) return {};
  const auto json = json_streng_lesen(*text);
  if (!json || !json->is_object()) return {};
  return Index{.namen = textkarte(*json, "namen"), .zeiten = textkarte(*json, "zeiten")};
}

std::expected<void, std::string> index_speichern(const fs::path& ordner, const Index& index) {
  Json objekt = Json::object();
  objekt["namen"] = karte_als_json(index.namen);
  objekt["zeiten"] = karte_als_json(index.zeiten);
  return atomar_schreiben(ordner / index_datei, json_schreiben(objekt));
}

void sicherungszeit_eintragen(const fs::path& ordner, std::string_view datei_name, Zeitpunkt zeit) {
  Index index = index_laden(ordner);
  index.zeiten[std::string(datei_name)] = rfc3339_schreiben(zeit);
  (void)index_speichern(ordner, index);
}

std::vector<Stand> staende_eines_teils(const Buch& buch, const Teil& teil) {
  if (!buch.ordner) return {};
  std::vector<Stand> staende = sicherungen(buch, teil);
  for (Stand& stand : snapshots(buch, teil)) staende.push_back(std::move(stand));
  std::ranges::stable_sort(staende, [](const Stand& a, const Stand& b) {
    if (a.zeit != b.zeit) return a.zeit > b.zeit;
    return a.nummer > b.nummer;
  });
  return staende;
}

Belegung staende_belegung(const Buch& buch) {
  Belegung belegung;
  if (!buch.ordner) return belegung;
  for (const Teil& teil : buch.teile)
    for (const fs::path& ordner : {sicherungsordner(*buch.ordner, teil.datei), snapshotordner(*buch.ordner, teil.datei)})
      for (const fs::path& pfad : md_dateien(ordner)) {
        ++belegung.anzahl;
        belegung.bytes += groesse_von(pfad);
      }
  return belegung;
}

std::expected<void, std::string> stand_benennen(const fs::path& pfad, std::string_view name) {
  if (!pfad.has_parent_path()) return {};
  const fs::path ordner = pfad.parent_path();
  const std::string schluessel = dateiname(pfad);
  Index index = index_laden(ordner);
  const std::string_view getrimmt = trimmen(name);
  if (getrimmt.empty()) {
    index.namen.erase(schluessel);
  } else {
    std::size_t ende = 0;
    for (std::size_t zeichen = 0; ende < getrimmt.size() && zeichen < standname_hoechstens; ++zeichen)
      ende += zeichen_lesen(getrimmt, ende).laenge;
    index.namen[schluessel] = std::string(getrimmt.substr(0, ende));
  }
  return index_speichern(ordner, index);
}

std::vector<Stand> staende_eines_kapitels(const Buch& buch, std::string_view kapitel_id) {
  for (const Teil& teil : buch.teile) {
    if (std::ranges::none_of(teil.kapitel, [&](const Kapitel& k) { return k.id == kapitel_id; })) continue;
    std::vector<Stand> staende = staende_eines_teils(buch, teil);
    for (Stand& stand : staende)
      if (auto text = stand_kapiteltext(buch, stand.pfad, kapitel_id)) stand.wortzahl = woerter_zaehlen(*text);
    return staende;
  }
  return {};
}

std::optional<std::string> stand_kapiteltext(const Buch& buch, const fs::path& pfad, std::string_view kapitel_id) {
  const auto text = textdatei_lesen(pfad);
  if (!text) return std::nullopt;
  const Teil* heimat = nullptr;
  std::optional<std::string> titel;
  for (const Teil& teil : buch.teile) {
    const auto kapitel = std::ranges::find(teil.kapitel, kapitel_id, &Kapitel::id);
    if (kapitel == teil.kapitel.end()) continue;
    heimat = &teil;
    titel = kapitel->titel;
    break;
  }
  const bool typst = heimat && ist_typst(heimat->datei);
  std::size_t nummer = erste_kapitelnummer(buch, heimat);
  const Teil gelesen = teil_datei_lesen("snapshot", typst ? "snapshot.typ" : "snapshot.md", *text, nummer);
  for (const Kapitel& kapitel : gelesen.kapitel)
    if (kapitel.id == kapitel_id) return kapitel.text;
  if (titel)
    for (const Kapitel& kapitel : gelesen.kapitel)
      if (kapitel.titel == *titel) return kapitel.text;
  return std::nullopt;
}

}  // namespace kern

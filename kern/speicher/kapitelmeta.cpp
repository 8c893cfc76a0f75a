/*
 * Reads and writes a JSON table of word target, state and notes by chapter id, and hands its
 * entries to the chapters of a loaded book. Loading works in passes, from the same id over the
 * declared id to the title, and each pass deals only with what the earlier ones left. Entries
 * still without a chapter go into the book's list of waiting data, which saving writes back under
 * suffixed keys. Saving collects the chapters first and the waiting data second, copies away a
 * file that does not parse, and replaces the file last.
 */
#include "kern/speicher/kapitelmeta.hpp"

#include <chrono>
#include <set>

#include <fmt/format.h>

#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/io/json.hpp"
#include "kern/speicher/ablage.hpp"
#include "kern/speicher/teildatei.hpp"

namespace kern {

namespace fs = std::filesystem;

fs::path kapitel_json(const fs::path& ordner) { return projektordner(ordner) / "kapitel.json"; }

namespace {

std::optional<std::uint64_t> wortziel_lesen(const Json& wert) {
  // Asked first, because an unsigned number above the signed 64-bit range must not be read as a
  // signed one. A negative number (-5) or a fraction (3.0) gives none, and with it the whole table
  // is refused.
  if (wert.is_number_unsigned()) return wert.get<std::uint64_t>();
  if (wert.is_number_integer() && wert.get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(wert.get<std::int64_t>());
  return std::nullopt;
}

std::optional<KapitelStatus> status_lesen(const Json& wert) {
  if (!wert.is_string()) return std::nullopt;
  return status_aus_name(wert.get_ref<const std::string&>());
}

// A missing key reads as empty text, but a key that is there with another type, null included, is
// an error.
std::optional<std::string> text_lesen(const Json* wert) {
  if (!wert) return std::string();
  if (!wert->is_string()) return std::nullopt;
  return wert->get<std::string>();
}

std::optional<KapitelMeta> meta_aus_werten(const Json* wortziel, const Json* status, const Json* notizen) {
  // Word target and state are required; notes may be missing and then keep their default.
  if (!wortziel || !status) return std::nullopt;
  KapitelMeta meta;
  const auto ziel = wortziel_lesen(*wortziel);
  const auto stand = status_lesen(*status);
  if (!ziel || !stand) return std::nullopt;
  meta.wortziel = *ziel;
  meta.status = *stand;
  if (notizen) {
    if (!notizen->is_string()) return std::nullopt;
    meta.notizen = notizen->get<std::string>();
  }
  return meta;
}

// An object with the three keys and the chapter's title and part file (others skipped), or an
// array of the three values in that order.
std::optional<Kapiteleintrag> eintrag_lesen(const std::string& id, const Json& wert) {
  // The array form carries neither title nor part file. Such an entry can find its chapter by id
  // alone, since the title pass of kapitelmeta_laden skips empty titles.
  if (wert.is_array()) {
    if (wert.size() < 2 || wert.size() > 3) return std::nullopt;
    auto meta = meta_aus_werten(&wert[0], &wert[1], wert.size() == 3 ? &wert[2] : nullptr);
    if (!meta) return std::nullopt;
    return Kapiteleintrag{id, {}, {}, std::move(*meta)};
  }
  if (!wert.is_object()) return std::nullopt;
  auto feld = [&](const char* name) -> const Json* {
    auto it = wert.find(name);
    return it == wert.end() ? nullptr : &*it;
  };
  auto meta = meta_aus_werten(feld("wortziel"), feld("status"), feld("notizen"));
  auto titel = text_lesen(feld("titel"));
  auto datei = text_lesen(feld("datei"));
  if (!meta || !titel || !datei) return std::nullopt;
  return Kapiteleintrag{id, std::move(*titel), std::move(*datei), std::move(*meta)};
}

std::optional<KapitelMetaTabelle> kapitel_json_lesen(const fs::path& pfad) {
  // A missing, an unreadable and an invalid file all give none. A caller that must tell them
  // apart, as unlesbare_sichern does, has to ask for the file itself.
  const auto text = textdatei_lesen(pfad);
  return text ? kapitelmeta_aus_json(*text) : std::nullopt;
}

}  // namespace

std::optional<KapitelMetaTabelle> kapitelmeta_aus_json(std::string_view text) {
  const auto json = json_streng_lesen(text);
  if (!json || !json->is_object()) return std::nullopt;
  KapitelMetaTabelle tabelle;
  for (const auto& [id, wert] : json->items()) {
    auto eintrag = eintrag_lesen(id, wert);
    if (!eintrag) return std::nullopt;
    tabelle.emplace(id, std::move(*eintrag));
  }
  return tabelle;
}

std::string kapitelmeta_als_json(const KapitelMetaTabelle& tabelle) {
  Json json = Json::object();
  for (const auto& [id, e] : tabelle) {
    Json eintrag = Json::object();
    eintrag["wortziel"] = e.meta.wortziel;
    eintrag["status"] = std::string(status_name(e.meta.status));
    eintrag["notizen"] = e.meta.notizen;
    eintrag["titel"] = e.titel;
    eintrag["datei"] = e.datei;
    json_anfuegen(json, id, std::move(eintrag));
  }
  return json_schreiben(json);
}

namespace {

// The one chapter of the entry's part with the entry's title that has no entry of its own.
Kapitel* einziger_namensvetter(Buch& buch, const Kapiteleintrag& e, const std::set<const Kapitel*>& versorgt) {
  Kapitel* fund = nullptr;
  for (Teil& teil : buch.teile) {
    if (teil.datei != e.datei) continue;
    for (Kapitel& k : teil.kapitel) {
      if (k.titel != e.titel || versorgt.contains(&k)) continue;
      // A second match makes the title ambiguous, so nobody gets the data and they go on waiting.
      // Chapters that have data do not count: of two chapters "Einleitung" in the part, one with
      // its own entry, the other is still a single match.
      if (fund) return nullptr;
      fund = &k;
    }
  }
  return fund;
}

// Data waiting for their chapter are kept under "id~1", "id~2", …: under the bare id, a chapter
// that the next load numbers so would take them, whichever it is.
std::string wartender_schluessel(const KapitelMetaTabelle& tabelle, const std::string& id) {
  // The table must already hold the chapters and the waiting entries added so far, or a key could
  // be given twice. With "kapitel-3~1" taken, the next is "kapitel-3~2".
  for (std::size_t n = 1;; ++n)
    if (std::string schluessel = fmt::format("{}~{}", id, n); !tabelle.contains(schluessel)) return schluessel;
}

// The chapter id of a key "id~n" that waiting data are kept under; none for another key.
std::optional<std::string> wartende_kennung(std::string_view schluessel) {
  // The last tilde counts, so "a~1~2" belongs to "a~1". "a~", "~1" and "a~b" are not waiting keys.
  const std::size_t tilde = schluessel.rfind('~');
  if (tilde == std::string_view::npos || tilde == 0 || tilde + 1 == schluessel.size()) return std::nullopt;
  for (const char c : schluessel.substr(tilde + 1))
    if (c < '0' || c > '9') return std::nullopt;
  return std::string(schluessel.substr(0, tilde));
}

// The one chapter without data of its own whose heading declares the id.
Kapitel* erklaert_als(Buch& buch, const std::string& id, const std::set<const Kapitel*>& versorgt) {
  for (Teil& teil : buch.teile)
    for (Kapitel& k : teil.kapitel)
      if (k.id == id && !versorgt.contains(&k) && erklaerte_kennung(k) == id) return &k;
  return nullptr;
}

}  // namespace

void kapitelmeta_laden(Buch& buch) {
  if (!buch.ordner) return;
  const auto tabelle = kapitel_json_lesen(kapitel_json(*buch.ordner));
  if (!tabelle) return;
  // Chapters that have their data, and below the keys already used up. The pointers hold because
  // no pass adds, removes or moves a chapter.
  std::set<const Kapitel*> versorgt;
  std::set<std::string> beansprucht;
  for (auto& teil : buch.teile)
    for (auto& kapitel : teil.kapitel) {
      const auto it = tabelle->find(kapitel.id);
      if (it == tabelle->end()) continue;
      meta_anwenden(kapitel, it->second.meta);
      versorgt.insert(&kapitel);
      beansprucht.insert(it->first);
    }
  for (const auto& [schluessel, eintrag] : *tabelle) {
    const auto id = wartende_kennung(schluessel);
    if (!id) continue;
    if (Kapitel* k = erklaert_als(buch, *id, versorgt)) {
      meta_anwenden(*k, eintrag.meta);
      versorgt.insert(k);
      beansprucht.insert(schluessel);
    }
  }
  // Runs in key order, so of two entries with the same title and part file the first by key takes
  // a single matching chapter and the second waits.
  for (const auto& [id, eintrag] : *tabelle) {
    if (beansprucht.contains(id) || eintrag.titel.empty()) continue;
    if (Kapitel* k = einziger_namensvetter(buch, eintrag, versorgt)) {
      meta_anwenden(*k, eintrag.meta);
      versorgt.insert(k);
      beansprucht.insert(id);
    }
  }
  for (const auto& [schluessel, eintrag] : *tabelle) {
    // An entry holding just the defaults is dropped here, and the next save no longer writes it.
    if (beansprucht.contains(schluessel) || eintrag.meta == KapitelMeta{}) continue;
    Kapiteleintrag wartend = eintrag;
    // The suffix comes off so that it does not grow with each load and save: "kapitel-3~1" waits
    // as "kapitel-3" and is saved as "kapitel-3~1" again, not as "kapitel-3~1~1".
    wartend.id = wartende_kennung(schluessel).value_or(schluessel);
    // Appends without clearing the list first, so loading expects a book that has not been through
    // here before.
    buch.verwaiste_kapiteldaten.push_back(std::move(wartend));
  }
}

namespace {

// Keeps a file that would not read as a copy before it is replaced.
std::expected<void, std::string> unlesbare_sichern(const fs::path& ordner) {
  const fs::path datei = kapitel_json(ordner);
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link counts as present. Its copy then
  // fails, which stops the save instead of replacing the link.
  if (!fs::exists(fs::symlink_status(datei, ec)) || kapitel_json_lesen(datei)) return {};
  const fs::path kopien = projektordner(ordner) / "snapshots" / "kapitel";
  fs::create_directories(kopien, ec);
  if (ec) return std::unexpected(systemfehler_text(ec));
  const fs::path kopie = freier_kopiepfad(kopien, std::chrono::system_clock::now(), "kapitel.json");
  fs::copy_file(datei, kopie, ec);
  if (ec) return std::unexpected(fmt::format("Die unlesbare Datei {} ließ sich nicht sichern: {}", datei.string(), systemfehler_text(ec)));
  return {};
}

}  // namespace

std::expected<void, std::string> kapitelmeta_speichern(const Buch& buch) {
  if (!buch.ordner) return std::unexpected(std::string("Das Demo-Buch hat keinen Ordner."));
  KapitelMetaTabelle tabelle;
  for (const auto& teil : buch.teile)
    for (const auto& kapitel : teil.kapitel)
      tabelle[kapitel.id] = Kapiteleintrag{kapitel.id, kapitel.titel, teil.datei, kapitel_meta(kapitel)};
  // Added after the chapters, since the search for a free key must see every key in use.
  for (const Kapiteleintrag& e : buch.verwaiste_kapiteldaten) tabelle.emplace(wartender_schluessel(tabelle, e.id), e);
  std::error_code ec;
  fs::create_directories(projektordner(*buch.ordner), ec);
  if (ec) return std::unexpected(systemfehler_text(ec));
  if (auto gesichert = unlesbare_sichern(*buch.ordner); !gesichert) return gesichert;
  std::string text;
  // An exception of the JSON library, such as strict output raises for text that is not UTF-8,
  // becomes an error text while the file on disk is still untouched.
  try {
    text = kapitelmeta_als_json(tabelle);
  } catch (const Json::exception& e) {
    return std::unexpected(fmt::format("Die Kapiteldaten ließen sich nicht schreiben: {}", e.what()));
  }
  return atomar_schreiben(kapitel_json(*buch.ordner), text);
}

}  // namespace kern

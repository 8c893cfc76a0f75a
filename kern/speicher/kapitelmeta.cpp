#include "kern/speicher/kapitelmeta.hpp"

#include <chrono>

#include <fmt/format.h>

#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/io/json.hpp"
#include "kern/speicher/ablage.hpp"

namespace kern {

namespace fs = std::filesystem;

fs::path kapitel_json(const fs::path& ordner) { return projektordner(ordner) / "kapitel.json"; }

namespace {

std::optional<std::uint64_t> wortziel_lesen(const Json& wert) {
  if (wert.is_number_unsigned()) return wert.get<std::uint64_t>();
  if (wert.is_number_integer() && wert.get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(wert.get<std::int64_t>());
  return std::nullopt;
}

std::optional<KapitelStatus> status_lesen(const Json& wert) {
  if (!wert.is_string()) return std::nullopt;
  return status_aus_name(wert.get_ref<const std::string&>());
}

std::optional<KapitelMeta> meta_aus_werten(const Json* wortziel, const Json* status, const Json* notizen) {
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

// An object with the three keys (others skipped), or an array of the values in that order.
std::optional<KapitelMeta> meta_lesen(const Json& wert) {
  if (wert.is_array()) {
    if (wert.size() < 2 || wert.size() > 3) return std::nullopt;
    return meta_aus_werten(&wert[0], &wert[1], wert.size() == 3 ? &wert[2] : nullptr);
  }
  if (!wert.is_object()) return std::nullopt;
  auto feld = [&](const char* name) -> const Json* {
    auto it = wert.find(name);
    return it == wert.end() ? nullptr : &*it;
  };
  return meta_aus_werten(feld("wortziel"), feld("status"), feld("notizen"));
}

std::optional<KapitelMetaTabelle> kapitel_json_lesen(const fs::path& pfad) {
  const auto text = textdatei_lesen(pfad);
  return text ? kapitelmeta_aus_json(*text) : std::nullopt;
}

}  // namespace

std::optional<KapitelMetaTabelle> kapitelmeta_aus_json(std::string_view text) {
  const auto json = json_streng_lesen(text);
  if (!json || !json->is_object()) return std::nullopt;
  KapitelMetaTabelle tabelle;
  for (const auto& [id, wert] : json->items()) {
    auto meta = meta_lesen(wert);
    if (!meta) return std::nullopt;
    tabelle.emplace(id, std::move(*meta));
  }
  return tabelle;
}

std::string kapitelmeta_als_json(const KapitelMetaTabelle& tabelle) {
  Json json = Json::object();
  for (const auto& [id, meta] : tabelle) {
    Json eintrag = Json::object();
    eintrag["wortziel"] = meta.wortziel;
    eintrag["status"] = std::string(status_name(meta.status));
    eintrag["notizen"] = meta.notizen;
    json_anfuegen(json, id, std::move(eintrag));
  }
  return json_schreiben(json);
}

void kapitelmeta_laden(Buch& buch) {
  if (!buch.ordner) return;
  const auto tabelle = kapitel_json_lesen(kapitel_json(*buch.ordner));
  if (!tabelle) return;
  for (auto& teil : buch.teile)
    for (auto& kapitel : teil.kapitel) {
      const auto it = tabelle->find(kapitel.id);
      if (it == tabelle->end()) continue;
      kapitel.wortziel = it->second.wortziel;
      kapitel.status = it->second.status;
      kapitel.notizen = it->second.notizen;
    }
}

namespace {

// Keeps a file that would not read as a copy before it is replaced.
std::expected<void, std::string> unlesbare_sichern(const fs::path& ordner) {
  const fs::path datei = kapitel_json(ordner);
  std::error_code ec;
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
      tabelle[kapitel.id] = KapitelMeta{kapitel.wortziel, kapitel.status, kapitel.notizen};
  std::error_code ec;
  fs::create_directories(projektordner(*buch.ordner), ec);
  if (ec) return std::unexpected(systemfehler_text(ec));
  if (auto gesichert = unlesbare_sichern(*buch.ordner); !gesichert) return gesichert;
  std::string text;
  try {
    text = kapitelmeta_als_json(tabelle);
  } catch (const Json::exception& e) {
    return std::unexpected(fmt::format("Die Kapiteldaten ließen sich nicht schreiben: {}", e.what()));
  }
  return atomar_schreiben(kapitel_json(*buch.ordner), text);
}

}  // namespace kern

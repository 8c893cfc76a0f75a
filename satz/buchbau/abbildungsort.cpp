#include "satz/buchbau/abbildungsort.hpp"

#include <algorithm>

#include "kern/io/datei.hpp"

namespace satz {

namespace fs = std::filesystem;

namespace {

fs::path verbinden(const fs::path& ordner, const std::string& bezug) {
  std::string o = ordner.string();
  if (!o.empty() && !o.ends_with('/')) o += '/';
  return fs::path(o + bezug);
}

bool geht_hinauf(const std::string& bezug) {
  return std::ranges::any_of(fs::path(bezug), [](const fs::path& teil) { return teil == ".."; });
}

bool liegt_in(const fs::path& datei, const fs::path& ordner) {
  std::error_code fehler;
  fs::path o = fs::canonical(ordner, fehler);
  if (fehler) return false;
  auto [ende_o, ende_d] = std::ranges::mismatch(o, datei);
  return ende_o == o.end();
}

}  // namespace

Abbildungsort datei_einordnen(const fs::path& datei, const fs::path& erster_ordner, const fs::path& zweiter_ordner) {
  if (!kern::ist_datei(datei)) return {Bildlage::Fehlt, {}};
  std::error_code fehler;
  fs::path echt = fs::canonical(datei, fehler);
  if (fehler || !(liegt_in(echt, erster_ordner) || liegt_in(echt, zweiter_ordner))) return {Bildlage::Aussen, {}};
  return {Bildlage::Gefunden, datei};
}

Abbildungsort abbildung_finden(const std::string& bezug, const fs::path& erster_ordner, const fs::path& zweiter_ordner) {
  if (bezug.starts_with('/') || geht_hinauf(bezug)) return {Bildlage::Aussen, {}};
  for (const fs::path& ordner : {erster_ordner, zweiter_ordner}) {
    Abbildungsort ort = datei_einordnen(verbinden(ordner, bezug), erster_ordner, zweiter_ordner);
    if (ort.lage != Bildlage::Fehlt) return ort;
  }
  return {Bildlage::Fehlt, {}};
}

}  // namespace satz

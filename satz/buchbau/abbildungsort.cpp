#include "satz/buchbau/abbildungsort.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>

#include "kern/io/datei.hpp"

namespace satz {

namespace fs = std::filesystem;

namespace {

fs::path verbinden(const fs::path& ordner, const std::string& bezug) {
  std::string o = ordner.string();
  if (!o.empty() && !o.ends_with('/')) o += '/';
  return fs::path(o + bezug);
}

// A reference the engine and the e-book take under its own name: relative, every part a name.
bool schlichter_bezug(std::string_view bezug) {
  if (bezug.empty() || bezug.starts_with('/') || bezug.ends_with('/') || bezug.find('\\') != std::string_view::npos)
    return false;
  for (std::size_t anfang = 0; anfang <= bezug.size();) {
    std::size_t ende = std::min(bezug.find('/', anfang), bezug.size());
    std::string_view teil = bezug.substr(anfang, ende - anfang);
    if (teil.empty() || teil == "." || teil == "..") return false;
    anfang = ende + 1;
  }
  return true;
}

// FNV-1a: the same reference gets the same name in every build.
std::uint64_t streuwert(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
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
  if (bezug.starts_with('/')) return datei_einordnen(fs::path(bezug).lexically_normal(), erster_ordner, zweiter_ordner);
  for (const fs::path& ordner : {erster_ordner, zweiter_ordner}) {
    Abbildungsort ort =
        datei_einordnen(verbinden(ordner, bezug).lexically_normal(), erster_ordner, zweiter_ordner);
    if (ort.lage != Bildlage::Fehlt) return ort;
  }
  return {Bildlage::Fehlt, {}};
}

std::string abbildung_schluessel(const std::string& bezug) {
  if (schlichter_bezug(bezug)) return bezug;
  const std::string name = fs::path(bezug).filename().string();
  const std::size_t punkt = name.rfind('.');
  const std::string endung = punkt == std::string::npos || punkt == 0 ? std::string() : name.substr(punkt);
  return fmt::format("abbildung-{:016x}{}", streuwert(bezug), endung);
}

}  // namespace satz

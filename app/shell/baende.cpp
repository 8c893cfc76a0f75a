/*
 * Finds the volumes of a series by scanning one folder level. baende_auflisten keeps the entries
 * that pass ist_bandordner, which in turn asks ist_buchprojekt, then sorts them by
 * ordnungs_schluessel and builds their display names. A folder that cannot be opened counts as no
 * project or yields an empty list.
 */
#include "app/shell/baende.hpp"

#include <algorithm>
#include <limits>
#include <system_error>

#include "kern/io/datei.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

}  // namespace

bool ist_buchprojekt(const fs::path& ordner) {
  std::error_code f;
  fs::directory_iterator it(ordner, f);
  if (f) return false;
  for (; it != fs::directory_iterator(); it.increment(f)) {
    if (f) return false;
    const fs::path& p = it->path();
    const std::string name = p.filename().string();
    if (name == "reihenfolge.txt" && kern::ist_datei(p)) return true;
    const auto punkt = name.rfind('.');
    // Skips names without a dot and those whose only dot leads, such as ".md". The ending is
    // compared case-sensitively, so "a.MD" does not count.
    if (punkt == std::string::npos || punkt == 0) continue;
    const std::string endung = name.substr(punkt + 1);
    if ((endung == "md" || endung == "typ") && kern::ist_datei(p)) return true;
  }
  return false;
}

bool ist_bandordner(const fs::path& pfad) {
  std::error_code f;
  if (!fs::is_directory(pfad, f)) return false;
  return kern::klein(ordnername(pfad)).starts_with("band") && ist_buchprojekt(pfad);
}

// Digits are pulled out of the name and joined into one number: "Band_10" gives {"band_", 10} and
// sorts after "Band_2" with {"band_", 2}.
std::pair<std::string, std::uint32_t> ordnungs_schluessel(const std::string& name) {
  std::string text;
  std::uint64_t zahl = 0;
  bool zu_gross = false;
  for (char c : name) {
    if (c >= '0' && c <= '9') {
      zahl = zahl * 10 + static_cast<std::uint64_t>(c - '0');
      // Resetting keeps the 64-bit value from overflowing on long digit runs; the flag makes the
      // result 0 whatever digits follow.
      if (zahl > std::numeric_limits<std::uint32_t>::max()) zu_gross = true, zahl = 0;
    } else {
      text += c;
    }
  }
  return {kern::klein(text), zu_gross ? 0 : static_cast<std::uint32_t>(zahl)};
}

std::string ordnername(const fs::path& pfad) {
  const fs::path letzter = pfad.filename();
  // A path ending in a slash has an empty last part; the full path then serves as the name.
  if (letzter.empty() || letzter == "." || letzter == "..") return pfad.string();
  return letzter.string();
}

std::vector<BandEintrag> baende_auflisten(const fs::path& ordner) {
  std::vector<fs::path> gefunden;
  std::error_code f;
  fs::directory_iterator it(ordner, f);
  if (f) return {};
  for (; it != fs::directory_iterator(); it.increment(f)) {
    if (f) return {};
    if (ist_bandordner(it->path())) gefunden.push_back(it->path());
  }
  // Stable, so equal keys such as those of "Band_1" and "Band_01" keep the order in which the
  // directory listed them.
  std::stable_sort(gefunden.begin(), gefunden.end(), [](const fs::path& a, const fs::path& b) {
    return ordnungs_schluessel(ordnername(a)) < ordnungs_schluessel(ordnername(b));
  });
  std::vector<BandEintrag> baende;
  const std::string reihe = ordnername(ordner);
  for (auto& p : gefunden) {
    std::string band = ordnername(p);
    // Only the display name loses its underscores; the path in the entry stays as found.
    std::replace(band.begin(), band.end(), '_', ' ');
    baende.push_back({reihe + " · " + band, std::move(p)});
  }
  return baende;
}

std::optional<std::pair<std::string, fs::path>> bandeintraege_mit_ordner(const BandEintrag& band) {
  if (!band.ordner) return std::nullopt;
  return std::pair{band.name, *band.ordner};
}

}  // namespace app

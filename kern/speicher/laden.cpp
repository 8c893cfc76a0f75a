/*
 * Builds a book from a folder: it takes the names from the order file or, without one, from the
 * folder, filters them, and reads each remaining file as a part. One running chapter number passes
 * through the parts in book order. The stored chapter data and book data are applied last, as they
 * need the finished parts and the folder.
 */
#include "kern/speicher/laden.hpp"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "kern/io/datei.hpp"
#include "kern/speicher/kapitelmeta.hpp"
#include "kern/speicher/metadaten.hpp"
#include "kern/speicher/reihenfolge.hpp"
#include "kern/speicher/teildatei.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

std::unexpected<std::string> lesefehler(const fs::path& pfad, const std::string& fehler) {
  return std::unexpected(fmt::format("{}: {}", pfad.string(), fehler));
}

std::expected<std::vector<std::string>, std::string> namensliste(const fs::path& ordner) {
  const fs::path reihenfolge = ordner / reihenfolge_datei;
  if (ist_datei(reihenfolge)) {
    const auto text = textdatei_lesen(reihenfolge);
    // An order file that is there but cannot be read ends the load; the folder listing does not
    // step in for it.
    if (!text) return lesefehler(reihenfolge, text.error());
    return reihenfolge_namen(*text);
  }
  return namen_ohne_reihenfolge(ordner);
}

// Whether the name stays inside the volume folder, also through linked folders on its way; a
// shared book must not make a save write elsewhere.
bool bleibt_im_band(const fs::path& band_echt, const fs::path& ordner, const std::string& name) {
  const fs::path relativ = fs::path(name).lexically_normal();
  if (relativ.is_absolute() || relativ.has_root_name() || relativ.has_root_directory()) return false;
  if (relativ.empty() || *relativ.begin() == "..") return false;
  std::error_code ec;
  const fs::path eltern = fs::weakly_canonical((ordner / relativ).parent_path(), ec);
  if (ec) return false;
  // Compared folder by folder, not as text: "/b/band2" begins with the characters of "/b/band" but
  // does not lie in it.
  const auto [ende_band, ende_eltern] = std::mismatch(band_echt.begin(), band_echt.end(), eltern.begin(), eltern.end());
  return ende_band == band_echt.end();
}

}  // namespace

std::expected<Buch, std::string> buch_laden(const fs::path& ordner) {
  std::error_code ec;
  if (!fs::is_directory(ordner, ec)) return std::unexpected(fmt::format("Verzeichnis existiert nicht: {}", ordner.string()));
  const auto namen = namensliste(ordner);
  if (!namen) return std::unexpected(namen.error());
  if (namen->empty())
    return std::unexpected(fmt::format("Keine Markdown- oder Typst-Dateien in {} gefunden", ordner.string()));

  const fs::path band_echt = fs::weakly_canonical(ordner, ec);
  std::set<fs::path> geladen;
  Buch buch;
  std::size_t kapitelnummer = 1;
  // Counts places in the list, skipped names included: when the second of three files is missing,
  // the parts are "teil-1" and "teil-3".
  for (std::size_t n = 1; n <= namen->size(); ++n) {
    const std::string& name = (*namen)[n - 1];
    // Confined first: a name from the order file may point anywhere, and even asking whether
    // a file outside is there would be looking at it.
    if (!bleibt_im_band(band_echt, ordner, name)) continue;
    const fs::path pfad = ordner / name;
    if (!ist_datei(pfad)) continue;
    // The normal form makes "a.md" and "./a.md" the same file.
    if (!geladen.insert(fs::path(name).lexically_normal()).second) continue;
    const auto text = textdatei_lesen(pfad);
    if (!text) return lesefehler(pfad, text.error());
    buch.teile.push_back(teil_datei_lesen(fmt::format("teil-{}", n), name, *text, kapitelnummer));
  }
  buch.metadaten = metadaten_vorgabe(ordner);
  // Must be set before the two calls below, which return at once for a book without a folder.
  buch.ordner = ordner;
  kapitelmeta_laden(buch);
  metadaten_laden(buch);
  return buch;
}

}  // namespace kern

/*
 * Gathers recent build products by walking the "out" folder recursively into one list shared by
 * every level. It is sorted only at the end, because directory iteration promises no order.
 * Failures never surface: a missing "out" gives an empty list, and an entry that cannot be
 * examined is left out.
 */
#include "app/bau/ausgabe.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 6> ENDUNGEN{".epub", ".html", ".pdf", ".jpg", ".png", ".txt"};

void sammeln(const fs::path& ordner, int tiefe, fs::file_time_type seit, std::vector<Ausgabedatei>& liste) {
  std::error_code fehler;
  fs::directory_iterator it(ordner, fehler);
  for (; !fehler && it != fs::directory_iterator(); it.increment(fehler)) {
    const fs::path& pfad = it->path();
    std::error_code ec;
    // "out" itself is depth 0, so folders at depth 3 are still read but theirs are not entered.
    // Linked folders are followed, and the limit also ends link loops.
    if (fs::is_directory(pfad, ec) && tiefe != 3) {
      sammeln(pfad, tiefe + 1, seit, liste);
      continue;
    }
    // Looks at the link itself, so a linked file is skipped.
    if (!fs::is_regular_file(fs::symlink_status(pfad, ec))) continue;
    const auto zeit = fs::last_write_time(pfad, ec);
    if (ec || zeit < seit) continue;
    const std::string endung = pfad.extension().string();
    // The comparison is exact: ".pdf" matches, ".PDF" does not.
    if (std::find(ENDUNGEN.begin(), ENDUNGEN.end(), endung) == ENDUNGEN.end()) continue;
    const auto groesse = fs::file_size(pfad, ec);
    if (!ec) liste.push_back({pfad, groesse});
  }
}

}  // namespace

std::vector<Ausgabedatei> ausgabe_dateien(const fs::path& ordner, fs::file_time_type seit) {
  std::vector<Ausgabedatei> liste;
  sammeln(ordner / "out", 0, seit, liste);
  std::stable_sort(liste.begin(), liste.end(), [](const Ausgabedatei& a, const Ausgabedatei& b) {
    if (a.pfad != b.pfad) return a.pfad < b.pfad;
    return a.groesse < b.groesse;
  });
  return liste;
}

}  // namespace app

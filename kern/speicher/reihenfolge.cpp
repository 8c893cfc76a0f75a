/*
 * Reads the part names of an order file and, for a folder without one, derives them from a fixed
 * default list or else a folder scan. The name check runs the same reader that later reads the
 * file, so both agree on what a line means.
 */
#include "kern/io/datei.hpp"
#include "kern/speicher/reihenfolge.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "kern/io/fehler.hpp"
#include "kern/markdown/code.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace fs = std::filesystem;

// Names keep file order and duplicates; whether a line lies in a code fence plays no part.
std::vector<std::string> reihenfolge_namen(std::string_view text) {
  std::vector<std::string> namen;
  for (const Textzeile& zeile : zeilen_codestatus(text)) {
    const std::string_view name = trimmen(zeile.text);
    if (!name.empty() && !name.starts_with('#')) namen.emplace_back(name);
  }
  return namen;
}

// The name must survive a round trip: "#a.md" reads back as no name, " a.md" as "a.md".
std::expected<void, std::string> reihenfolge_name_pruefen(std::string_view name) {
  if (ist_gueltiges_utf8(name) && reihenfolge_namen(std::string(name) + "\n") == std::vector<std::string>{std::string(name)})
    return {};
  return std::unexpected(fmt::format(
      "„{}“ kann nicht in {} stehen: ein Name, der mit „#“ oder Leerraum beginnt, mit Leerraum endet oder einen "
      "Zeilenumbruch enthält, liest sich dort anders. Bitte die Datei umbenennen.",
      utf8_bereinigen(name), reihenfolge_datei));
}

namespace {

std::vector<std::string> vorgabeliste() {
  std::vector<std::string> liste{"titelei", "vorwort"};
  for (int n = 1; n <= 12; ++n) liste.push_back(fmt::format("teil-{}", n));
  for (const char* name : {"anhaenge", "anhang-loesungen", "anmerkungen"}) liste.emplace_back(name);
  return liste;
}

}  // namespace

// List order decides, so teil-10 follows teil-9; where both endings exist, .md precedes .typ.
std::vector<std::string> vorgabe_namen(const fs::path& ordner) {
  std::vector<std::string> namen;
  for (const std::string& stamm : vorgabeliste())
    for (const char* endung : {".md", ".typ"})
      if (ist_datei(ordner / (stamm + endung))) namen.push_back(stamm + endung);
  return namen;
}

std::expected<std::vector<std::string>, std::string> ordner_durchsuchen(const fs::path& ordner) {
  std::vector<std::string> namen;
  std::error_code ec;
  fs::directory_iterator it(ordner, ec);
  for (const fs::directory_iterator ende; !ec && it != ende; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string endung = it->path().extension().string();
    if (endung != ".md" && endung != ".typ") continue;
    if (!ist_gueltiges_utf8(name) || name.starts_with('.') || name == "AGENTS.md") continue;
    std::error_code art_fehler;
    const bool regulaer = it->is_regular_file(art_fehler);
    // An entry that is gone by now, or a link without a target, is skipped; other errors fail the
    // scan.
    if (art_fehler && art_fehler != std::errc::no_such_file_or_directory) return std::unexpected(fmt::format("{}: {}", it->path().string(), systemfehler_text(art_fehler)));
    if (regulaer) namen.push_back(name);
  }
  // The loop also ends on an error, so a partial list must not pass as complete.
  if (ec) return std::unexpected(fmt::format("{}: {}", ordner.string(), systemfehler_text(ec)));
  // Directory order is unspecified. The sort is bytewise: "teil-10.md" comes before "teil-2.md".
  std::ranges::sort(namen);
  return namen;
}

// A single default file rules out the scan: beside vorwort.md, extra.md is not listed.
std::expected<std::vector<std::string>, std::string> namen_ohne_reihenfolge(const fs::path& ordner) {
  std::vector<std::string> namen = vorgabe_namen(ordner);
  if (!namen.empty()) return namen;
  return ordner_durchsuchen(ordner);
}

}  // namespace kern

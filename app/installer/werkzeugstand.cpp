/*
 * Probes the outside tools one after another and gathers the answers in one record. The probes do
 * not depend on each other: a missing Typst or Ghostscript leaves its field as it was and the rest
 * still run. Reading a version is kept apart from running the tool, so the two parsers work on
 * plain text.
 */
#include "app/installer/werkzeugstand.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/bau/ghostscript.hpp"
#include "kern/codepruefung/rust.hpp"
#include "kern/io/prozess.hpp"
#include "kern/skriptpruefung/skript.hpp"
#include "kern/text/unicode.hpp"
#include "satz/welt.hpp"
#include "satz/werkzeug.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// A blank setting means "java". Text with a slash is taken as a path without checking that it
// exists, so a wrong one only shows when java_pruefen tries to start it.
std::optional<fs::path> java_finden(std::string_view java) {
  java = kern::trimmen(java);
  if (java.empty()) java = "java";
  if (java.find('/') != std::string_view::npos) {
    if (!kern::ist_gueltiges_utf8(java)) return std::nullopt;
    return fs::path(std::string(java));
  }
  std::vector<fs::path> ordner = kern::suchpfad();
  if (const char* home = std::getenv("JAVA_HOME"); home && *home && kern::ist_gueltiges_utf8(home)) {
    // This folder comes after those of suchpfad in the search list.
    ordner.push_back(fs::path(home) / "bin");
  }
  return kern::programm_suchen(java, ordner);
}

}  // namespace

std::optional<std::string> java_pruefen(std::string_view programm, std::chrono::nanoseconds zeitlimit) {
  const auto java = java_finden(programm);
  if (!java) return std::nullopt;
  const auto lauf = kern::ausfuehren({.programm = *java, .argumente = {"-version"}}, zeitlimit);
  if (!lauf || lauf->zeitueberschreitung) return std::nullopt;
  // java -version normally writes to standard error; joining both outputs finds the version in
  // either. The exit status is not looked at.
  return java_version_lesen(kern::utf8_bereinigen(lauf->fehler) + kern::utf8_bereinigen(lauf->ausgabe));
}

std::optional<std::string> java_version_lesen(std::string_view ausgabe) {
  constexpr std::string_view MARKE = "version \"";
  const auto anfang = ausgabe.find(MARKE);
  if (anfang == std::string_view::npos) return std::nullopt;
  std::string_view rest = ausgabe.substr(anfang + MARKE.size());
  // Matters when the first version lacks its closing quote: the text is then cut before the second
  // marker instead of running into it. Without a second marker everything is kept.
  rest = rest.substr(0, rest.find(MARKE));
  return std::string(rest.substr(0, rest.find('"')));
}

std::string typst_version_lesen(std::string_view zeile) {
  // Removes the name as often as it is repeated: "typst typst 0.12" and "typst 0.12" both give
  // "0.12".
  while (true) {
    zeile = kern::links_trimmen(zeile);
    if (!zeile.starts_with("typst")) break;
    zeile.remove_prefix(5);
  }
  return std::string(kern::trimmen(zeile));
}

Werkzeugstand werkzeuge_pruefen(std::string_view java) {
  Werkzeugstand stand;
  stand.dart = kern::dart_version();
  stand.pandoc = satz::pandoc_version();
  stand.selbsttest = satz::satz_selbsttest();
  if (auto zeile = satz::werkzeug_ausfuehren("typst", {"--version"})) stand.typst = typst_version_lesen(*zeile);
  if (auto gs = ghostscript_finden()) stand.ghostscript = satz::werkzeug_ausfuehren(*gs, {"--version"});
  stand.rustc = kern::rustc_version();
  stand.java = java_pruefen(java);
  stand.shells = kern::shell_versionen();
  stand.geprueft = true;
  return stand;
}

Werkzeugstand werkzeugstand_abbilden(std::optional<Werkzeugstand> ergebnis) {
  // Without a result the caller gets a default record, in which werkzeuge_pruefen has not set
  // geprueft.
  return ergebnis ? std::move(*ergebnis) : Werkzeugstand{};
}

}  // namespace app

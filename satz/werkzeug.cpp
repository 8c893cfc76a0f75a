/*
 * Finds outside programs, runs them for a one-line answer and judges Pandoc's version by it.
 * pandoc_version runs what pandoc_finden names through werkzeug_ausfuehren, and pandoc_erlaubt
 * reads the first number of such a version with erste_zahl. A program that is absent, fails or
 * stays silent gives the same empty result, so callers cannot tell these apart.
 */
#include "satz/werkzeug.hpp"

#include <charconv>
#include <chrono>
#include <filesystem>

#include "kern/io/benutzerordner.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/prozess.hpp"
#include "kern/text/unicode.hpp"

namespace satz {

namespace fs = std::filesystem;

namespace {

// Returns a view into text. A line end of "\r\n" is taken off whole: "a\r\nb" gives "a".
std::string_view erste_zeile(std::string_view text) {
  const auto ende = text.find('\n');
  if (ende != std::string_view::npos) text = text.substr(0, ende);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<fs::path> werkzeug_pfad(const std::string& programm) {
  // A slash marks a path, which is returned without a look at whether it exists; a wrong one shows
  // only when it is run.
  if (programm.find('/') != std::string::npos) return fs::path(programm);
  return kern::programm_suchen(programm, kern::suchpfad());
}

std::optional<std::string> werkzeug_ausfuehren(const std::string& programm, const std::vector<std::string>& argumente,
                                               std::chrono::nanoseconds zeitlimit) {
  const auto pfad = werkzeug_pfad(programm);
  if (!pfad) return std::nullopt;
  kern::Befehl befehl{.programm = *pfad, .argumente = argumente};
  const auto lauf = kern::ausfuehren(befehl, zeitlimit);
  if (!lauf || !lauf->erfolg()) return std::nullopt;
  // The cleaned text needs a name of its own, since zeile points into it until the return copies
  // it.
  const std::string text = kern::utf8_bereinigen(lauf->ausgabe.empty() ? lauf->fehler : lauf->ausgabe);
  const std::string_view zeile = kern::trimmen(erste_zeile(text));
  if (zeile.empty()) return std::nullopt;
  return std::string(zeile);
}

std::string pandoc_finden() {
  const auto daten = kern::daten_ordner();
  if (!daten) return "pandoc";
  const fs::path pandoc = *daten / "pandoc/bin/pandoc";
  if (kern::ist_datei(pandoc)) return kern::utf8_bereinigen(pandoc.string());
  return "pandoc";
}

std::optional<std::string> pandoc_version() {
  auto zeile = werkzeug_ausfuehren(pandoc_finden(), {"--version"});
  if (!zeile) return std::nullopt;
  std::string_view rest = *zeile;
  // Repeats because the word may occur more than once: "pandoc pandoc 3.1" ends as "3.1". The 6 is
  // the length of "pandoc".
  while (true) {
    rest = kern::links_trimmen(rest);
    if (!rest.starts_with("pandoc")) break;
    rest.remove_prefix(6);
  }
  return std::string(kern::trimmen(rest));
}

bool pandoc_erlaubt(const std::optional<std::string>& version) {
  if (!version) return false;
  const auto hauptnummer = erste_zahl(*version);
  return hauptnummer && *hauptnummer >= 3;
}

std::optional<std::uint32_t> erste_zahl(std::string_view text) {
  const auto anfang = text.find_first_of("0123456789");
  if (anfang == std::string_view::npos) return std::nullopt;
  std::uint32_t zahl = 0;
  // Reading stops at the first character that is no digit, so "3.1" gives 3; 4294967296 is beyond
  // 32 bits and gives nothing.
  const auto [ende, fehler] = std::from_chars(text.data() + anfang, text.data() + text.size(), zahl);
  if (fehler != std::errc()) return std::nullopt;
  return zahl;
}

}  // namespace satz

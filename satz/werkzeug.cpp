#include "satz/werkzeug.hpp"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "kern/io/datei.hpp"
#include "kern/io/prozess.hpp"
#include "kern/text/unicode.hpp"

namespace satz {

namespace fs = std::filesystem;

namespace {

std::string_view erste_zeile(std::string_view text) {
  const auto ende = text.find('\n');
  if (ende != std::string_view::npos) text = text.substr(0, ende);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

std::optional<fs::path> programm_pfad(const std::string& programm) {
  if (programm.find('/') != std::string::npos) return fs::path(programm);
  return kern::programm_suchen(programm, kern::suchpfad());
}

}  // namespace

std::optional<std::string> werkzeug_ausfuehren(const std::string& programm, const std::vector<std::string>& argumente) {
  const auto pfad = programm_pfad(programm);
  if (!pfad) return std::nullopt;
  kern::Befehl befehl{.programm = *pfad, .argumente = argumente};
  const auto lauf = kern::ausfuehren(befehl, std::chrono::nanoseconds::max());
  if (!lauf || !lauf->erfolg()) return std::nullopt;
  const std::string text = kern::utf8_bereinigen(lauf->ausgabe.empty() ? lauf->fehler : lauf->ausgabe);
  const std::string_view zeile = kern::trimmen(erste_zeile(text));
  if (zeile.empty()) return std::nullopt;
  return std::string(zeile);
}

std::string pandoc_finden() {
  fs::path basis;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) basis = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) basis = fs::path(home) / ".local/share";
  if (!basis.empty()) {
    const fs::path pandoc = basis / "zandorel/pandoc/bin/pandoc";
    if (kern::ist_datei(pandoc)) return kern::utf8_bereinigen(pandoc.string());
  }
  return "pandoc";
}

std::optional<std::string> pandoc_version() {
  auto zeile = werkzeug_ausfuehren(pandoc_finden(), {"--version"});
  if (!zeile) return std::nullopt;
  std::string_view rest = *zeile;
  while (true) {
    rest = kern::links_trimmen(rest);
    if (!rest.starts_with("pandoc")) break;
    rest.remove_prefix(6);
  }
  return std::string(kern::trimmen(rest));
}

std::optional<std::uint32_t> erste_zahl(std::string_view text) {
  const auto anfang = text.find_first_of("0123456789");
  if (anfang == std::string_view::npos) return std::nullopt;
  std::uint32_t zahl = 0;
  const auto [ende, fehler] = std::from_chars(text.data() + anfang, text.data() + text.size(), zahl);
  if (fehler != std::errc()) return std::nullopt;
  return zahl;
}

}  // namespace satz

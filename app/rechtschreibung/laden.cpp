/*
 * Turns a language code into a dictionary name, walks an ordered list of folders and builds the
 * checker from the first one that holds both the .aff and the .dic file. Both files are read and
 * tested before Hunspell opens them again by path, so that a bad file is noticed while an error
 * can still be returned. A failed read or test comes back as a message in German.
 */
#include "app/rechtschreibung/laden.hpp"

#include <fmt/format.h>
#include <hunspell.hxx>

#include <charconv>
#include <cstdlib>
#include <optional>

#include "kern/io/datei.hpp"
#include "kern/io/benutzerordner.hpp"
#include "kern/text/unicode.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* feste_ordner[] = {
    "/usr/share/hunspell",
    "/usr/share/myspell",
    "/usr/share/myspell/dicts",
    "/usr/local/share/hunspell",
    "/Library/Spelling",
    "/app/share/hunspell",
    "/run/host/usr/share/hunspell",
    "/run/host/usr/share/myspell",
    "/opt/homebrew/share/hunspell",
    "C:\\Program Files\\LibreOffice\\share\\extensions\\dict-de",
};

// Without a readable /proc/self/exe, as on systems that have no /proc, the result is empty and the
// folder beside the program drops out of the search.
std::optional<fs::path> programmordner() {
  std::error_code fehler;
  fs::path programm = fs::read_symlink("/proc/self/exe", fehler);
  if (fehler || !programm.has_parent_path()) return std::nullopt;
  return programm.parent_path();
}

std::expected<std::string, std::string> text_lesen(const fs::path& pfad) {
  auto inhalt = kern::datei_lesen(pfad);
  if (!inhalt) return std::unexpected(fmt::format("{}: {}", pfad.string(), inhalt.error()));
  if (!kern::ist_gueltiges_utf8(*inhalt)) {
    return std::unexpected(fmt::format("{}: kein gültiger UTF-8-Text", pfad.string()));
  }
  return inhalt;
}

// Hunspell itself only warns on standard error and then works with an empty word list; what
// it needs first of all is the word count on the first line of the .dic file.
std::optional<std::string> dic_fehler(std::string_view dic) {
  if (dic.starts_with("\xEF\xBB\xBF")) dic.remove_prefix(3);
  std::string_view erste = dic.substr(0, dic.find('\n'));
  // A file with no line break and nothing but blanks counts as empty; a blank first line followed
  // by others falls through to the word-count error.
  if (kern::trimmen(erste).empty() && dic.find('\n') == std::string_view::npos) return "die .dic-Datei ist leer";
  erste = kern::trimmen(erste);
  long anzahl = 0;
  // from_chars reads the leading digits and ignores the rest, so "75000 x" passes with 75000,
  // while "abc", "0" and "-5" are refused.
  auto [ende, fehler] = std::from_chars(erste.data(), erste.data() + erste.size(), anzahl);
  if (fehler != std::errc() || anzahl <= 0 || ende == erste.data()) {
    return "Zeile 1 der .dic-Datei nennt keine gültige Wortanzahl";
  }
  return std::nullopt;
}

}  // namespace

std::string woerterbuch_sprachname(std::string_view sprache) {
  if (sprache == "auto") return "de_DE";
  std::string name(sprache);
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

// Folders are listed without testing that they exist; the loader tests the files in them.
std::vector<fs::path> woerterbuch_ordner_liste(std::string_view eigener_ordner) {
  std::vector<fs::path> ordner;
  std::string_view eigen = kern::trimmen(eigener_ordner);
  // A blank setting is left out, since an empty path would make the search look in the working
  // directory.
  if (!eigen.empty()) ordner.emplace_back(std::string(eigen));
  if (auto konfig = kern::konfig_ordner()) ordner.push_back(*konfig / "woerterbuecher");
  if (auto programm = programmordner()) ordner.push_back(*programm / "woerterbuecher");
  if (auto home = kern::umgebungsordner("HOME")) {
    ordner.push_back(*home / ".local/share/hunspell");
    ordner.push_back(*home / "Library/Spelling");
    ordner.push_back(*home / ".config/enchant");
  }
  for (const char* fest : feste_ordner) ordner.emplace_back(fest);
  return ordner;
}

std::expected<std::shared_ptr<Rechtschreibpruefer>, std::string> woerterbuch_laden(std::string_view sprache,
                                                                                   std::string_view eigener_ordner) {
  std::string name = woerterbuch_sprachname(sprache);
  for (const fs::path& ordner : woerterbuch_ordner_liste(eigener_ordner)) {
    fs::path aff = ordner / (name + ".aff");
    fs::path dic = ordner / (name + ".dic");
    // An incomplete pair sends the search on to the next folder, whereas a complete pair that
    // fails a test below ends it with an error.
    if (!kern::ist_datei(aff) || !kern::ist_datei(dic)) continue;
    auto aff_text = text_lesen(aff);
    if (!aff_text) return std::unexpected(aff_text.error());
    auto dic_text = text_lesen(dic);
    if (!dic_text) return std::unexpected(dic_text.error());
    if (auto fehler = dic_fehler(*dic_text)) {
      return std::unexpected(fmt::format("Wörterbuch {} nicht lesbar: {}", name, *fehler));
    }
    auto woerterbuch = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    return std::make_shared<Rechtschreibpruefer>(name, ordner, std::move(woerterbuch));
  }
  return std::unexpected(
      fmt::format("Kein Hunspell-Wörterbuch „{}“ gefunden (Pakete hunspell-de oder LibreOffice-Wörterbücher).", name));
}

}  // namespace app

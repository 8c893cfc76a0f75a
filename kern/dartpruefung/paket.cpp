/*
 * Reads the import lines of Dart code and prepares the package in which the listings are analysed.
 * The imports yield the wanted packages, pubspec_text turns them into a pubspec, and pub get
 * resolves it. If that fails, dart_paket_anlegen tries again with fewer dependencies, so one
 * unobtainable package does not stop the analysis of the other listings. Callers must go by the
 * returned set, not by the one they asked for.
 */
#include "kern/dartpruefung/paket.hpp"

#include <cerrno>
#include <cstdlib>
#include <fmt/format.h>
#include <sys/stat.h>

#include "kern/codepruefung/pruefordner.hpp"
#include "kern/dartpruefung/zeitlimit.hpp"
#include "kern/io/benutzerordner.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/text/unicode.hpp"
#include "kern/text/zeilen.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

// The names are pasted into the YAML of the pubspec, so characters with a meaning there, such as a
// colon or a space, must not get through.
bool gueltiger_paketname(std::string_view name) {
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Searches from the end, because command output often closes with blank lines; gives an empty
// string if no line has text.
std::string letzte_zeile_mit_text(std::string_view text) {
  const auto zeilen = zeilen_teilen(text);
  for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it)
    if (!trimmen(*it).empty()) return std::string(*it);
  return {};
}

}  // namespace

// Compares whole names: flutter_svg, for instance, is an ordinary package and has to be wanted
// like any other.
bool ist_flutter_paket(std::string_view name) {
  return name == "flutter" || name == "flutter_test" || name == "flutter_driver" || name == "flutter_web_plugins" ||
         name == "flutter_localizations";
}

// Looks at a single line: the keyword, a space and an opening quote must stand on it, otherwise
// there is no import. The address ends at the same kind of quote, and the package name at the
// first slash: import 'package:http/http.dart' as http; gives ImportPaket with http.
std::optional<ImportArt> dart_import_lesen(std::string_view zeile) {
  const std::string_view z = links_trimmen(zeile);
  if (z.size() <= 6 || !(z.starts_with("import ") || z.starts_with("export "))) return std::nullopt;
  const std::string_view rest = links_trimmen(z.substr(7));
  if (rest.empty() || (rest[0] != '\'' && rest[0] != '"')) return std::nullopt;
  std::string_view adresse = rest.substr(1);
  adresse = adresse.substr(0, adresse.find(rest[0]));
  if (adresse.starts_with("package:")) {
    const std::string_view name = adresse.substr(8);
    return ImportPaket{std::string(name.substr(0, name.find('/')))};
  }
  if (adresse.starts_with("dart:")) return ImportDart{};
  return ImportAndere{};
}

// Leaves out Flutter's own packages, which pubspec_text adds from the SDK, and the sample package
// itself, which cannot depend on itself.
Paketmenge gewuenschte_pakete(const std::vector<Codeblock>& bloecke) {
  Paketmenge menge;
  for (const Codeblock& b : bloecke)
    for (std::string_view zeile : zeilen_teilen(b.code)) {
      const auto art = dart_import_lesen(zeile);
      const auto* paket = art ? std::get_if<ImportPaket>(&*art) : nullptr;
      if (paket && !ist_flutter_paket(paket->name) && paket->name != "zandorel_beispiele" && gueltiger_paketname(paket->name))
        menge.insert(paket->name);
    }
  return menge;
}

// Pub keeps each hosted package in a folder of name and version, so http-1.2.0 gives http. A
// missing or unreadable cache sets ec, which ends the loop and leaves the set empty.
Paketmenge pakete_im_cache() {
  fs::path cache;
  if (auto pub = umgebungsordner("PUB_CACHE")) cache = *pub;
  else if (auto home = umgebungsordner("HOME")) cache = *home / ".pub-cache";
  else return {};
  Paketmenge menge;
  std::error_code ec;
  for (fs::directory_iterator it(cache / "hosted" / "pub.dev", ec), ende; !ec && it != ende; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const auto strich = name.rfind('-');
    if (ist_gueltiges_utf8(name) && strich != std::string::npos) menge.insert(name.substr(0, strich));
  }
  return menge;
}

// The set is sorted, so equal packages give equal text; dart_paket_anlegen relies on this when it
// compares the text with the file on disk.
std::string pubspec_text(const Paketmenge& pakete, bool mit_flutter) {
  std::string text = "name: zandorel_beispiele\npublish_to: none\nenvironment:\n  sdk: \">=3.0.0 <4.0.0\"\ndependencies:\n";
  if (mit_flutter) text += "  flutter:\n    sdk: flutter\n  flutter_test:\n    sdk: flutter\n";
  for (const std::string& p : pakete) text += fmt::format("  {}: any\n", p);
  return text;
}

std::expected<Paketmenge, std::string> dart_paket_anlegen(const DartSdk& sdk, const fs::path& ordner, const Paketmenge& gewuenscht) {
  std::error_code ec;
  fs::create_directories(ordner / "lib", ec);
  if (ec) return std::unexpected(systemfehler_text(ec));
  if (auto r = pruefdatei_schreiben(ordner / "analysis_options.yaml", "analyzer:\n  exclude: [build/**, .dart_tool/**]\n"); !r)
    return std::unexpected(r.error());

  Paketmenge im_cache;
  for (const std::string& p : pakete_im_cache())
    if (gewuenscht.contains(p)) im_cache.insert(p);
  // From most to least: everything wanted with network access, then only what is cached, then no
  // extra packages, the last two offline. A failed pub get leads to the next attempt, whereas a
  // file that cannot be written ends the function at once.
  const std::vector<std::pair<Paketmenge, bool>> versuche = {{gewuenscht, false}, {im_cache, true}, {{}, true}};

  std::string gemerkt;
  for (const auto& [menge, offline] : versuche) {
    const std::string text = pubspec_text(menge, sdk.flutter.has_value());
    auto alt = datei_lesen(ordner / "pubspec.yaml", 1u << 20);
    // pub get is skipped when the pubspec already has this text and the package_config.json that
    // pub writes is present, which spares repeated runs the wait.
    if (alt && *alt == text && ist_datei(ordner / ".dart_tool" / "package_config.json")) return menge;
    if (auto r = pruefdatei_schreiben(ordner / "pubspec.yaml", text); !r) return std::unexpected(r.error());
    // With Flutter, its own tool has to run pub get, as the pubspec then takes packages from the
    // Flutter SDK.
    Befehl pub{sdk.flutter.value_or(sdk.dart), {"pub", "get"}, ordner};
    if (offline) pub.argumente.push_back("--offline");
    auto lauf = befehl_mit_zeitlimit(pub, std::chrono::seconds(240));
    if (lauf && lauf->erfolg) return menge;
    // Overwritten by each failure, so the final message quotes the last attempt.
    gemerkt = lauf ? lauf->text : lauf.error();
  }
  return std::unexpected(fmt::format("pub get fehlgeschlagen: {}", letzte_zeile_mit_text(gemerkt)));
}

}  // namespace kern

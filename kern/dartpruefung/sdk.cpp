/*
 * Finds the Dart and Flutter programs and tells their versions. The search goes through one
 * ordered list of folders and prefers a Flutter installation, whose folder also has to hold dart,
 * over a Dart program on its own. The versions are read from files of the Flutter installation
 * where possible; dart is started only when those do not give its version.
 */
#include "kern/dartpruefung/sdk.hpp"

#include <vector>

#include "kern/io/benutzerordner.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/json.hpp"
#include "kern/io/prozess.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

// The order is the priority: FLUTTER_ROOT, then the search path, then usual places under the home
// folder and in the system. The folders need not exist, as they are only tested for the programs
// later.
std::vector<fs::path> kandidaten() {
  std::vector<fs::path> ordner;
  if (auto flutter = umgebungsordner("FLUTTER_ROOT")) ordner.push_back(*flutter / "bin");
  for (const fs::path& p : suchpfad()) ordner.push_back(p);
  if (auto home = umgebungsordner("HOME")) {
    for (const char* unter : {"flutter/bin", "Development/flutter/bin", "development/flutter/bin", "src/flutter/bin",
                              "snap/flutter/common/flutter/bin", "fvm/default/bin", ".local/bin"})
      ordner.push_back(*home / unter);
  }
  for (const char* fest : {"/opt/flutter/bin", "/usr/lib/flutter/bin", "/usr/local/flutter/bin", "/usr/lib/dart/bin"})
    ordner.emplace_back(fest);
  return ordner;
}

bool hat(const fs::path& ordner, const char* programm) { return ist_datei(ordner / programm); }

// Takes the first word after "version:", so "Dart SDK version: 3.4.0 (stable)" gives 3.4.0. No
// start, a timeout or text without that mark gives nullopt.
std::optional<std::string> abfrage_version(const fs::path& dart) {
  auto lauf = ausfuehren({dart, {"--version"}}, std::chrono::seconds(30));
  if (!lauf || lauf->zeitueberschreitung) return std::nullopt;
  // Both streams are searched, as the version may be printed on either.
  const std::string text = utf8_bereinigen(lauf->ausgabe) + utf8_bereinigen(lauf->fehler);
  const auto stelle = text.find("version:");
  if (stelle == std::string::npos) return std::nullopt;
  std::string_view rest = std::string_view(text).substr(stelle + 8);
  rest = rest.substr(0, rest.find("version:"));
  std::optional<std::string> erstes;
  woerter_durchlaufen(rest, [&](std::string_view w) {
    if (!erstes) erstes = std::string(w);
  });
  return erstes;
}

// Falls back to a plain word when the file is missing, is not valid JSON or lacks the version as a
// string: Flutter was found, only its version is unknown.
std::string flutter_text(const fs::path& cache) {
  auto text = datei_lesen(cache / "flutter.version.json", 1u << 20);
  if (!text) return "installiert";
  auto json = json_streng_lesen(*text);
  if (!json || !json->is_object()) return "installiert";
  auto it = json->find("frameworkVersion");
  if (it == json->end() || !it->is_string()) return "installiert";
  return it->get<std::string>();
}

}  // namespace

// The first loop runs over all folders before a lone dart is considered, so a Flutter further down
// the list still wins over a dart near the top.
std::optional<DartSdk> dart_sdk_finden() {
  const auto ordner = kandidaten();
  for (const fs::path& o : ordner) {
    if (!hat(o, "flutter")) continue;
    if (hat(o, "dart")) return DartSdk{o / "dart", o / "flutter"};
    // Only the first folder with flutter counts. If dart is not beside it, the search goes on for
    // dart alone and the result carries no Flutter.
    break;
  }
  for (const fs::path& o : ordner)
    if (hat(o, "dart")) return DartSdk{o / "dart", std::nullopt};
  return std::nullopt;
}

// Both fields stay empty without an SDK. With Flutter, the version of its bundled Dart comes from
// a file below bin/cache, which avoids starting a process; if that file is missing or blank, dart
// itself is asked and the Flutter version already found is kept.
DartVersion dart_version() {
  const auto sdk = dart_sdk_finden();
  if (!sdk) return {};
  DartVersion version;
  if (sdk->flutter) {
    const fs::path ordner = sdk->flutter->parent_path();
    if (ordner.empty()) {
      version.flutter = "installiert";
    } else {
      const fs::path cache = ordner / "cache";
      version.flutter = flutter_text(cache);
      if (auto datei = datei_lesen(cache / "dart-sdk" / "version", 1u << 20)) {
        const std::string_view v = trimmen(*datei);
        if (!v.empty()) {
          version.dart = std::string(v);
          return version;
        }
      }
    }
  }
  version.dart = abfrage_version(sdk->dart);
  return version;
}

}  // namespace kern

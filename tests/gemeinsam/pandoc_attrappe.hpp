#pragma once
// A stand-in for Pandoc 3 where the workbench looks for its own Pandoc (the data folder's
// zandorel/pandoc/bin/pandoc). Each run records its working folder, its arguments and its
// standard input in a folder of its own; then it prints the header it was given and recorded
// Typst output of Pandoc 3, or fails with five lines of error text, or hangs.
#include <filesystem>
#include <string>
#include <vector>

#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"

namespace testhilfe {

enum class PandocArt { Typst, Fehler, Haengen };

struct PandocLauf {
  std::string ordner;
  std::vector<std::string> argumente;
  std::string eingabe;
};

class PandocAttrappe {
 public:
  explicit PandocAttrappe(PandocArt art = PandocArt::Typst) {
    umgebung_.setzen("XDG_DATA_HOME", (basis_ / "daten").string());
    umgebung_.setzen("XDG_CACHE_HOME", (basis_ / "cache").string());
    umgebung_.setzen("ATTRAPPE_PROTOKOLL", protokoll().string());
    umgebung_.setzen("ATTRAPPE_TYPST", ZANDOREL_TESTDATEN "/satz/pandoc3-ausgabe.typ");
    umgebung_.setzen("ATTRAPPE_ART", art == PandocArt::Fehler ? "fehler" : art == PandocArt::Haengen ? "haengen" : "typst");
    std::filesystem::create_directories(protokoll());
    datei_schreiben(programm(), skript);
    std::filesystem::permissions(programm(), std::filesystem::perms::owner_all);
  }

  std::filesystem::path programm() const { return basis_ / "daten/zandorel/pandoc/bin/pandoc"; }
  std::filesystem::path cache() const { return basis_ / "cache"; }
  std::filesystem::path protokoll() const { return basis_ / "laeufe"; }

  std::vector<PandocLauf> laeufe() const {
    std::vector<PandocLauf> alle;
    for (int n = 0; std::filesystem::exists(protokoll() / std::to_string(n)); ++n) {
      const auto ordner = protokoll() / std::to_string(n);
      PandocLauf lauf{datei_lesen(ordner / "ordner"), {}, datei_lesen(ordner / "eingabe")};
      if (!lauf.ordner.empty()) lauf.ordner.pop_back();
      std::string argumente = datei_lesen(ordner / "argumente");
      for (std::size_t anfang = 0, ende; (ende = argumente.find('\n', anfang)) != std::string::npos; anfang = ende + 1) {
        lauf.argumente.push_back(argumente.substr(anfang, ende - anfang));
      }
      alle.push_back(std::move(lauf));
    }
    return alle;
  }

 private:
  static constexpr const char* skript = R"(#!/bin/sh
n=$(ls "$ATTRAPPE_PROTOKOLL" | wc -l)
d="$ATTRAPPE_PROTOKOLL/$n"
mkdir "$d"
pwd > "$d/ordner"
printf '%s\n' "$@" > "$d/argumente"
cat > "$d/eingabe"
case "$ATTRAPPE_ART" in
  fehler) printf 'Fehler A\nFehler B\nFehler C\nFehler D\nFehler E\n' >&2; exit 64;;
  haengen) exec sleep 600;;
esac
for a in "$@"; do
  case "$a" in --include-in-header=*) cat "${a#--include-in-header=}";; esac
done
cat "$ATTRAPPE_TYPST"
)";
  TempOrdner basis_;
  Umgebung umgebung_;
};

}  // namespace testhilfe

/*
 * Runs the whole Dart check against a shell script that plays the SDK. The fixture puts the script
 * first in PATH, and a test hands it the analyser output to print, so verdicts can be tested
 * without a real installation. The checker calls the script, maps its lines back to the listings
 * and reports each verdict through a callback. The last test, outside the fixture, looks only at
 * how the SDK is searched for.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <sys/stat.h>

#include "gemeinsam/code_ausgabe.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"
#include "kern/dartpruefung/pruefung.hpp"
#include "kern/dartpruefung/sdk.hpp"

using namespace kern;
namespace fs = std::filesystem;

namespace {

// A stand-in for the Dart SDK: "--version" and "pub get" answer as the real one does, and
// "analyze --format=machine lib" prints the recorded machine lines of antwort.txt with LIB
// replaced by the package's lib folder.
const char* const stand_in = R"(#!/bin/sh
case "$1" in
  --version) echo "Dart SDK version: 3.5.0 (stable) (Tue Jul 30 2024) on linux_x64" ;;
  pub) mkdir -p .dart_tool && echo '{}' > .dart_tool/package_config.json; echo "Got dependencies!" ;;
  analyze) sed "s#LIB#$(pwd)/lib#g" "$(dirname "$0")/antwort.txt"; exit 3 ;;
esac
)";

class DartPruefung : public ::testing::Test {
 protected:
  // The system folders stay in PATH because the script needs sh, sed, mkdir and dirname.
  // FLUTTER_ROOT is removed so that a real Flutter on the machine cannot be found through it. The
  // script must be executable to be started by name.
  void SetUp() override {
    alter_pfad = std::getenv("PATH");
    testhilfe::datei_schreiben(sdk / "dart", stand_in);
    fs::permissions(sdk / "dart", fs::perms::owner_all);
    ::setenv("PATH", (sdk.pfad().string() + ":/usr/bin:/bin").c_str(), 1);
    ::unsetenv("FLUTTER_ROOT");
  }
  void TearDown() override { ::setenv("PATH", alter_pfad.c_str(), 1); }

  // Stores the answer next to the script, which reads it from its own folder, and runs the check.
  // Verdicts are filed by position, so their order of arrival does not matter; the vector has its
  // full size beforehand, and the lock covers callbacks from several threads.
  std::vector<CodeErgebnis> pruefen(const std::vector<Codeblock>& bloecke, std::string_view antwort) {
    testhilfe::datei_schreiben(sdk / "antwort.txt", antwort);
    std::vector<std::pair<std::size_t, Codeblock>> liste;
    for (std::size_t i = 0; i < bloecke.size(); ++i) liste.emplace_back(i, bloecke[i]);
    std::vector<CodeErgebnis> ergebnisse(bloecke.size());
    std::mutex sperre;
    dart_bloecke_pruefen(liste, ordner.pfad(), [&](const CodeBefund& b) {
      std::lock_guard lock(sperre);
      ergebnisse[b.position] = b.ergebnis;
    });
    return ergebnisse;
  }

  testhilfe::TempOrdner sdk, ordner;
  std::string alter_pfad;
};

// The info text carries markers such as "ignore" and "compile_fail".
Codeblock dart(std::string code, std::string info = "dart") { return {"k1", "K", "dart", info, std::move(code), 1}; }

}  // namespace

TEST_F(DartPruefung, SdkUndVersion) {
  auto gefunden = dart_sdk_finden();
  ASSERT_TRUE(gefunden);
  EXPECT_EQ(gefunden->dart, sdk / "dart");
  EXPECT_FALSE(gefunden->flutter);
  EXPECT_EQ(dart_version(), (DartVersion{"3.5.0", std::nullopt}));
}

TEST_F(DartPruefung, UrteileAusDerAnalyse) {
  const std::vector<Codeblock> bloecke = {
      dart("print(1);\n"),
      dart("var zaehler = 0;\nzaehlr++;\n"),
      dart("helfer();\n"),
      dart("x\n", "dart,ignore"),
      dart("kaputt(\n", "dart,compile_fail"),
  };
  // Listing 0 is clean in its function embedding; 1 misspells a name; 2 calls a function
  // defined nowhere in the book; 4 fails everywhere and is marked compile_fail.
  std::string antwort;
  // Forms 0 and 2 fail and form 1 is silent: one clean form is enough for a pass.
  for (int v : {0, 2}) antwort += "ERROR|COMPILE_TIME_ERROR|X|LIB/b00000_" + std::to_string(v) + ".dart|5|1|1|Top-level statement.\n";
  // A name must fail in all three forms before the listing is blamed.
  for (int v : {0, 1, 2})
    antwort += "ERROR|COMPILE_TIME_ERROR|UNDEFINED_IDENTIFIER|LIB/b00001_" + std::to_string(v) +
               ".dart|6|1|6|Undefined name 'zaehlr'.\n";
  for (int v : {0, 1, 2})
    antwort += "ERROR|COMPILE_TIME_ERROR|UNDEFINED_FUNCTION|LIB/b00002_" + std::to_string(v) +
               ".dart|5|1|6|The function 'helfer' isn't defined.\n";
  for (int v : {0, 1, 2}) antwort += "ERROR|SYNTACTIC_ERROR|EXPECTED_TOKEN|LIB/b00004_" + std::to_string(v) + ".dart|5|1|1|Expected ')'.\n";
  const auto e = pruefen(bloecke, antwort);
  EXPECT_EQ(testhilfe::als_text(e[0]), testhilfe::als_text(CodeErgebnis::bestanden()));
  EXPECT_EQ(testhilfe::als_text(e[1]), testhilfe::als_text(CodeErgebnis::fehler("Zeile 2: Undefined name 'zaehlr'. Tippfehler? Gemeint ist vielleicht „zaehler“. [undefined_identifier]")));
  // The same calculation gives 5 - 4 = 1. No similar name is known for "helfer", so the verdict is
  // of another kind than for the typing mistake.
  EXPECT_EQ(testhilfe::als_text(e[2]), testhilfe::als_text(CodeErgebnis::syntaxfehler("Zeile 1: The function 'helfer' isn't defined. [undefined_function]")));
  EXPECT_EQ(testhilfe::als_text(e[3]), testhilfe::als_text(CodeErgebnis::nicht_geprueft("als „ignore“ markiert")));
  // With compile_fail the meaning is reversed, and failing is what passes.
  EXPECT_EQ(testhilfe::als_text(e[4]), testhilfe::als_text(CodeErgebnis::bestanden()));
  // The generated project stays in the given folder, with files named after the listing's position
  // and form.
  EXPECT_TRUE(fs::is_regular_file(ordner / "dart-projekt/lib/b00000_1.dart"));
}

TEST_F(DartPruefung, OhneSdkJedesListingNichtGeprueft) {
  ::setenv("PATH", "/gibt/es/nicht", 1);
  // The search for the SDK comes before the markers, so even the ignored listing gets the message
  // about the missing SDK.
  const auto e = pruefen({dart("x\n"), dart("y\n", "dart,ignore")}, "");
  const auto erwartet = CodeErgebnis::nicht_geprueft("Dart/Flutter nicht gefunden (flutter bzw. dart im PATH oder FLUTTER_ROOT)");
  EXPECT_EQ(e, (std::vector<CodeErgebnis>{erwartet, erwartet}));
}

// An empty HOME or FLUTTER_ROOT is unset: the folders below them would otherwise be looked for
// in the working folder, and a book folder could hand the workbench a program of its own.
TEST(DartSdk, LeereVariablenZaehlenNicht) {
  testhilfe::TempOrdner arbeitsordner, leer;
  // Executable decoys at just the relative places that an empty variable would lead to once the
  // working folder is changed.
  for (const char* programm : {"flutter/bin/dart", "flutter/bin/flutter", "bin/dart"}) {
    testhilfe::datei_schreiben(arbeitsordner / programm, "#!/bin/sh\n");
    fs::permissions(arbeitsordner / programm, fs::perms::owner_all);
  }
  testhilfe::Umgebung umgebung;
  umgebung.setzen("HOME", "");
  umgebung.setzen("FLUTTER_ROOT", "");
  umgebung.setzen("PATH", leer.pfad().string());
  const fs::path vorher = fs::current_path();
  fs::current_path(arbeitsordner.pfad());
  const auto gefunden = dart_sdk_finden();
  // The working folder belongs to the whole process, so it is put back before any check.
  fs::current_path(vorher);
  // The machine may have an SDK of its own in a fixed place, so a find is allowed if its path is
  // absolute; a decoy would show up as a relative one.
  EXPECT_TRUE(!gefunden || gefunden->dart.is_absolute()) << gefunden->dart;
}

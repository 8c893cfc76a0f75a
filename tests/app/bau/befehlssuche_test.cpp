/*
 * Checks which build commands are offered for a volume folder. Commands from its own bauen.json
 * displace the scripts; otherwise build scripts in the volume folder, its subfolders and its
 * parent come into question, and the place and content of a script decide its label and variants.
 */
#include "app/bau/befehlssuche.hpp"

#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"

namespace fs = std::filesystem;

namespace {

class BefehlssucheTest : public ::testing::Test {
 protected:
  testhilfe::TempOrdner ordner;
  // Built from ordner, so it must be declared after it. This is only a path; the folder comes into
  // being when a test writes into it or creates it.
  const fs::path band = ordner / "reihe" / "band-1";
};

TEST_F(BefehlssucheTest, EmptyListInBauenJsonFallsBackToScripts) {
  // A valid list without commands counts like no list here, so the script beside it is still
  // found.
  testhilfe::datei_schreiben(band / ".zandorel/bauen.json", "[]");
  testhilfe::datei_schreiben(band / "build.py", "");
  EXPECT_EQ(app::bau_befehle(band), (std::vector<app::BauBefehl>{{"Buch bauen", "python3", {"build.py"}, band}}));
}

TEST_F(BefehlssucheTest, OwnCommandsWin) {
  testhilfe::datei_schreiben(band / ".zandorel/bauen.json",
                             R"([{"name": "PDF", "programm": "make", "args": ["pdf"], "ordner": "."}])");
  testhilfe::datei_schreiben(band / "build.sh", "");
  const auto befehle = app::bau_befehle(band);
  ASSERT_EQ(befehle.size(), 1u);
  EXPECT_EQ(befehle[0].name, "PDF");
}

TEST_F(BefehlssucheTest, ParentFolderScriptIsLabelledWithItsName) {
  // The volume folder exists but holds no script, which is what sends the search up to its parent.
  fs::create_directories(band);
  testhilfe::datei_schreiben(ordner / "reihe/build.sh", "");
  EXPECT_EQ(app::bau_befehle(band),
            (std::vector<app::BauBefehl>{{"Alle Fassungen (reihe)", "bash", {"build.sh"}, ordner / "reihe"}}));
}

TEST_F(BefehlssucheTest, VolumeFolderStopsTheSearch) {
  // This script lies one level deeper and must not show up once the volume folder has a build.sh
  // itself. The label then carries no folder name, unlike the one for the parent.
  testhilfe::datei_schreiben(band / "tessamund/build.py", "");
  testhilfe::datei_schreiben(band / "build.sh", "echo");
  EXPECT_EQ(app::bau_befehle(band), (std::vector<app::BauBefehl>{{"Alle Fassungen", "bash", {"build.sh"}, band}}));
}

TEST_F(BefehlssucheTest, NurInAllePyGivesBothVariantsAndBuildBookComesLast) {
  // build.sh hands its arguments on to alle.py, and alle.py knows "--nur"; together they yield the
  // two variants. The build.sh in the test above, with just "echo", yields a single command.
  testhilfe::datei_schreiben(band / "build.sh", "python3 alle.py \"$@\"");
  testhilfe::datei_schreiben(band / "alle.py", "if '--nur' in sys.argv: pass");
  testhilfe::datei_schreiben(band / "scripts/build_book.py", "");
  EXPECT_EQ(app::bau_befehle(band), (std::vector<app::BauBefehl>{
                                        {"Alle Fassungen", "bash", {"build.sh"}, band},
                                        {"Nur Tolino", "bash", {"build.sh", "--nur", "tolino"}, band},
                                        {"Nur Amazon", "bash", {"build.sh", "--nur", "amazon"}, band},
                                        {"Buch bauen", "python3", {"scripts/build_book.py"}, band},
                                    }));
}

}  // namespace

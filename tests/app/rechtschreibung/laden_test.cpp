/*
 * Checks how a language setting becomes a dictionary name, in which order folders are searched for
 * it, and what error text comes back when loading fails. The fixture points the configuration and
 * home folders at a temporary folder, and a second one plays the user's own folder. Small
 * dictionaries with invented words are written into them, so the result shows which folder won.
 * One test needs the German dictionary installed under /usr/share/hunspell.
 */
#include "app/rechtschreibung/laden.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "gemeinsam/temp_ordner.hpp"

namespace {

namespace fs = std::filesystem;
using testhilfe::datei_schreiben;

// The first line of a Hunspell .dic file is its word count, so the default text announces two
// words and lists two.
void woerterbuch_anlegen(const fs::path& ordner, const std::string& name, std::string dic = "2\nQwertzo\nAsdfgo\n") {
  datei_schreiben(ordner / (name + ".aff"), "SET UTF-8\n");
  datei_schreiben(ordner / (name + ".dic"), dic);
}

// Each test runs in its own process under CTest, so the environment may be changed here.
class LadenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", (heim / "konfig").c_str(), 1);
    setenv("HOME", heim.pfad().c_str(), 1);
  }
  testhilfe::TempOrdner heim;
  testhilfe::TempOrdner eigen;
};

// Only the exact lower-case "auto" selects de_DE; "Auto" passes through like an ordinary name.
TEST(Sprachname, AutoUndBindestriche) {
  EXPECT_EQ(app::woerterbuch_sprachname("auto"), "de_DE");
  EXPECT_EQ(app::woerterbuch_sprachname("Auto"), "Auto");
  EXPECT_EQ(app::woerterbuch_sprachname("en-GB"), "en_GB");
  EXPECT_EQ(app::woerterbuch_sprachname("de-AT"), "de_AT");
  EXPECT_EQ(app::woerterbuch_sprachname(""), "");
}

TEST_F(LadenTest, OrdnerInDerReihenfolgeDerSuche) {
  auto liste = app::woerterbuch_ordner_liste("  /eigen/ordner \t");
  ASSERT_GE(liste.size(), 16u);
  EXPECT_EQ(liste[0], fs::path("/eigen/ordner"));
  EXPECT_EQ(liste[1], heim / "konfig/zandorel/woerterbuecher");
  EXPECT_EQ(liste[2].filename(), "woerterbuecher");
  EXPECT_EQ(liste[3], heim / ".local/share/hunspell");
  EXPECT_EQ(liste[4], heim / "Library/Spelling");
  EXPECT_EQ(liste[5], heim / ".config/enchant");
  EXPECT_EQ(liste[6], fs::path("/usr/share/hunspell"));
  EXPECT_EQ(liste.back(), fs::path("C:\\Program Files\\LibreOffice\\share\\extensions\\dict-de"));

  unsetenv("HOME");
  auto ohne_home = app::woerterbuch_ordner_liste("   ");
  // Four entries go: the three folders under HOME and the own folder, since a blank setting adds
  // none. /usr/share/hunspell therefore moves from index 6 to 2.
  EXPECT_EQ(ohne_home.size(), liste.size() - 4);
  EXPECT_EQ(ohne_home[0], heim / "konfig/zandorel/woerterbuecher");
  EXPECT_EQ(ohne_home[2], fs::path("/usr/share/hunspell"));
  // An empty HOME is unset too: its folders would be relative to the working folder.
  setenv("HOME", "", 1);
  EXPECT_EQ(app::woerterbuch_ordner_liste("   "), ohne_home);
}

TEST_F(LadenTest, EigenerOrdnerMitLeerzeichenGewinnt) {
  woerterbuch_anlegen(eigen.pfad(), "de_DE");
  auto pruefer = app::woerterbuch_laden("auto", " " + eigen.pfad().string() + " ");
  ASSERT_TRUE(pruefer) << pruefer.error();
  EXPECT_EQ((*pruefer)->sprache, "de_DE");
  EXPECT_EQ((*pruefer)->ordner, eigen.pfad());
  app::Woertermenge keine;
  // The invented word is known and the everyday one is not, which proves that the small dictionary
  // judges and not an installed one.
  EXPECT_TRUE(app::wort_pruefen(*pruefer, "Qwertzo", keine));
  EXPECT_FALSE(app::wort_pruefen(*pruefer, "Haus", keine));
}

TEST_F(LadenTest, SystemwoerterbuchOhneEigenenOrdner) {
  auto pruefer = app::woerterbuch_laden("de-DE", "   ");
  ASSERT_TRUE(pruefer) << pruefer.error();
  EXPECT_EQ((*pruefer)->ordner, fs::path("/usr/share/hunspell"));
  EXPECT_TRUE((*pruefer)->pruef_cache.empty());
}

TEST_F(LadenTest, OrdnerMitNurAffWirdUebergangen) {
  datei_schreiben(eigen / "zz_ZZ.aff", "SET UTF-8\n");
  // A folder bearing the .dic name exists but is no readable file, so a bare existence test would
  // wrongly stop the search here.
  fs::create_directories(eigen / "zz_ZZ.dic");
  woerterbuch_anlegen(heim / "konfig/zandorel/woerterbuecher", "zz_ZZ");
  auto pruefer = app::woerterbuch_laden("zz-ZZ", eigen.pfad().string());
  ASSERT_TRUE(pruefer) << pruefer.error();
  EXPECT_EQ((*pruefer)->ordner, heim / "konfig/zandorel/woerterbuecher");
}

TEST_F(LadenTest, Fehlertexte) {
  auto fehlt = app::woerterbuch_laden("zz-ZZ", eigen.pfad().string());
  ASSERT_FALSE(fehlt);
  EXPECT_EQ(fehlt.error(),
            "Kein Hunspell-Wörterbuch „zz_ZZ“ gefunden (Pakete hunspell-de oder LibreOffice-Wörterbücher).");
  auto leer = app::woerterbuch_laden("", "");
  ASSERT_FALSE(leer);
  EXPECT_EQ(leer.error(), "Kein Hunspell-Wörterbuch „“ gefunden (Pakete hunspell-de oder LibreOffice-Wörterbücher).");

  woerterbuch_anlegen(heim / "konfig/zandorel/woerterbuecher", "zz_ZZ");
  // The own folder is searched first, so its broken file is reported although an intact dictionary
  // waits in the configuration folder. The byte 0xFF never occurs in UTF-8.
  woerterbuch_anlegen(eigen.pfad(), "zz_ZZ", "1\nKaputt\xff\n");
  auto kein_utf8 = app::woerterbuch_laden("zz_ZZ", eigen.pfad().string());
  ASSERT_FALSE(kein_utf8);
  EXPECT_TRUE(kein_utf8.error().starts_with((eigen / "zz_ZZ.dic").string() + ": ")) << kein_utf8.error();

  // This text is valid UTF-8 but lacks the leading count, so it gets past the encoding error and
  // fails with the other message.
  woerterbuch_anlegen(eigen.pfad(), "zz_ZZ", "Wort\nohne Anzahl\n");
  auto ungueltig = app::woerterbuch_laden("zz_ZZ", eigen.pfad().string());
  ASSERT_FALSE(ungueltig);
  EXPECT_TRUE(ungueltig.error().starts_with("Wörterbuch zz_ZZ nicht lesbar: ")) << ungueltig.error();
}

}  // namespace

// The word menu of a right click on a marked word (real Hunspell dictionary, LanguageTool findings
// over one and three lines), taking a suggestion that moves the later findings, ignoring a word,
// switching the spell check off, the notes editor and inserting a chapter reference.
#include <gtest/gtest.h>

#include "app/rechtschreibung/laden.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "kern/speicher/laden.hpp"

namespace {

namespace n = app::nachrichten;

kern::Sprachhinweis befund(std::size_t von_zeile, std::size_t von_spalte, std::size_t bis_zeile,
                           std::size_t bis_spalte) {
  // Seven suggestions are two more than the menu takes, which lets a test see the list cut to a to
  // e. The category TYPOS makes the menu report a typing error; one test replaces it with GRAMMAR
  // to see the opposite.
  return kern::Sprachhinweis{.regel = "R",
                             .kategorie = "TYPOS",
                             .meldung = "Tippfehler?",
                             .stelle = "",
                             .vorschlaege = {"a", "b", "c", "d", "e", "f", "g"},
                             .von_zeile = von_zeile,
                             .von_spalte = von_spalte,
                             .bis_zeile = bis_zeile,
                             .bis_spalte = bis_spalte};
}

// GoogleTest builds a new fixture object for each test, so no menu, finding or dictionary carries
// over to the next one.
class Korrektur : public ::testing::Test {
 protected:
  app::Anwendung a;
  void SetUp() override {
    kern::Buch buch;
    kern::Teil teil{.id = "teil-1", .titel = "Teil", .vorspann = "", .datei = "", .kapitel = {}};
    teil.kapitel.push_back(
        kern::Kapitel{.id = "k", .titel = "K", .datei = "", .text = "## K\n\nEin Hauss steht dort.\n", .notizen = ""});
    buch.teile.push_back(std::move(teil));
    app::band_einsetzen(a, std::move(buch), {"Band", std::nullopt});
  }
  // Gives null both when no context menu is open and when the open one is of another kind. The
  // pointer leads into the state of a, so it is fetched again after an update instead of being
  // kept.
  const app::WortMenue* menue() const {
    return a.bedienung.kontextmenue ? std::get_if<app::WortMenue>(&a.bedienung.kontextmenue->art) : nullptr;
  }
};

TEST_F(Korrektur, RechtschreibmenueMitHoechstensFuenfVorschlaegen) {
  // Without a loaded checker the menu still opens, only with no suggestions. The closing false
  // asks for the spelling menu; the tests of LanguageTool findings pass true.
  app::aktualisieren(a, n::RechtschreibVorschlaege{"Hauss", 2, 4, 9, {30, 40}, false});
  ASSERT_TRUE(menue());
  EXPECT_TRUE(menue()->vorschlaege.empty()) << "ohne Wörterbuch keine Vorschläge";

  auto pruefer = app::woerterbuch_laden("de-DE", "");
  // Has to stop the test on failure, because the next line dereferences the result.
  ASSERT_TRUE(pruefer) << pruefer.error();
  a.korrektur.rechtschreibpruefer = *pruefer;
  app::aktualisieren(a, n::RechtschreibVorschlaege{"Hauss", 2, 4, 9, {30, 40}, false});
  ASSERT_TRUE(menue());
  EXPECT_EQ(menue()->art, 0);
  EXPECT_TRUE(menue()->ist_rechtschreibung);
  EXPECT_FALSE(menue()->vorschlaege.empty());
  EXPECT_LE(menue()->vorschlaege.size(), 5u);
  EXPECT_EQ(a.bedienung.kontextmenue->position, (std::array<float, 2>{30, 40}));
}

// A finding from line 1, column 5 to line 3, column 2 covers the end line only up to column 2.
TEST_F(Korrektur, BefundUeberDreiZeilen) {
  // The finding under test sits at index 1, so the check of hinweis below proves that the menu
  // names the matching finding and not simply the first.
  a.sprache.sprachbefunde = {befund(0, 0, 0, 0), befund(1, 5, 3, 2)};
  a.sprache.sprachbefunde[1].kategorie = "GRAMMAR";
  struct Fall {
    std::size_t zeile, spalte;
    bool gefunden;
  };
  // The columns limit only the first and last line: 1:4 lies before the start, 1:5 is the start
  // itself, 2:0 counts although 0 is less than 5, 3:1 is the last column covered, and 3:2 is
  // already outside.
  for (const Fall& f : {Fall{1, 4, false}, Fall{1, 5, true}, Fall{2, 0, true}, Fall{3, 1, true}, Fall{3, 2, false},
                        Fall{3, 5, false}}) {
    // A menu left over from the previous case would make a miss look like a hit.
    a.bedienung.kontextmenue.reset();
    app::aktualisieren(a, n::RechtschreibVorschlaege{"x", f.zeile, f.spalte, f.spalte + 1, {0, 0}, true});
    ASSERT_EQ(menue() != nullptr, f.gefunden) << f.zeile << ":" << f.spalte;
    if (!menue()) continue;
    EXPECT_EQ(menue()->hinweis, 1u);
    EXPECT_EQ(menue()->vorschlaege, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_FALSE(menue()->tippfehler);
    EXPECT_EQ(menue()->meldung, "Tippfehler?");
  }
  // Zero width still covers its own column.
  app::aktualisieren(a, n::RechtschreibVorschlaege{"x", 0, 0, 1, {0, 0}, true});
  ASSERT_TRUE(menue());
  EXPECT_EQ(menue()->hinweis, 0u);
  EXPECT_TRUE(menue()->tippfehler);
}

TEST_F(Korrektur, VorschlagVerschiebtSpaetereBefundeDerZeile) {
  a.sprache.sprachbefunde = {befund(2, 11, 2, 16), befund(2, 0, 2, 3), befund(3, 11, 3, 12)};
  app::aktualisieren(a, n::VorschlagEinsetzen{"Hausse!", 2, 4, 9});
  EXPECT_EQ(app::editor_text(a.navigation.kapitel_inhalt), "## K\n\nEin Hausse! steht dort.\n");
  EXPECT_EQ(a.sprache.sprachbefunde[0].von_spalte, 13u);
  EXPECT_EQ(a.sprache.sprachbefunde[0].bis_spalte, 18u);
  EXPECT_EQ(a.sprache.sprachbefunde[1].bis_spalte, 3u);
  EXPECT_EQ(a.sprache.sprachbefunde[2].von_spalte, 11u);
  EXPECT_EQ(a.band.geaenderte_teile, std::set<std::string>{"teil-1"});

  // A suggestion shorter than its word moves them back.
  a.sprache.sprachbefunde = {befund(2, 12, 2, 20)};
  // Columns 0 to 12 now hold "Ein Hausse! ". Removing them moves the finding back by 12, from 12
  // to 20 down to 0 to 8; it starts exactly where the replaced range ends and still counts as
  // later.
  app::aktualisieren(a, n::VorschlagEinsetzen{"", 2, 0, 12});
  EXPECT_EQ(a.sprache.sprachbefunde[0].von_spalte, 0u);
  EXPECT_EQ(a.sprache.sprachbefunde[0].bis_spalte, 8u);
}

TEST_F(Korrektur, IgnorierenUndAusschalten) {
  app::aktualisieren(a, n::WortIgnorieren{"Hauss"});
  EXPECT_TRUE(a.korrektur.ignorierte_woerter.contains("Hauss"));
  EXPECT_EQ(a.status, "„Hauss“ wird bis zum Neustart nicht markiert");
  auto pruefer = app::woerterbuch_laden("de-DE", "");
  ASSERT_TRUE(pruefer) << pruefer.error();
  // A checker has to be present first, otherwise finding none after switching off would prove
  // nothing.
  a.korrektur.rechtschreibpruefer = *pruefer;
  app::aktualisieren(a, n::RechtschreibungSetzen{false});
  EXPECT_FALSE(a.konfig.rechtschreibung);
  EXPECT_FALSE(a.korrektur.rechtschreibpruefer);
  EXPECT_EQ(a.korrektur.woerterbuch_status, "Rechtschreibmarkierung ist ausgeschaltet.");
}

TEST_F(Korrektur, NotizenUndVerweis) {
  app::aktualisieren(a, n::NotizenBearbeiten{texteditor::handlung::Aendern{texteditor::aenderung::Text{"Idee"}}});
  EXPECT_EQ(kern::kapitel_finden(a.band.offenes_buch, "k")->notizen, "Idee");
  EXPECT_TRUE(a.band.metadaten_geaendert);

  {
    // Marks Hauss by setting the cursor at column 4 and dragging to 9. The inner block ends the
    // life of the write handle before the next update works on the same text.
    auto e = a.navigation.kapitel_inhalt.schreiben();
    e->puffer.setzen({2, 4});
    e->puffer.ziehen({2, 9});
  }
  // The reference replaces the marked word, and the returned task puts the focus back into the
  // chapter editor.
  const auto aufgabe = app::aktualisieren(a, n::VerweisEinfuegen{"ziel"});
  EXPECT_EQ(app::editor_text(a.navigation.kapitel_inhalt), "## K\n\nEin @kap:ziel steht dort.\n");
  const auto* fokus = std::get_if<oberflaeche::AufgabeKern::Fokus>(&aufgabe.k.art);
  ASSERT_TRUE(fokus);
  EXPECT_EQ(fokus->id, "kapitel-editor");
}

}  // namespace

// The search arms on three real volumes of one series: stepping through the hits with wrap-around,
// the selection that becomes the search text, replace-all that asks first and writes the other
// volumes at once, a jump into another volume, the other volumes read once per opening, and the
// errors of a bad pattern and of a volume that cannot be read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace {

namespace fs = std::filesystem;
namespace n = app::nachrichten;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;
using ::testing::StartsWith;

// Checks search and replace on three volume folders whose texts fix the number of hits for "Wal":
// three in the first volume, one in each of the others. The fixture opens the first volume and
// stores the list of all volumes, which a search across volumes needs. suchen() then opens the
// search and sets both texts, and the results are read from the search state through z(). Hits in
// the open chapter or volume are in treffer, those of other volumes in weitere. AlleErsetzen has
// to be sent twice, first to ask and then to replace.
constexpr const char* erster_band =
    "# Teil\n\n## Kapitel [a]: Anfang\n\nDer Wal taucht.\nEin Wal singt, ein Wal ruht.\n\n## Kapitel [b]: Zweites\n\n"
    "Kein Tier.\n";
constexpr const char* zweiter_band = "# Teil\n\n## Kapitel [c]: Weiter\n\nNichts.\nDer Wal im zweiten Band.\n";
constexpr const char* dritter_band = "# Teil\n\n## Kapitel [d]: Ende\n\nDer Wal im dritten.\n";

class Suche : public ::testing::Test {
 protected:
  testhilfe::TempOrdner tmp;
  fs::path reihe = tmp / "reihe";
  app::Anwendung a;

  void SetUp() override {
    datei_schreiben(reihe / "band-1/teil-1.md", erster_band);
    datei_schreiben(reihe / "band-2/teil-1.md", zweiter_band);
    datei_schreiben(reihe / "band-3/teil-1.md", dritter_band);
    // Resolving the series folder yields the list of its volumes and the one to open, here band-1.
    auto aufgeloest = app::ordner_aufloesen(reihe);
    ASSERT_TRUE(aufgeloest) << aufgeloest.error();
    auto buch = app::band_laden(aufgeloest->second);
    ASSERT_TRUE(buch);
    app::band_einsetzen(a, std::move(*buch), aufgeloest->second);
    // Set by hand, as band_einsetzen receives only the one volume. The searches with scope 2 find
    // their other volumes through this list.
    a.band.baende = aufgeloest->first;
  }

  // Valid only after a SucheOeffnen has created the search state, which suchen() takes care of.
  const app::Suche& z() const { return *a.korrektur.suchzustand; }

  // A missing selection is recorded as a failure, and the start position is returned twice, so the
  // test goes on without reading an empty optional.
  std::pair<texteditor::Position, texteditor::Position> auswahl() const {
    auto bereich = a.navigation.kapitel_inhalt.lesen()->puffer.auswahl_bereich();
    EXPECT_TRUE(bereich);
    return bereich.value_or(std::pair<texteditor::Position, texteditor::Position>{});
  }

  // Opening comes first because it may take the editor's selection as the search text; the text
  // set afterwards then wins.
  void suchen(bool alle, std::string text, std::string ersatz = "") {
    app::aktualisieren(a, n::SucheOeffnen{alle});
    app::aktualisieren(a, n::SuchtextSetzen{std::move(text)});
    app::aktualisieren(a, n::ErsatztextSetzen{std::move(ersatz)});
  }
};

TEST_F(Suche, SpringenLaeuftAnBeidenEndenUm) {
  suchen(false, "Wal");
  ASSERT_EQ(z().treffer.size(), 3u);
  EXPECT_TRUE(a.korrektur.suchleiste_offen);
  app::aktualisieren(a, n::SuchtrefferSpringen{+1});
  // Two steps end on hit 3, so a fresh search starts with the first hit as the current one.
  app::aktualisieren(a, n::SuchtrefferSpringen{+1});
  EXPECT_EQ(a.status, "Treffer 3 von 3");
  app::aktualisieren(a, n::SuchtrefferSpringen{+1});
  EXPECT_EQ(a.status, "Treffer 1 von 3");
  EXPECT_EQ(z().aktueller, 0u);
  EXPECT_EQ(auswahl(), (std::pair<texteditor::Position, texteditor::Position>{{2, 4}, {2, 7}}));
  const auto aufgabe = app::aktualisieren(a, n::SuchtrefferSpringen{-1});
  EXPECT_EQ(a.status, "Treffer 3 von 3");
  EXPECT_EQ(auswahl(), (std::pair<texteditor::Position, texteditor::Position>{{3, 19}, {3, 22}}));
  EXPECT_TRUE(std::holds_alternative<oberflaeche::AufgabeKern::Fokus>(aufgabe.k.art));

  app::aktualisieren(a, n::SuchtextSetzen{"Delfin"});
  app::aktualisieren(a, n::SuchtrefferSpringen{+1});
  EXPECT_EQ(a.status, "Keine Treffer");
}

TEST_F(Suche, EinzeiligeAuswahlWirdSuchtextUndUmfangFolgtDemBefehl) {
  suchen(true, "Wal");
  EXPECT_EQ(z().umfang, 2);
  EXPECT_EQ(z().weitere.size(), 2u);
  {
    // The inner block ends the write access before the next message is sent.
    auto e = a.navigation.kapitel_inhalt.schreiben();
    e->puffer.setzen({2, 0});
    e->puffer.ziehen({3, 3});
  }
  app::aktualisieren(a, n::SucheOeffnen{false});
  EXPECT_EQ(z().suchtext, "Wal") << "eine Auswahl über zwei Zeilen bleibt außen vor";
  EXPECT_EQ(z().umfang, 0);
  EXPECT_TRUE(z().weitere.empty());
  {
    auto e = a.navigation.kapitel_inhalt.schreiben();
    e->puffer.setzen({3, 4});
    e->puffer.ziehen({3, 10});
  }
  app::aktualisieren(a, n::SucheOeffnen{false});
  EXPECT_EQ(z().suchtext, "Wal si");
  EXPECT_EQ(z().treffer.size(), 1u);
}

TEST_F(Suche, AlleErsetzenFragtErstUndEineAenderungNimmtDieFrageZurueck) {
  suchen(false, "Wal", "Hai");
  app::aktualisieren(a, n::AlleErsetzen{});
  EXPECT_TRUE(z().bestaetigen);
  EXPECT_EQ(z().treffer.size(), 3u);
  // Any confirmation given for "Wal" must not carry over to other hits, so a changed search text
  // takes the question back.
  app::aktualisieren(a, n::SuchtextSetzen{"Wal "});
  EXPECT_FALSE(z().bestaetigen);
  app::aktualisieren(a, n::AlleErsetzen{});
  app::aktualisieren(a, n::AlleErsetzen{});
  EXPECT_EQ(a.status,
            "3 Ersetzungen im geöffneten Band (ungespeichert, die alte Fassung bleibt beim Speichern als Sicherung "
            "erhalten)");
  EXPECT_TRUE(z().treffer.empty());
  EXPECT_FALSE(z().bestaetigen);
  // The search text now ends in a space and the replacement does not, so "Wal taucht" turns into
  // "Haitaucht".
  EXPECT_THAT(app::editor_text(a.navigation.kapitel_inhalt), ::testing::HasSubstr("Der Haitaucht.\nEin Haisingt, ein Hairuht."));
  EXPECT_EQ(a.band.geaenderte_teile, std::set<std::string>{"teil-1"});
  // The open volume is only changed in memory: its part is marked, while the file still has the
  // old text.
  EXPECT_EQ(datei_lesen(reihe / "band-1/teil-1.md"), erster_band);
}

// A replacement in a heading renames the chapter at once: the chapter card and the breadcrumb
// read its title from the book.
TEST_F(Suche, ErsetzterKopfBenenntDasKapitelSofort) {
  suchen(false, "Zweites", "Zweiter Gang");
  // The replace-all of one chapter reaches only the chapter open in the editor.
  app::aktualisieren(a, n::KapitelWaehlen{"b"});
  // Sets the same text again to repeat the search, now over chapter b. The replacement text from
  // suchen() is still in place.
  app::aktualisieren(a, n::SuchtextSetzen{"Zweites"});
  app::aktualisieren(a, n::AlleErsetzen{});
  app::aktualisieren(a, n::AlleErsetzen{});
  const kern::Kapitel* b = kern::kapitel_finden(a.band.offenes_buch, "b");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->titel, "Zweiter Gang");
  EXPECT_EQ(kern::kapitel_finden(a.band.offenes_buch, "a")->titel, "Anfang");
}

TEST_F(Suche, AlleBaendeSchreibtDieAnderenSofortMitSicherung) {
  suchen(true, "Wal", "Hai");
  ASSERT_EQ(z().weitere.size(), 2u);
  app::aktualisieren(a, n::AlleErsetzen{});
  app::aktualisieren(a, n::AlleErsetzen{});
  EXPECT_EQ(a.status,
            "5 Ersetzungen: 3 im geöffneten Band (ungespeichert), 2 in 2 weiteren Bänden (2 Dateien, gespeichert mit "
            "nummerierter Sicherung)");
  // Other volumes are not held open, so their files are written during the replacement itself,
  // each after a numbered copy of its old content.
  EXPECT_EQ(datei_lesen(reihe / "band-2/teil-1.md"), "# Teil\n\n## Kapitel [c]: Weiter\n\nNichts.\nDer Hai im zweiten Band.\n");
  EXPECT_EQ(datei_lesen(reihe / "band-3/.zandorel/backups/teil-1/teil-1-0001.md"), dritter_band);
  EXPECT_EQ(datei_lesen(reihe / "band-1/teil-1.md"), erster_band);
  EXPECT_FALSE(a.band.geaenderte_teile.empty());
  EXPECT_TRUE(z().weitere.empty()) << "nach dem Ersetzen sind die anderen Bände frisch gelesen";
}

// One replacement, one other volume, one file: each count reads in the singular.
TEST_F(Suche, EinzelneErsetzungInEinzahl) {
  // "dritten" occurs only in the third volume, which makes 0 replacements in the open volume and 1
  // elsewhere.
  suchen(true, "dritten", "letzten");
  app::aktualisieren(a, n::AlleErsetzen{});
  app::aktualisieren(a, n::AlleErsetzen{});
  EXPECT_EQ(a.status,
            "1 Ersetzung: 0 im geöffneten Band (ungespeichert), 1 in 1 weiteren Band (1 Datei, gespeichert mit nummerierter "
            "Sicherung)");
  suchen(false, "taucht", "schwimmt");
  app::aktualisieren(a, n::AlleErsetzen{});
  app::aktualisieren(a, n::AlleErsetzen{});
  EXPECT_EQ(a.status,
            "1 Ersetzung im geöffneten Band (ungespeichert, die alte Fassung bleibt beim Speichern als Sicherung erhalten)");
}

TEST_F(Suche, SprungInAnderenBandWaehltDortDenGleichenTreffer) {
  suchen(true, "Wal");
  ASSERT_EQ(z().treffer.size() + z().weitere.size(), 5u);
  // The index runs through treffer and then weitere: 0 to 2 are in band-1, 3 is in band-2 and 4 in
  // band-3.
  const auto aufgabe = app::aktualisieren(a, n::SuchtrefferWaehlen{4});
  EXPECT_FALSE(a.korrektur.suchleiste_offen);
  EXPECT_EQ(a.band.band_ordner, reihe / "band-3");
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "d");
  EXPECT_EQ(z().aktueller, 0u);
  // Seen from band-3 the other hits are three in band-1 and one in band-2.
  EXPECT_EQ(z().weitere.size(), 4u) << "die anderen Bände sind nun band-1 und band-2";
  EXPECT_EQ(auswahl(), (std::pair<texteditor::Position, texteditor::Position>{{2, 4}, {2, 7}}));
  // The new volume's versions are counted on a worker; the editor takes the keyboard.
  const auto* stapel = std::get_if<oberflaeche::AufgabeKern::Stapel>(&aufgabe.k.art);
  ASSERT_NE(stapel, nullptr);
  ASSERT_EQ(stapel->teile.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<oberflaeche::AufgabeKern::Einmal>(stapel->teile[0].art));
  EXPECT_TRUE(std::holds_alternative<oberflaeche::AufgabeKern::Fokus>(stapel->teile[1].art));
}

TEST_F(Suche, AndereBaendeWerdenEinmalJeOeffnungGelesen) {
  suchen(true, "Wal");
  ASSERT_EQ(z().weitere.size(), 2u);
  // Changes the file behind the search's back, from one hit to three, to show when it is read.
  datei_schreiben(reihe / "band-2/teil-1.md", "# Teil\n\n## Kapitel [c]: Weiter\n\nWal Wal Wal.\n");
  app::aktualisieren(a, n::SuchtextSetzen{"Wa"});
  app::aktualisieren(a, n::SuchtextSetzen{"Wal"});
  // Still the two old hits: new search texts work on what was read when the search opened.
  EXPECT_EQ(z().weitere.size(), 2u);
  app::aktualisieren(a, n::SucheOeffnen{true});
  // Opening the search again reads the files afresh: three hits in band-2 and one in band-3.
  EXPECT_EQ(z().weitere.size(), 4u);
}

TEST_F(Suche, FehlerSperrenDasErsetzen) {
  suchen(false, "Wal(", "Hai");
  // "Wal(" is fine as plain text but has an unclosed group as a pattern, so the error appears once
  // the switch is set.
  app::aktualisieren(a, n::RegexSetzen{true});
  ASSERT_TRUE(z().fehler);
  EXPECT_THAT(*z().fehler, StartsWith("Ungültiger Ausdruck: "));
  app::aktualisieren(a, n::AlleErsetzen{});
  EXPECT_FALSE(z().bestaetigen);

  // band-2 is still in the list of volumes but its folder is gone, so the wider scope below meets
  // a volume it cannot read.
  fs::remove_all(reihe / "band-2");
  app::aktualisieren(a, n::RegexSetzen{false});
  app::aktualisieren(a, n::SuchtextSetzen{"Wal"});
  app::aktualisieren(a, n::SuchbereichSetzen{2});
  ASSERT_TRUE(z().fehler);
  EXPECT_THAT(*z().fehler, StartsWith((reihe / "band-2").string() + ": "));
  app::aktualisieren(a, n::AlleErsetzen{});
  // Even the second press changes nothing. An error blocks the open volume as well, although its
  // own hits could be replaced.
  app::aktualisieren(a, n::AlleErsetzen{});
  EXPECT_TRUE(a.band.geaenderte_teile.empty());
}

TEST_F(Suche, EinzelnErsetzenUndDerNaechsteWirdAktuell) {
  suchen(false, "Wal", "Hai");
  // Moves from the first hit to the second, so the replacement below happens in the middle of the
  // list.
  app::aktualisieren(a, n::SuchtrefferSpringen{+1});
  app::aktualisieren(a, n::ErsetzenEinzeln{});
  EXPECT_THAT(app::editor_text(a.navigation.kapitel_inhalt), ::testing::HasSubstr("Ein Hai singt, ein Wal ruht."));
  ASSERT_EQ(z().treffer.size(), 2u);
  EXPECT_EQ(z().aktueller, 1u);
  // "Hai" is as long as "Wal", so the next hit on the same line keeps its column 19. It moves into
  // the replaced hit's place, index 1.
  EXPECT_EQ(z().treffer[1].spalte, 19u);
  EXPECT_EQ(a.band.geaenderte_teile, std::set<std::string>{"teil-1"});
}

}  // namespace

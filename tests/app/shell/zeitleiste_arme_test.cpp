// The timeline's arms on real volume folders whose versions come from real saves and autosaves:
// restoring keeps what it replaces, the panel's chapter is the one written, names, exports, the
// two-press delete, the demo book without a folder, and the backup folder handed to the opener.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/editor/inhalt.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/band_schreiben.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "plattform/oberflaeche/aufgabe.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"
#include "kern/lib/demo.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/speicher/papierkorb.hpp"
#include "kern/speicher/sichern.hpp"
#include "kern/speicher/versionen.hpp"

namespace {

namespace fs = std::filesystem;
namespace n = app::nachrichten;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Gives a chapter in the form the loader reads: the heading with a declared id, a blank line, then
// the text. Typed text is built with it as well, so a rewritten chapter keeps its id, for example
// "## Kapitel [eins]: Eins".
std::string kapitel(const char* id, const char* titel, const std::string& text) {
  return fmt::format("## Kapitel [{}]: {}\n\n{}\n", id, titel, text);
}

// The volume has one part with two chapters in the same file, so a test can change one chapter and
// see in that file that the other stayed as it was.
class Zeitleistenarme : public ::testing::Test {
 protected:
  testhilfe::TempOrdner tmp;
  // Members are initialised in the order of their declaration, so this has to stand below tmp,
  // whose path it uses.
  fs::path ordner = tmp / "buch";
  app::Anwendung a;

  void SetUp() override {
    datei_schreiben(ordner / "teil-1.md", "# Teil\n\n" + kapitel("eins", "Eins", "Erster Stand.") + "\n" +
                                              kapitel("zwei", "Zwei", "Anderes Kapitel."));
    datei_schreiben(ordner / "reihenfolge.txt", "teil-1.md\n");
    auto buch = kern::buch_laden(ordner);
    ASSERT_TRUE(buch) << buch.error();
    app::band_einsetzen(a, std::move(*buch), {"buch", ordner});
  }

  // Replaces the open chapter's text through the editor and saves by hand.
  void schreiben_und_sichern(const std::string& text) {
    // With everything selected the next change replaces the text instead of adding to it. The
    // heading is replaced too, so callers pass a whole chapter.
    app::aktualisieren(a, n::EditorAktion{texteditor::handlung::AllesWaehlen{}});
    app::aktualisieren(a, n::EditorAktion{texteditor::handlung::Aendern{texteditor::aenderung::Text{text}}});
    app::aktualisieren(a, n::Speichern{});
  }

  // Valid only while a panel is open: the pointer is null after a version was inserted as a
  // chapter, and a test has to open the timeline or the recycle bin first.
  app::Zeitleiste& panel() { return *a.zeitleiste.zeitleiste_panel; }
  std::string datei() { return datei_lesen(ordner / "teil-1.md"); }
};

TEST_F(Zeitleistenarme, WiederherstellenBehaeltDenTextDavorAlsSicherung) {
  schreiben_und_sichern(kapitel("eins", "Eins", "Zweiter Stand."));
  schreiben_und_sichern(kapitel("eins", "Eins", "Dritter Stand."));
  app::aktualisieren(a, n::ZeitleisteOeffnen{});
  // Each save keeps the text it replaces: the first kept "Erster Stand.", the second "Zweiter
  // Stand.". The newest comes first, so index 0 is "Zweiter Stand." and index 1 "Erster Stand.",
  // while the file holds "Dritter Stand.".
  ASSERT_EQ(panel().staende.size(), 2U);
  EXPECT_EQ(panel().auswahl, 0U);
  EXPECT_THAT(panel().jetzt_text, HasSubstr("Dritter Stand."));

  app::aktualisieren(a, n::StandWaehlen{1});
  ASSERT_TRUE(panel().stand_text);
  EXPECT_THAT(*panel().stand_text, HasSubstr("Erster Stand."));
  app::aktualisieren(a, n::StandWiederherstellen{});
  EXPECT_THAT(a.status, StartsWith("Stand von "));
  EXPECT_THAT(datei(), HasSubstr("Erster Stand."));
  EXPECT_THAT(datei(), HasSubstr("Anderes Kapitel."));
  EXPECT_THAT(app::editor_text(a.navigation.kapitel_inhalt), HasSubstr("Erster Stand."));
  // The restore first kept the text it was about to replace, so a third version now heads the list
  // and the selection has gone back to it.
  ASSERT_EQ(panel().staende.size(), 3U);
  EXPECT_THAT(datei_lesen(panel().staende[0].pfad), HasSubstr("Dritter Stand."));
  EXPECT_EQ(panel().auswahl, 0U);
}

TEST_F(Zeitleistenarme, NachKapitelwechselAendertSichNurDasKapitelDesPanels) {
  schreiben_und_sichern(kapitel("eins", "Eins", "Zweiter Stand."));
  app::aktualisieren(a, n::ZeitleisteOeffnen{});
  app::aktualisieren(a, n::KapitelWaehlen{"zwei"});
  ASSERT_NE(a.zeitleiste.zeitleiste_panel, nullptr);
  // Opening the timeline selected the newest version, here the only one, with "Erster Stand.". Its
  // one differing passage is taken over although the chapter "zwei" is open in the editor.
  app::aktualisieren(a, n::PassageUebernehmen{0});
  EXPECT_EQ(a.status, "Passage übernommen – der vorherige Text steht in der Zeitleiste");
  EXPECT_THAT(datei(), HasSubstr("Erster Stand."));
  EXPECT_THAT(datei(), Not(HasSubstr("Zweiter Stand.")));
  EXPECT_THAT(datei(), HasSubstr("Anderes Kapitel."));
  // The editor goes back to the chapter that was written, so the author sees the change.
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "eins");
  // The copy goes in behind the panel's chapter.
  app::aktualisieren(a, n::StandWaehlen{1});
  // The other chapter is opened once more, so the place of the copy can come only from the panel
  // and not from the editor.
  app::aktualisieren(a, n::KapitelWaehlen{"zwei"});
  app::aktualisieren(a, n::StandAlsKapitelEinfuegen{});
  EXPECT_EQ(a.zeitleiste.zeitleiste_panel, nullptr);
  const auto& kapitel_liste = a.band.offenes_buch.teile[0].kapitel;
  ASSERT_EQ(kapitel_liste.size(), 3U);
  // The order is now "eins", the copy, "zwei": the copy stands at index 1 and is the open chapter.
  EXPECT_EQ(kapitel_liste[1].id, a.navigation.aktuelles_kapitel);
  EXPECT_THAT(kapitel_liste[1].titel, StartsWith("Eins (Stand "));
  EXPECT_THAT(a.status, HasSubstr("als neues Kapitel eingefügt"));
}

TEST_F(Zeitleistenarme, BenennenNurFuerSicherungen) {
  schreiben_und_sichern(kapitel("eins", "Eins", "Zweiter Stand."));
  app::aktualisieren(a, n::EditorAktion{texteditor::handlung::AllesWaehlen{}});
  app::aktualisieren(a, n::EditorAktion{texteditor::handlung::Aendern{texteditor::aenderung::Text{kapitel("eins", "Eins", "Getippt.")}}});
  // Writing the volume this way, not through Speichern, leaves a snapshot beside the backup of the
  // manual save, so the list has one entry of each kind.
  ASSERT_TRUE(app::band_schreiben(a, std::chrono::seconds(0), false));
  app::aktualisieren(a, n::ZeitleisteOeffnen{});
  ASSERT_EQ(panel().staende.size(), 2U);
  const auto snapshot = std::ranges::find_if(panel().staende, &kern::Stand::ist_snapshot);
  ASSERT_NE(snapshot, panel().staende.end());
  // Kept as an index, since an iterator would not survive a list that is built anew.
  const std::size_t s = static_cast<std::size_t>(snapshot - panel().staende.begin());
  // The list has exactly two entries, so the other one is at 1 - s: for s = 0 that is 1.
  const std::size_t b = 1 - s;

  app::aktualisieren(a, n::StandWaehlen{s});
  // The status is emptied so that a message about the refused name would show.
  a.status.clear();
  app::aktualisieren(a, n::StandNameEingabe{"Vor Lektorat"});
  app::aktualisieren(a, n::StandBenennen{});
  EXPECT_EQ(a.status, "");
  EXPECT_FALSE(panel().staende[s].name);

  app::aktualisieren(a, n::StandWaehlen{b});
  // The blanks around the name are cut off before it is stored.
  app::aktualisieren(a, n::StandNameEingabe{"  Vor Lektorat "});
  app::aktualisieren(a, n::StandBenennen{});
  EXPECT_EQ(a.status, "Stand „Vor Lektorat“ wird beim Aufräumen nie gelöscht");
  EXPECT_EQ(panel().staende[*panel().auswahl].name, "Vor Lektorat");
  // A name of blanks alone is empty once they are cut off, and an empty name removes the one given
  // before.
  app::aktualisieren(a, n::StandNameEingabe{" "});
  app::aktualisieren(a, n::StandBenennen{});
  EXPECT_EQ(a.status, "Name des Standes entfernt");
  EXPECT_FALSE(panel().staende[*panel().auswahl].name);
}

TEST_F(Zeitleistenarme, ExportSchreibtGanzOderGarNicht) {
  schreiben_und_sichern(kapitel("eins", "Eins", "Zweiter Stand."));
  app::aktualisieren(a, n::ZeitleisteOeffnen{});
  const fs::path ziel = tmp / "export.md";
  app::aktualisieren(a, n::StandDateiSchreiben{ziel});
  EXPECT_EQ(a.status, "Stand gespeichert: " + ziel.string());
  // No version was chosen by hand: the export takes the one selected on opening, which holds the
  // text from before the save.
  EXPECT_THAT(datei_lesen(ziel), HasSubstr("Erster Stand."));

  const fs::path versperrt = tmp / "ordner-statt-datei";
  // A folder with something in it can neither be opened as a file nor be replaced by renaming one
  // over it, so the export has to fail.
  fs::create_directories(versperrt / "inhalt");
  app::aktualisieren(a, n::StandDateiSchreiben{versperrt});
  EXPECT_THAT(a.status, StartsWith("Datei ließ sich nicht schreiben: "));
  EXPECT_TRUE(fs::is_directory(versperrt / "inhalt"));
  EXPECT_NE(a.zeitleiste.zeitleiste_panel, nullptr);
}

TEST_F(Zeitleistenarme, LoeschenBrauchtZweiDrueckeUndEineAndereWahlEntschaerft) {
  // The files are laid straight into the recycle bin. The time in the name orders them, newest
  // first: "neu" gets index 0 and "alt" index 1.
  for (const char* name : {"20250101-100000-alt.md", "20250102-100000-neu.md"})
    datei_schreiben(kern::papierkorbordner(ordner) / name, "# Weg\n\nText.\n");
  app::aktualisieren(a, n::PapierkorbOeffnen{});
  ASSERT_EQ(panel().papierkorb.size(), 2U);
  EXPECT_TRUE(panel().papierkorb_ansicht);
  EXPECT_EQ(panel().papierkorb_auswahl, 0U);
  ASSERT_TRUE(panel().papierkorb_vorschau);

  app::aktualisieren(a, n::PapierkorbLoeschen{});
  EXPECT_TRUE(panel().loeschen_bestaetigen);
  // The second press must hit the entry that the first one was meant for, so choosing another
  // entry takes the confirmation back.
  app::aktualisieren(a, n::PapierkorbEintragWaehlen{1});
  EXPECT_FALSE(panel().loeschen_bestaetigen);
  // This counts as a first press again, so both entries are still there; only the next one
  // deletes.
  app::aktualisieren(a, n::PapierkorbLoeschen{});
  EXPECT_EQ(panel().papierkorb.size(), 2U);
  app::aktualisieren(a, n::PapierkorbLoeschen{});
  EXPECT_EQ(a.status, "„Weg“ endgültig gelöscht");
  ASSERT_EQ(panel().papierkorb.size(), 1U);
  // Both entries have the title "Weg", so the status alone does not tell them apart; the missing
  // file shows that index 1 was deleted.
  EXPECT_FALSE(fs::exists(kern::papierkorbordner(ordner) / "20250101-100000-alt.md"));
}

TEST_F(Zeitleistenarme, AufraeumenOhneAlteStaendeLoeschtNichts) {
  schreiben_und_sichern(kapitel("eins", "Eins", "Zweiter Stand."));
  app::aktualisieren(a, n::ZeitleisteOeffnen{});
  app::aktualisieren(a, n::AufraeumenFragen{});
  // Asking only draws up the plan; nothing is deleted until Aufraeumen is sent.
  ASSERT_TRUE(panel().aufraeum_plan);
  EXPECT_TRUE(panel().aufraeum_plan->loeschen.empty());
  app::aktualisieren(a, n::StandWaehlen{0});
  EXPECT_FALSE(panel().aufraeum_plan);
  // Choosing a version threw the plan away, so it has to be asked for again before the clean-up.
  app::aktualisieren(a, n::AufraeumenFragen{});
  app::aktualisieren(a, n::Aufraeumen{});
  EXPECT_EQ(a.status, "0 alte Stände gelöscht");
  EXPECT_EQ(panel().staende.size(), 1U);
}

TEST_F(Zeitleistenarme, FehlendeStanddateiGibtKeinenText) {
  schreiben_und_sichern(kapitel("eins", "Eins", "Zweiter Stand."));
  app::aktualisieren(a, n::ZeitleisteOeffnen{});
  // The file vanishes behind the panel's back, so the list still has an entry whose text can no
  // longer be read.
  fs::remove(panel().staende[0].pfad);
  app::aktualisieren(a, n::StandWaehlen{0});
  EXPECT_FALSE(panel().stand_text);
  EXPECT_FALSE(panel().vergleich);
  // Without a text there is nothing to restore, and the chapter must not be overwritten with an
  // empty one.
  app::aktualisieren(a, n::StandWiederherstellen{});
  EXPECT_THAT(datei(), HasSubstr("Zweiter Stand."));
}

// Opening a volume hands a worker the counting of every version's words; the timeline's first
// opening then shows those counts and reads no version for them. Counts that arrive for a
// volume no longer open are dropped.
TEST_F(Zeitleistenarme, WortzahlenSindGezaehltBevorDieZeitleisteAufgeht) {
  schreiben_und_sichern(kapitel("eins", "Eins", "Zweiter Stand."));
  schreiben_und_sichern(kapitel("eins", "Eins", "Dritter Stand mit mehr Worten."));
  app::Aufgabe aufgabe = app::aktualisieren(a, n::BandWechseln{{"buch", ordner}});
  auto* einmal = std::get_if<oberflaeche::AufgabeKern::Einmal>(&aufgabe.k.art);
  ASSERT_NE(einmal, nullptr);
  // The worker's job is run here directly, so its result is there at once. It comes as std::any,
  // and the cast throws unless exactly an app::Nachricht is inside.
  app::Nachricht gezaehlt = std::any_cast<app::Nachricht>(einmal->arbeit({}));
  ASSERT_NE(gezaehlt.als<n::WortzahlenVorgezaehlt>(), nullptr);
  testhilfe::woerter_unbemerkt_aendern(ordner / ".zandorel");  // only counts made ahead show the old words

  // This is a copy, so the original message can still be delivered below with its own folder.
  n::WortzahlenVorgezaehlt fremd = *gezaehlt.als<n::WortzahlenVorgezaehlt>();
  fremd.ordner = tmp / "anderer-band";
  app::aktualisieren(a, fremd);
  EXPECT_TRUE(a.zeitleiste.wortzahlen.teile.empty());

  app::aktualisieren(a, std::move(gezaehlt));
  app::aktualisieren(a, n::ZeitleisteOeffnen{});
  ASSERT_EQ(panel().staende.size(), 2U);
  // The marks of the heading count as a word: "##", "Kapitel", "[eins]:", "Eins", "Zweiter" and
  // "Stand." make 6. The part's heading and the chapter "zwei" are left out.
  EXPECT_EQ(panel().staende[0].wortzahl, 6U);  // "## Kapitel [eins]: Eins" and "Zweiter Stand."
  EXPECT_EQ(panel().staende[1].wortzahl, 6U);
}

// The count and size under the list are those of every part's versions, the listed part's
// included once.
TEST(ZeitleisteBelegung, ZaehltDieStaendeAllerTeile) {
  testhilfe::TempOrdner ordner;
  datei_schreiben(ordner / "reihenfolge.txt", "teil-1.md\nteil-2.md\n");
  datei_schreiben(ordner / "teil-1.md", "# Eins\n\n" + kapitel("a", "A", "Text."));
  datei_schreiben(ordner / "teil-2.md", "# Zwei\n\n" + kapitel("b", "B", "Text."));
  auto buch = kern::buch_laden(ordner.pfad());
  ASSERT_TRUE(buch) << buch.error();
  for (int s = 1; s <= 3; ++s)
    for (kern::Teil& teil : buch->teile) {
      // Each part has one chapter, so the rounds add 1, 2 and 3 letters, and every save writes a
      // text that differs from the one before.
      teil.kapitel[0].text += std::string(static_cast<std::size_t>(s * teil.kapitel.size()), 'x');
      ASSERT_TRUE(kern::teil_sichern(*buch, teil.id));
    }
  // The expected sums are taken part by part from the stored versions, independently of what the
  // panel adds up.
  std::uint64_t anzahl = 0, bytes = 0;
  for (const kern::Teil& teil : buch->teile)
    for (const kern::Stand& stand : kern::staende_eines_teils(*buch, teil)) {
      ++anzahl;
      bytes += stand.groesse;
    }
  app::Anwendung a;
  app::band_einsetzen(a, *buch, {"buch", ordner.pfad()});
  // The two chapters lie in different parts, so the totals must not depend on which part the panel
  // lists.
  for (const char* id : {"a", "b"}) {
    app::aktualisieren(a, n::KapitelWaehlen{id});
    app::aktualisieren(a, n::ZeitleisteOeffnen{});
    EXPECT_EQ(a.zeitleiste.zeitleiste_panel->anzahl_staende, anzahl) << id;
    EXPECT_EQ(a.zeitleiste.zeitleiste_panel->belegt, bytes) << id;
  }
  // Keeps the comparison from passing on two empty sums.
  EXPECT_GE(anzahl, 4U);
}

TEST(ZeitleisteDemo, OhneOrdnerBleibtAllesLeer) {
  app::Anwendung a;
  app::band_einsetzen(a, kern::demo_buch(), {"Demo", std::nullopt});
  app::aktualisieren(a, n::ZeitleisteOeffnen{});
  // The reference stays bound to this one panel, so the plan checked below must be set in place.
  const auto& z = *a.zeitleiste.zeitleiste_panel;
  EXPECT_TRUE(z.staende.empty() && z.papierkorb.empty());
  EXPECT_FALSE(z.auswahl);
  app::aktualisieren(a, n::AufraeumenFragen{});
  // A plan exists even without a folder, but it has nothing to delete and nothing to keep.
  EXPECT_TRUE(z.aufraeum_plan && z.aufraeum_plan->loeschen.empty() && z.aufraeum_plan->behalten == 0);
  app::aktualisieren(a, n::SicherungsordnerZeigen{});
  EXPECT_EQ(a.status, "Es gibt noch keine Sicherungen – der Ordner entsteht beim ersten Speichern");
  // With no version selected, restoring and exporting have to end without touching the empty
  // selection, and the panel stays open.
  app::aktualisieren(a, n::StandWiederherstellen{});
  app::aktualisieren(a, n::StandExportieren{});
  EXPECT_NE(a.zeitleiste.zeitleiste_panel, nullptr);
}

TEST_F(Zeitleistenarme, SicherungsordnerGehtAnDenOeffner) {
  // The backup folder comes into being with the first save, so without this there would be nothing
  // to show.
  schreiben_und_sichern(kapitel("eins", "Eins", "Zweiter Stand."));
  const fs::path bin = tmp / "bin";
  const fs::path protokoll = tmp / "geoeffnet.txt";
  // printf writes the path without a line break, so the log can be compared with it directly.
  datei_schreiben(bin / "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + protokoll.string() + "'\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  testhilfe::Umgebung umgebung;
  umgebung.setzen("PATH", bin.string() + ":/usr/bin:/bin");
  app::aktualisieren(a, n::SicherungsordnerZeigen{});
  // The opener runs as a process of its own, so the test waits for its log, for about 2 s at most.
  for (int i = 0; i < 200 && !fs::exists(protokoll); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(datei_lesen(protokoll), (ordner / ".zandorel").string());
}

}  // namespace

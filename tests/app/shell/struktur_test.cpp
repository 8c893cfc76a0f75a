// New, renamed, deleted and moved chapters and parts on a real volume folder: what the book holds
// afterwards, what a save writes, and what the recycle bin keeps of a removed part.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/editor/inhalt.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/struktur/nachrichten.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/lib/demo.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/speicher/papierkorb.hpp"
#include "kern/speicher/struktur.hpp"

namespace {

namespace fs = std::filesystem;
namespace n = app::nachrichten;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the structure messages against a book loaded from two Markdown files, with three chapters
// in the first part and two in the second. SetUp writes the files, loads them and puts the book
// into the state; after that each step goes through senden(), which hands the message to
// app::aktualisieren. Changes to chapters stay in memory until speichern(), so the tests look at
// the book first and at the files after the save. Removing a part is different: its file moves to
// the recycle bin at once. The tests without this fixture build their own state, for the demo book
// and for chapters without declared ids.
class Struktur : public ::testing::Test {
 protected:
  testhilfe::TempOrdner tmp;
  fs::path band = tmp / "band";
  app::Anwendung a;

  void SetUp() override {
    datei_schreiben(band / "teil-1.md",
                    "# Erster\n\n## Kapitel [a]: Alpha\n\nA.\n\n## Kapitel [b]: Beta\n\nB.\n\n## Kapitel [c]: Gamma\n\nC.\n");
    datei_schreiben(band / "teil-2.md", "# Zweiter\n\n## Kapitel [d]: Delta\n\nD.\n\n## Kapitel [e]: Epsilon\n\nE.\n");
    auto buch = kern::buch_laden(band);
    ASSERT_TRUE(buch) << buch.error();
    app::band_einsetzen(a, std::move(*buch), {"band", band});
  }

  app::Aufgabe senden(app::Nachricht m) { return app::aktualisieren(a, std::move(m)); }
  // Returns an empty string for a chapter that no part holds, so a comparison with a part id fails
  // cleanly instead of reading an empty optional.
  std::string teil_von(const std::string& kapitel) const {
    return kern::teil_von_kapitel(a.band.offenes_buch, kapitel).value_or("");
  }
  std::string teil_id(std::size_t i) const { return a.band.offenes_buch.teile.at(i).id; }
  // The ASSERT ends only this helper, not the test that called it; the failure is recorded and the
  // caller goes on to read the files.
  void speichern() {
    senden(n::Speichern{});
    ASSERT_THAT(a.status, ::testing::StartsWith("Gespeichert um "));
  }
  // Opens a name dialog and fills its input but does not confirm, so a test can change other
  // choices first, such as the Typst switch.
  void namensdialog(app::Nachricht oeffnen, std::string eingabe) {
    senden(std::move(oeffnen));
    senden(n::NamensdialogEingabe{std::move(eingabe)});
  }
};

TEST_F(Struktur, LoeschenMachtDasFolgendeOderDasNeueLetzteKapitelAktuell) {
  senden(n::KapitelWaehlen{"b"});
  senden(n::KapitelLoeschenFragen{});
  ASSERT_TRUE(a.dialoge.rueckfrage);
  EXPECT_EQ(a.dialoge.rueckfrage->titel, "Kapitel löschen?");
  EXPECT_EQ(a.dialoge.rueckfrage->text,
            "„Beta“ wird aus der Datei entfernt. Der bisherige Text bleibt in der Zeitleiste erhalten.");
  // Button 1 carries out the deletion. It only changes the book in memory, which is why the status
  // calls it unsaved.
  senden(n::RueckfrageKnopfGedrueckt{1});
  EXPECT_EQ(a.status, "„Beta“ gelöscht (ungespeichert, siehe Zeitleiste)");
  // The following chapter takes over: of a, b, c the deleted b is succeeded by c.
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "c");
  EXPECT_TRUE(a.band.schnappschuss_erzwingen);

  senden(n::KapitelWaehlen{"e"});
  // Sent without the question before it. As e is the last chapter of its part there is no
  // successor, and the one before it, d, becomes current.
  senden(n::KapitelLoeschen{});
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "d");
  EXPECT_THAT(app::editor_text(a.navigation.kapitel_inhalt), HasSubstr("D."));

  // The last chapter of a part stays: the author is told to remove the part instead.
  senden(n::KapitelLoeschenFragen{});
  ASSERT_TRUE(a.dialoge.rueckfrage);
  EXPECT_EQ(a.dialoge.rueckfrage->titel, "Letztes Kapitel des Teils");
  // A single button means the dialog only informs. Pressing it closes the matter and d is still in
  // the book.
  ASSERT_EQ(a.dialoge.rueckfrage->knoepfe.size(), 1u);
  senden(n::RueckfrageKnopfGedrueckt{0});
  EXPECT_TRUE(kern::kapitel_finden(a.band.offenes_buch, "d"));

  speichern();
  EXPECT_THAT(datei_lesen(band / "teil-1.md"), Not(HasSubstr("Beta")));
  EXPECT_THAT(datei_lesen(band / "teil-2.md"), Not(HasSubstr("Epsilon")));
}

TEST_F(Struktur, KapitelWandertInDenNachbarteil) {
  const std::string erster = teil_id(0), zweiter = teil_id(1);
  senden(n::KapitelWaehlen{"d"});
  // d is the first chapter of the second part, so a step up leaves that part and lands at the end
  // of the first one.
  senden(n::KapitelVerschieben{-1});
  EXPECT_EQ(teil_von("d"), erster);
  EXPECT_EQ(a.navigation.aktueller_teil, erster);
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "d");
  EXPECT_TRUE(a.band.schnappschuss_erzwingen);
  // Both parts count as changed: one file loses the chapter, the other gains it. With only one
  // marked, a save would leave the chapter in both files or in neither.
  EXPECT_EQ(a.band.geaenderte_teile, (std::set<std::string>{erster, zweiter}));
  speichern();
  // The first file ended with "C." and one line break, and the moved chapter follows directly, so
  // no blank line stands between them.
  EXPECT_THAT(datei_lesen(band / "teil-1.md"), HasSubstr("C.\n## Kapitel [d]: Delta"));
  EXPECT_THAT(datei_lesen(band / "teil-2.md"), Not(HasSubstr("Delta")));
}

// A new part's first chapter goes into the new part, not into the part of the chapter still open;
// a Typst part keeps its chapters from Markdown neighbours.
TEST_F(Struktur, NeuerTeilNimmtSeinErstesKapitel) {
  senden(n::KapitelWaehlen{"a"});
  namensdialog(n::NeuerTeilDialog{}, "Dritter");
  // Makes the new part a Typst part. The refused move at the end of this test depends on it,
  // because the neighbouring part is Markdown.
  senden(n::TypstTeilWaehlen{true});
  // Confirming the part's name leads straight into the dialog for its first chapter, and the
  // returned task puts the focus into that input.
  const auto aufgabe = senden(n::NamensdialogBestaetigen{});
  ASSERT_TRUE(a.dialoge.namensdialog);
  EXPECT_EQ(a.dialoge.namensdialog->art, app::NamensdialogArt::NeuesKapitel);
  const auto* fokus = std::get_if<oberflaeche::AufgabeKern::Fokus>(&aufgabe.k.art);
  ASSERT_TRUE(fokus);
  EXPECT_EQ(fokus->id, "dialog-eingabe");
  const std::string neuer = a.navigation.aktueller_teil;
  ASSERT_EQ(neuer, teil_id(2));

  // A pasted line break makes no heading of its own.
  senden(n::NamensdialogEingabe{"Erstes\nKapitel"});
  // The line break in the input becomes a space, so the title stays on one line and a single
  // chapter comes out of it.
  senden(n::NamensdialogBestaetigen{});
  const auto& kapitel = a.band.offenes_buch.teile.at(2).kapitel;
  ASSERT_EQ(kapitel.size(), 1u);
  EXPECT_EQ(kapitel[0].titel, "Erstes Kapitel");
  EXPECT_EQ(a.navigation.aktuelles_kapitel, kapitel[0].id);
  EXPECT_EQ(a.band.offenes_buch.teile.at(0).kapitel.size(), 3u);

  senden(n::KapitelVerschieben{-1});
  EXPECT_EQ(a.status,
            "Der Nachbarteil ist eine Markdown-Datei, dieses Kapitel ist in Typst geschrieben. Kapitel wechseln "
            "nur zwischen Teilen gleichen Formats.");
  // The refused move must change nothing: the chapter is still in its own part.
  EXPECT_EQ(teil_von(a.navigation.aktuelles_kapitel), neuer);
}

TEST_F(Struktur, UmbenennenUndLeererTitel) {
  senden(n::KapitelWaehlen{"b"});
  namensdialog(n::UmbenennenDialog{}, "Bravo");
  senden(n::NamensdialogBestaetigen{});
  EXPECT_EQ(kern::kapitel_finden(a.band.offenes_buch, "b")->titel, "Bravo");
  // The heading in the open editor has to follow the rename too; an editor still holding the old
  // heading would contradict the book.
  EXPECT_THAT(app::editor_text(a.navigation.kapitel_inhalt), HasSubstr("Bravo"));

  for (auto oeffnen : {app::Nachricht(n::NeuesKapitelDialog{}), app::Nachricht(n::TeilUmbenennenDialog{})}) {
    // Two spaces count as an empty title. Confirming them reports the error and closes the dialog,
    // for a new chapter and for a part alike.
    namensdialog(std::move(oeffnen), "  ");
    senden(n::NamensdialogBestaetigen{});
    EXPECT_EQ(a.status, "Der Titel darf nicht leer sein.");
    EXPECT_FALSE(a.dialoge.namensdialog);
  }
  speichern();
  EXPECT_THAT(datei_lesen(band / "teil-1.md"), HasSubstr("## Kapitel [b]: Bravo\n"));
}

// What the author typed into the part, never saved, is what the recycle bin gives back.
TEST_F(Struktur, EntfernterTeilLiegtMitUngespeichertemTextImPapierkorb) {
  const std::string zweiter = teil_id(1);
  senden(n::KapitelWaehlen{"d"});
  // Selecting everything first makes the next text replace the whole chapter. It repeats the
  // heading line, so the chapter keeps its id d.
  senden(n::EditorAktion{texteditor::handlung::AllesWaehlen{}});
  senden(n::EditorAktion{texteditor::handlung::Aendern{texteditor::aenderung::Text{"## Kapitel [d]: Delta\n\nNeu getippt.\n"}}});
  senden(n::TeilEntfernenFragen{});
  ASSERT_TRUE(a.dialoge.rueckfrage);
  EXPECT_EQ(a.dialoge.rueckfrage->text,
            "„Zweiter“ wird aus dem Buch genommen. Die Datei teil-2.md wandert in .zandorel/papierkorb/ und lässt "
            "sich von dort zurückholen.");
  senden(n::RueckfrageKnopfGedrueckt{1});
  EXPECT_EQ(a.status, "Teil entfernt (Datei im Papierkorb)");
  EXPECT_FALSE(kern::teil_finden(a.band.offenes_buch, zweiter));
  // A removed part may not stay in the set of changed parts, since a later save has no such part
  // in the book any more.
  EXPECT_FALSE(a.band.geaenderte_teile.contains(zweiter));
  // With the part of the open chapter gone, the first chapter of the remaining part is opened.
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "a");
  EXPECT_FALSE(fs::exists(band / "teil-2.md"));

  std::vector<fs::path> korb;
  // Counts regular files only, so folders in the bin do not disturb the check for exactly one
  // file.
  for (const auto& e : fs::directory_iterator(kern::papierkorbordner(band)))
    if (e.is_regular_file()) korb.push_back(e.path());
  ASSERT_EQ(korb.size(), 1u);
  EXPECT_THAT(datei_lesen(korb[0]), HasSubstr("Neu getippt."));
}

TEST_F(Struktur, TeilBleibtWennDerPapierkorbNichtAngelegtWerdenKann) {
  // A plain file at the path of the bin's folder keeps that folder from being created, so the move
  // into it must fail.
  datei_schreiben(kern::papierkorbordner(band), "kein Ordner");
  senden(n::KapitelWaehlen{"d"});
  const std::string zweiter = a.navigation.aktueller_teil;
  senden(n::TeilEntfernen{});
  EXPECT_THAT(a.status, ::testing::StartsWith("Teil ließ sich nicht entfernen: "));
  // After the failure the part is still in the book and its file still on disk; losing just one of
  // the two would make them disagree.
  EXPECT_TRUE(kern::teil_finden(a.band.offenes_buch, zweiter));
  EXPECT_TRUE(fs::exists(band / "teil-2.md"));
}

TEST(StrukturDemo, TeilEntfernenVersprichtKeinenPapierkorb) {
  app::Anwendung a;
  // The missing folder marks a book that lives in memory alone, so there is no file to move and
  // the status leaves out the recycle bin.
  app::band_einsetzen(a, kern::demo_buch(), {"Demo-Buch", std::nullopt});
  const std::size_t teile = a.band.offenes_buch.teile.size();
  app::aktualisieren(a, n::TeilEntfernen{});
  EXPECT_EQ(a.band.offenes_buch.teile.size(), teile - 1);
  EXPECT_EQ(a.status, "Teil entfernt");
}

TEST_F(Struktur, TeilVerschiebenUeberDasEndeMarkiertTrotzdem) {
  const std::string erster = teil_id(0);
  senden(n::TeilWaehlen{erster});
  // The first part cannot go further up, so the order stays, yet the structure is marked as
  // changed.
  senden(n::TeilVerschieben{-1});
  EXPECT_EQ(teil_id(0), erster);
  EXPECT_TRUE(a.band.struktur_geaendert);
  senden(n::TeilVerschieben{1});
  EXPECT_EQ(teil_id(1), erster);
}

// Chapters without a declared id are known by their running number: after a deletion the next
// chapter takes the deleted one's number, never its undo history.
TEST(StrukturOhneKennung, NachfolgerErbtKeinenVerlauf) {
  testhilfe::TempOrdner tmp;
  datei_schreiben(tmp / "band/teil-1.md", "# Teil\n\n## Alpha\n\nA.\n\n## Beta\n\nB.\n\n## Gamma\n\nC.\n");
  auto buch = kern::buch_laden(tmp / "band");
  ASSERT_TRUE(buch) << buch.error();
  app::Anwendung a;
  app::band_einsetzen(a, std::move(*buch), {"band", tmp / "band"});
  app::aktualisieren(a, n::KapitelWaehlen{"kap-02"});
  // Gives Beta, the second chapter and so kap-02, exactly one undo step, which the deletion has to
  // discard.
  app::aktualisieren(a, n::EditorAktion{texteditor::handlung::Aendern{texteditor::aenderung::Text{"Beta getippt "}}});
  ASSERT_EQ(a.navigation.verlaeufe["kap-02"].rueckgaengig_moeglich(), 1U);

  app::aktualisieren(a, n::KapitelLoeschen{});
  ASSERT_EQ(kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel)->titel, "Gamma");
  // Gamma was kap-03 and moves up to kap-02. Histories are stored under these ids, so Beta's step
  // would now apply to Gamma if it were still there.
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "kap-02");
  EXPECT_EQ(a.navigation.verlaeufe["kap-02"].rueckgaengig_moeglich(), 0U);
  // With an empty history the undo does nothing; a leftover step would bring Beta's text into
  // Gamma.
  app::aktualisieren(a, n::Rueckgaengig{});
  EXPECT_THAT(app::editor_text(a.navigation.kapitel_inhalt), HasSubstr("## Gamma\n\nC.\n"));
  EXPECT_THAT(app::editor_text(a.navigation.kapitel_inhalt), Not(HasSubstr("Beta")));
}

// A chapter's menu stays the menu of the chapter it was opened on when a move gives that chapter
// another running number, and closes when the chapter goes.
TEST(KapitelMenue, FolgtSeinemKapitelUndSchliesstMitIhm) {
  testhilfe::TempOrdner tmp;
  datei_schreiben(tmp / "band/teil-1.md", "# T\n\n## Alpha\n\nA.\n\n## Beta\n\nB.\n\n## Gamma\n\nC.\n");
  auto buch = kern::buch_laden(tmp / "band");
  ASSERT_TRUE(buch) << buch.error();
  app::Anwendung a;
  app::band_einsetzen(a, std::move(*buch), {"band", tmp / "band"});
  // Needs an id that the book holds, because kapitel_finden returns a null pointer for an unknown
  // one.
  const auto titel_von = [&](const std::string& id) { return kern::kapitel_finden(a.band.offenes_buch, id)->titel; };
  app::aktualisieren(a, n::KapitelWaehlen{"kap-03"});
  // The menu belongs to Beta while Gamma is the open chapter, so the test can tell the menu's
  // chapter from the editor's.
  app::aktualisieren(a, n::KontextmenueOeffnen{app::Kontextmenue{app::KapitelMenue{"kap-02"}, {0, 0}}});
  // Moves the open chapter Gamma up one place: Alpha, Beta, Gamma becomes Alpha, Gamma, Beta, and
  // Beta changes from kap-02 to kap-03.
  app::aktualisieren(a, n::KapitelVerschieben{-1});
  ASSERT_EQ(titel_von("kap-02"), "Gamma");
  ASSERT_TRUE(a.bedienung.kontextmenue);
  EXPECT_EQ(std::get<app::KapitelMenue>(a.bedienung.kontextmenue->art).kapitel, "kap-03");
  // The status message names no chapter. Chosen from the menu it has to reach Beta, the menu's
  // chapter, and leave Gamma in its old status although Gamma was open.
  app::aktualisieren(a, n::KontextmenueAuswahl{app::Kasten<app::Nachricht>(n::KapitelStatusSetzen{kern::KapitelStatus::Fertig})});
  EXPECT_EQ(kern::kapitel_finden(a.band.offenes_buch, "kap-03")->status, kern::KapitelStatus::Fertig);
  EXPECT_EQ(titel_von("kap-03"), "Beta");
  EXPECT_EQ(kern::kapitel_finden(a.band.offenes_buch, "kap-02")->status, kern::KapitelStatus::InArbeit);

  // The menu's entry made Beta the open chapter, which goes now.
  app::aktualisieren(a, n::KontextmenueOeffnen{app::Kontextmenue{app::KapitelMenue{"kap-03"}, {0, 0}}});
  app::aktualisieren(a, n::KapitelLoeschen{});
  EXPECT_EQ(kern::kapitel_finden(a.band.offenes_buch, "kap-03"), nullptr);
  EXPECT_FALSE(a.bedienung.kontextmenue);
}

}  // namespace

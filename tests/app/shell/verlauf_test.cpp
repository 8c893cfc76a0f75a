// Undo and redo through the update step: each chapter keeps its own history across chapter
// switches, a suggestion and a replace-all in the open chapter are one step each, and undoing
// after a save marks the work unsaved again.
#include <gtest/gtest.h>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"

namespace {

namespace n = app::nachrichten;
namespace h = texteditor::handlung;

// Book with one part and two chapters, inserted without a folder, so these tests work in memory
// and reach the editor through messages alone.
class VerlaufDerKapitel : public ::testing::Test {
 protected:
  app::Anwendung a;
  void SetUp() override {
    const auto kapitel = [](std::string id, std::string titel, std::string text) {
      return kern::Kapitel{.id = std::move(id), .titel = std::move(titel), .datei = "", .text = std::move(text), .notizen = ""};
    };
    kern::Buch buch;
    buch.teile.push_back(kern::Teil{.id = "teil-1",
                                    .titel = "Teil",
                                    .vorspann = "# Teil\n\n",
                                    .datei = "teil-1.md",
                                    .kapitel = {kapitel("eins", "Eins", "## Eins\n\nErster Text.\n"),
                                                kapitel("zwei", "Zwei", "## Zwei\n\nZweiter Text.\n")}});
    // The first chapter, "eins", is open after this call; the tests rely on that and start editing
    // without choosing a chapter.
    app::band_einsetzen(a, std::move(buch), {"Band", std::nullopt});
  }
  void tippen(std::u32string_view text) {
    // Each character is its own message, yet the tests expect one undo to take back the whole run,
    // so consecutive typing has to merge into a single step.
    for (char32_t c : text) app::aktualisieren(a, n::EditorAktion{h::Aendern{texteditor::aenderung::Tippen{c}}});
  }
  void ans_ende() { app::aktualisieren(a, n::EditorAktion{h::Bewegen{texteditor::Bewegung::Textende}}); }
  // Reads the open editor, not the chapter text stored in the book.
  std::string text() const { return app::editor_text(a.navigation.kapitel_inhalt); }
};

TEST_F(VerlaufDerKapitel, JedesKapitelBehaeltSeinenVerlauf) {
  ans_ende();
  tippen(U"Mehr eins.");
  app::aktualisieren(a, n::KapitelWaehlen{"zwei"});
  ans_ende();
  tippen(U"Mehr zwei.");
  app::aktualisieren(a, n::KapitelWaehlen{"eins"});
  ASSERT_EQ(text(), "## Eins\n\nErster Text.\nMehr eins.");

  app::aktualisieren(a, n::Rueckgaengig{});
  EXPECT_EQ(text(), "## Eins\n\nErster Text.\n");
  // The ten typed characters were one step, so the history is already empty here: the text stays
  // and only the status reports it.
  app::aktualisieren(a, n::Rueckgaengig{});
  EXPECT_EQ(a.status, "Nichts mehr rückgängig zu machen");

  // The history of "zwei" has to survive the detour through "eins": undo removes "Mehr zwei.", and
  // redo brings it back.
  app::aktualisieren(a, n::KapitelWaehlen{"zwei"});
  app::aktualisieren(a, n::Rueckgaengig{});
  EXPECT_EQ(text(), "## Zwei\n\nZweiter Text.\n");
  app::aktualisieren(a, n::Wiederholen{});
  EXPECT_EQ(text(), "## Zwei\n\nZweiter Text.\nMehr zwei.");
  // The chapter that was left holds its undone state.
  EXPECT_EQ(kern::kapitel_finden(a.band.offenes_buch, "eins")->text, "## Eins\n\nErster Text.\n");
}

TEST_F(VerlaufDerKapitel, RueckgaengigNachDemSpeichernIstWiederUngespeichert) {
  ans_ende();
  tippen(U"Neu");
  // Takes the place of a save, as there is no folder: the editor text goes into the book, then the
  // record of changed parts is emptied. The assertion fixes the saved state, so the later unsaved
  // mark can come only from the undo.
  app::editor_zurueckschreiben(a);
  a.band.geaenderte_teile.clear();
  ASSERT_FALSE(app::ungespeichert(a));
  app::aktualisieren(a, n::Rueckgaengig{});
  EXPECT_EQ(text(), "## Eins\n\nErster Text.\n");
  EXPECT_TRUE(app::ungespeichert(a));
  EXPECT_TRUE(a.navigation.editor_geaendert);
}

TEST_F(VerlaufDerKapitel, VorschlagUndErsetzenSindJeEinSchritt) {
  app::aktualisieren(a, n::VorschlagEinsetzen{"Erstes", 2, 0, 6});
  ASSERT_EQ(text(), "## Eins\n\nErstes Text.\n");
  app::aktualisieren(a, n::SucheOeffnen{false});
  app::aktualisieren(a, n::SuchtextSetzen{"Text"});
  app::aktualisieren(a, n::ErsatztextSetzen{"Wort"});
  app::aktualisieren(a, n::AlleErsetzen{});
  // No "Text" is left to replace, so this second run must not add a step; otherwise the first undo
  // below would still show "Erstes Wort."
  app::aktualisieren(a, n::AlleErsetzen{});
  ASSERT_EQ(text(), "## Eins\n\nErstes Wort.\n");

  app::aktualisieren(a, n::Rueckgaengig{});
  EXPECT_EQ(text(), "## Eins\n\nErstes Text.\n");
  app::aktualisieren(a, n::Rueckgaengig{});
  EXPECT_EQ(text(), "## Eins\n\nErster Text.\n");
  // Redo replays in the original order, first the suggestion, then the replacement.
  app::aktualisieren(a, n::Wiederholen{});
  app::aktualisieren(a, n::Wiederholen{});
  EXPECT_EQ(text(), "## Eins\n\nErstes Wort.\n");
}

// A heading changed by undo gives the chapter its old title back, as typing it would.
TEST_F(VerlaufDerKapitel, DerTitelFolgtDerUeberschrift) {
  // The caret starts in the heading line, so the typed "s" lands directly after "## Eins".
  app::aktualisieren(a, n::EditorAktion{h::Bewegen{texteditor::Bewegung::Zeilenende}});
  tippen(U"s");
  ASSERT_EQ(kern::kapitel_finden(a.band.offenes_buch, "eins")->titel, "Einss");
  app::aktualisieren(a, n::Rueckgaengig{});
  EXPECT_EQ(kern::kapitel_finden(a.band.offenes_buch, "eins")->titel, "Eins");
}

}  // namespace

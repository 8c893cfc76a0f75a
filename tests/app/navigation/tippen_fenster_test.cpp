// Typing in the real window on a Typst volume, with keys from the X server: the status bar, the
// editor's head row and the chapter's card show one word count (the prose), the writing
// statistics book the typed words, and Strg+S and closing the window write what was typed.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gemeinsam/xeingabe.hpp"

#include <filesystem>
#include <string>

#include "app/main/ansicht.hpp"
#include "gemeinsam/programmstart.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/statistik/statistik.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace fs = std::filesystem;
using testhilfe::warten_bis;

constexpr const char* teil =
    "= Anhang\n\n== Satz <kap:satz>\n\nEin Satz.\n#let x = 5 // ein Kommentar aus vielen Wörtern\n";

std::size_t prosa(const std::string& text) { return kern::kapiteltext_woerter(text, true); }

std::string editortext(const testhilfe::Programmlauf& l) { return app::editor_text(l.zustand().navigation.kapitel_inhalt); }

kern::Tag heute(const app::Anwendung& a) {
  const auto& tage = a.navigation.schreibbuchfuehrung.statistik.tage;
  const auto tag = tage.find(kern::tagesschluessel(kern::lokales_datum(std::chrono::system_clock::now())));
  return tag == tage.end() ? kern::Tag{} : tag->second;
}

TEST(TippenFenster, TypstBandZaehltEinmalUndSpeichertDasGetippte) {
  if (!testhilfe::eigene_anzeige()) GTEST_SKIP() << "keine eigene Anzeige (Xvfb fehlt oder Qt läuft schon)";
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "buch/teil-1.typ", teil);
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "buch").string());
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json",
                             R"({"stil": "zandorel", "autospeichern": true, "sprachpruefung": false})");
  auto l = testhilfe::programm_starten(tmp.pfad());
  ASSERT_TRUE(l);
  auto& f = l->fenster();
  ASSERT_EQ(l->zustand().navigation.aktuelles_kapitel, "satz");
  testhilfe::XEingabe x;
  ASSERT_TRUE(x.bereit());
  ASSERT_TRUE(x.fokus(f));

  // Into the editor's first line, then to the end of the line "Ein Satz.".
  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  x.klicken(*editor, QPoint(60, 40));
  ASSERT_TRUE(warten_bis([&] { return editor->hasFocus(); }));
  const auto zeile = [&] { return app::cursor_lesen(l->zustand().navigation.kapitel_inhalt).zeile; };
  for (int i = 0; i < 5 && zeile() != 2; ++i) x.taste(zeile() < 2 ? XK_Down : XK_Up);
  ASSERT_EQ(zeile(), 2u);
  x.taste(XK_End);
  ASSERT_TRUE(x.tippen(U" Zwei mehr"));
  ASSERT_TRUE(warten_bis([&] { return editortext(*l).find("Ein Satz. Zwei mehr\n") != std::string::npos; }))
      << editortext(*l);

  const std::size_t w = prosa(editortext(*l));
  const auto ansicht = app::ansicht(l->zustand());
  EXPECT_TRUE(oberflaeche::finde_text(ansicht, fmt::format("{} / 2\u202F000 Wörter", w))) << "Statusleiste";
  EXPECT_TRUE(oberflaeche::finde_text(ansicht, fmt::format("{} Wörter", w))) << "Kopfzeile";
  EXPECT_TRUE(oberflaeche::finde_text(ansicht, fmt::format("{} / 2\u202F000", w))) << "Karte";
  EXPECT_EQ(heute(l->zustand()).hinzu, 2u);
  EXPECT_EQ(heute(l->zustand()).entfernt, 0u);

  x.taste(XK_s, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().status.starts_with("Gespeichert um "); })) << l->zustand().status;
  EXPECT_THAT(testhilfe::datei_lesen(tmp / "buch/teil-1.typ"), ::testing::HasSubstr("Ein Satz. Zwei mehr\n"));

  // Closing the window saves what was typed since.
  ASSERT_TRUE(x.tippen(U" drei"));
  ASSERT_TRUE(warten_bis([&] { return editortext(*l).find("mehr drei\n") != std::string::npos; }));
  f.close();
  ASSERT_TRUE(warten_bis([&] { return !f.isVisible(); }));
  EXPECT_THAT(testhilfe::datei_lesen(tmp / "buch/teil-1.typ"), ::testing::HasSubstr("Ein Satz. Zwei mehr drei\n"));
}

}  // namespace

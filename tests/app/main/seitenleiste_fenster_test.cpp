// The chapter side panel in the real window, with clicks and keys from the X server: the author
// chooses the inspector's "Tempo" tab and sees the chapter's figures, types a sentence and sees
// the "Stil" figures follow, and on "Text" presses an outline entry to jump to its heading.
#include "gemeinsam/fenstertest.hpp"

#include "app/editor/inhalt.hpp"
#include "plattform/oberflaeche/lebend.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using testhilfe::warten_bis;

class SeitenleisteImFenster : public testhilfe::Fenstertest {
 protected:
  void vor_dem_start() override {
    testhilfe::datei_schreiben(tmp / "buch/teil-1.md",
                               "# Teil\n\n## Kapitel [k]: Eins\n\nDer erste Satz steht hier.\n\n"
                               "### Abschnitt Zwei\n\nNoch ein Satz.\n");
  }

  // The live widget that draws the text, shown in the window.
  QWidget* gezeigt(std::string_view t) {
    const auto fund = oberflaeche::finde_text(app::ansicht(l->zustand()), t);
    if (!fund) return nullptr;
    QWidget* w = testhilfe::lebend_zu(l->baum(), *fund);
    return w && w->isVisibleTo(&l->fenster()) ? w : nullptr;
  }

  bool reiter_klicken(std::string_view beschriftung) {
    QWidget* reiter = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), beschriftung);
    if (!reiter) return false;
    x->klicken(*reiter, reiter->rect().center());
    return true;
  }
};

TEST_F(SeitenleisteImFenster, TempoZeigtDieZahlenUndStilFolgtDemTippen) {
  ASSERT_TRUE(reiter_klicken("Tempo"));
  ASSERT_TRUE(warten_bis([&] { return gezeigt("SCHREIBTEMPO") != nullptr; }));
  EXPECT_NE(gezeigt("Fortschritt"), nullptr);
  EXPECT_NE(gezeigt("LESETEMPO"), nullptr);
  EXPECT_NE(gezeigt("Zu wenig Fließtext für den Satzrhythmus."), nullptr);

  ASSERT_TRUE(reiter_klicken("Stil"));
  ASSERT_TRUE(warten_bis([&] { return gezeigt("Zu wenig Text") != nullptr; }));
  const auto hinweis = [&](std::string_view zahlen) {
    const auto fund = oberflaeche::finde_text_teil(app::ansicht(l->zustand()), zahlen);
    QWidget* w = fund ? testhilfe::lebend_zu(l->baum(), *fund) : nullptr;
    return w && w->isVisibleTo(&l->fenster());
  };
  ASSERT_TRUE(warten_bis([&] { return hinweis("(hier 8 Wörter, 2 Sätze)"); }));

  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  x->klicken(*editor, QPoint(editor->width() / 2, editor->height() - 20));
  x->taste(XK_End, {XK_Control_L});
  ASSERT_TRUE(x->tippen(U" Ein dritter Satz kommt dazu."));
  EXPECT_TRUE(warten_bis([&] { return hinweis("(hier 13 Wörter, 3 Sätze)"); }));
}

TEST_F(SeitenleisteImFenster, GliederungSpringtZurUeberschrift) {
  ASSERT_TRUE(reiter_klicken("Text"));
  ASSERT_TRUE(warten_bis([&] { return gezeigt("GLIEDERUNG") != nullptr; }));
  oberflaeche::Lebend* eintrag = nullptr;
  ASSERT_TRUE(warten_bis([&] { return (eintrag = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Abschnitt Zwei")); }));
  x->klicken(*eintrag, eintrag->rect().center());
  const std::size_t zeile = 4;  // "### Abschnitt Zwei" in the chapter's text
  ASSERT_EQ(app::editor_text(l->zustand().navigation.kapitel_inhalt).find("### Abschnitt Zwei"),
            std::string_view("## Kapitel [k]: Eins\n\nDer erste Satz steht hier.\n\n").size());
  EXPECT_TRUE(warten_bis([&] { return app::cursor_lesen(l->zustand().navigation.kapitel_inhalt).zeile == zeile; }));
  EXPECT_EQ(app::cursor_lesen(l->zustand().navigation.kapitel_inhalt).spalte, 0u);
  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(warten_bis([&] { return editor->hasFocus(); }));
}

}  // namespace

// Search and replace in the real window: a word selected with the keys, Strg+F, the hit rows drawn,
// Enter jumps to the hit; then a replacement typed, "Alle ersetzen …" and its confirmation
// clicked, and after Strg+S the chapter file on disk holds the replacement.
#include "gemeinsam/fenstertest.hpp"

#include <gmock/gmock.h>

#include "plattform/oberflaeche/suche.hpp"

namespace {

using testhilfe::warten_bis;

class SucheImFenster : public testhilfe::Fenstertest {
 protected:
  void vor_dem_start() override {
    testhilfe::datei_schreiben(tmp / "buch/teil-1.md", "# Teil\n\n## Kapitel [k]: Eins\n\nDer Wal taucht, ein Wal singt.\n");
  }
  QWidget* knopf(std::string_view beschriftung) {
    return testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), beschriftung);
  }
  bool dialog_offen() const { return l->zustand().korrektur.suchleiste_offen; }
  bool suchfeld_hat_fokus() {
    QWidget* feld = l->baum().finde("suchfeld");
    return dialog_offen() && feld && feld->hasFocus();
  }
  std::optional<std::pair<texteditor::Position, texteditor::Position>> auswahl() const {
    return l->zustand().navigation.kapitel_inhalt.lesen()->puffer.auswahl_bereich();
  }
};

TEST_F(SucheImFenster, WortSuchenSpringenUndAlleErsetzen) {
  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  x->klicken(*editor, QPoint(60, 40));
  ASSERT_TRUE(warten_bis([&] { return editor->hasFocus(); }));
  x->taste(XK_End, {XK_Control_L});
  x->taste(XK_Up);
  x->taste(XK_Home);
  for (int i = 0; i < 4; ++i) x->taste(XK_Right);
  for (int i = 0; i < 3; ++i) x->taste(XK_Right, {XK_Shift_L});
  ASSERT_TRUE(warten_bis([&] { return app::auswahl_text(l->zustand().navigation.kapitel_inhalt) == "Wal"; }));

  x->taste(XK_f, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return suchfeld_hat_fokus(); }));
  EXPECT_EQ(l->zustand().korrektur.suchzustand->suchtext, "Wal");
  oberflaeche::Lebend* zeile = lebend_finden([](const oberflaeche::Knoten& k) {
    return k.art == oberflaeche::Art::Text && oberflaeche::knoten_text(k) == "Zeile 3";
  });
  ASSERT_NE(zeile, nullptr);
  EXPECT_TRUE(zeile->isVisible());
  EXPECT_TRUE(oberflaeche::finde_text(app::ansicht(l->zustand()), "2 Treffer in 1 Kapitel"));

  // Enter takes the author to the current hit, selected in the editor.
  x->taste(XK_Return);
  // The overlay's closing rebuilds the window's tree, so the editor is looked up again.
  ASSERT_TRUE(warten_bis([&] {
    QWidget* jetzt = l->baum().finde("kapitel-editor");
    return !dialog_offen() && jetzt && jetzt->hasFocus();
  }));
  EXPECT_EQ(auswahl(), (std::pair<texteditor::Position, texteditor::Position>{{2, 4}, {2, 7}}));

  x->taste(XK_f, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return suchfeld_hat_fokus(); }));
  oberflaeche::Lebend* ersatz = textfeld("Ersetzen durch");
  ASSERT_NE(ersatz, nullptr);
  // A click into the replacement input; the chapter list lies beneath it and keeps no focus.
  x->klicken(*ersatz, ersatz->rect().center());
  ASSERT_TRUE(warten_bis([&] { return QApplication::focusWidget() && ersatz->isAncestorOf(QApplication::focusWidget()); }));
  ASSERT_TRUE(x->tippen(U"Hai"));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().korrektur.suchzustand->ersatz == "Hai"; }))
      << l->zustand().korrektur.suchzustand->suchtext;
  ASSERT_TRUE(warten_bis([&] { return oberflaeche::finde_text(app::ansicht(l->zustand()), "→ Der Hai taucht, ein Wal singt.").has_value(); }));

  QWidget* alle = knopf("Alle ersetzen …");
  ASSERT_NE(alle, nullptr);
  x->klicken(*alle, alle->rect().center());
  ASSERT_TRUE(warten_bis([&] { return knopf("2 Ersetzungen jetzt ausführen") != nullptr; }));
  QWidget* ja = knopf("2 Ersetzungen jetzt ausführen");
  x->klicken(*ja, ja->rect().center());
  ASSERT_TRUE(warten_bis([&] { return l->zustand().status.starts_with("2 Ersetzungen im geöffneten Band"); }))
      << l->zustand().status;

  x->taste(XK_Escape);
  ASSERT_TRUE(warten_bis([&] { return !dialog_offen(); }));
  x->taste(XK_s, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().status.starts_with("Gespeichert um "); })) << l->zustand().status;
  EXPECT_THAT(testhilfe::datei_lesen(tmp / "buch/teil-1.md"), ::testing::HasSubstr("Der Hai taucht, ein Hai singt."));
}

}  // namespace

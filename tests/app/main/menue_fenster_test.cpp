// The structure of the book changed the way the author changes it in the window: F2 and a new
// title, Strg+K and part of a chapter's title, a right click on a chapter and its delete entry;
// each checked in the part file on disk or in the chapter the editor shows.
#include "gemeinsam/fenstertest.hpp"

#include <gmock/gmock.h>

#include "app/editor/inhalt.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testhilfe::warten_bis;

class MenueImFenster : public testhilfe::Fenstertest {
 protected:
  void vor_dem_start() override {
    testhilfe::datei_schreiben(tmp / "buch/teil-1.md",
                               "# Teil\n\n## Kapitel [k]: Eins\n\nErstes.\n\n## Kapitel [z]: Zwei\n\nZweites.\n");
  }
  std::string teil_auf_platte() const { return testhilfe::datei_lesen(tmp / "buch/teil-1.md"); }
  void speichern() {
    x->taste(XK_s, {XK_Control_L});
    ASSERT_TRUE(warten_bis([&] { return l->zustand().status.starts_with("Gespeichert um "); })) << l->zustand().status;
  }
  // Clicks the button with the label in the view as drawn now.
  bool knopf_klicken(std::string_view beschriftung, unsigned taste = 1) {
    x->abgleichen();
    QWidget* knopf = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), beschriftung);
    if (!knopf) return false;
    x->klicken(*knopf, knopf->rect().center(), taste);
    return true;
  }
};

TEST_F(MenueImFenster, F2BenenntDasKapitelUm) {
  x->taste(XK_F2);
  ASSERT_TRUE(warten_bis([&] { return l->zustand().dialoge.namensdialog.has_value(); }));
  ASSERT_TRUE(warten_bis([&] { return QApplication::focusWidget() && l->baum().finde("dialog-eingabe"); }));
  x->taste(XK_a, {XK_Control_L});
  ASSERT_TRUE(x->tippen(U"Anfang"));
  ASSERT_TRUE(warten_bis([&] {
    const auto& d = l->zustand().dialoge.namensdialog;
    return d && d->eingabe == "Anfang";
  }));
  x->taste(XK_Return);
  ASSERT_TRUE(warten_bis([&] { return !l->zustand().dialoge.namensdialog; }));
  speichern();
  EXPECT_THAT(teil_auf_platte(), HasSubstr("## Kapitel [k]: Anfang\n"));
  EXPECT_THAT(teil_auf_platte(), Not(HasSubstr("Eins")));
}

TEST_F(MenueImFenster, StrgKUndEinTeilDesTitelsOeffnetDasKapitel) {
  ASSERT_EQ(l->zustand().navigation.aktuelles_kapitel, "k");
  x->taste(XK_k, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.befehlspalette.has_value(); }));
  ASSERT_TRUE(x->tippen(U"zwei"));
  ASSERT_TRUE(warten_bis([&] {
    const auto& p = l->zustand().bedienung.befehlspalette;
    return p && p->anfrage == "zwei";
  }));
  x->taste(XK_Return);
  ASSERT_TRUE(warten_bis([&] { return l->zustand().navigation.aktuelles_kapitel == "z"; }));
  EXPECT_FALSE(l->zustand().bedienung.befehlspalette);
  EXPECT_THAT(app::editor_text(l->zustand().navigation.kapitel_inhalt), HasSubstr("Zweites."));
}

TEST_F(MenueImFenster, RechtsklickKapitelLoeschen) {
  ASSERT_TRUE(knopf_klicken("Zwei", 3));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.kontextmenue.has_value(); }));
  EXPECT_EQ(l->zustand().navigation.aktuelles_kapitel, "z");
  ASSERT_TRUE(knopf_klicken("Kapitel löschen …"));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().dialoge.rueckfrage.has_value(); }));
  ASSERT_TRUE(knopf_klicken("Löschen"));
  ASSERT_TRUE(warten_bis([&] { return !kern::kapitel_finden(l->zustand().band.offenes_buch, "z"); }));
  speichern();
  EXPECT_THAT(teil_auf_platte(), Not(HasSubstr("Zwei")));
  EXPECT_THAT(teil_auf_platte(), HasSubstr("Erstes."));
}

TEST_F(MenueImFenster, MenueleisteOeffnetWechseltUndEscapeSchliesst) {
  ASSERT_TRUE(knopf_klicken("Datei"));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.offenes_menue == 0; }));
  // Sliding along the bar switches menus: the drop-down leaves the bar uncovered.
  QWidget* ansicht = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Ansicht");
  ASSERT_NE(ansicht, nullptr);
  x->bewegen(*ansicht, ansicht->rect().center());
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.offenes_menue == 2; }));
  x->taste(XK_Escape);
  ASSERT_TRUE(warten_bis([&] { return !l->zustand().bedienung.offenes_menue; }));
  ASSERT_TRUE(knopf_klicken("Datei"));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.offenes_menue == 0; }));
  ASSERT_TRUE(knopf_klicken("Neuer Buchteil …"));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().dialoge.namensdialog.has_value(); }));
  EXPECT_FALSE(l->zustand().bedienung.offenes_menue);
}

}  // namespace

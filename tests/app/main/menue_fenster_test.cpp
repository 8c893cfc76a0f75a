// The structure of the book changed the way the author changes it in the window: F2 and a new
// title, Strg+K and part of a chapter's title, a right click on a chapter and its delete entry,
// the open chapter chosen again, a new chapter, a deleted chapter taken back from the timeline;
// each checked in the part file on disk or in the chapter the editor shows.
#include "gemeinsam/fenstertest.hpp"

#include <gmock/gmock.h>

#include "app/editor/inhalt.hpp"
#include "kern/speicher/laden.hpp"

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
  std::string editortext() const { return app::editor_text(l->zustand().navigation.kapitel_inhalt); }
  // Clicks into the chapter editor and puts the caret at the end of the chapter.
  void ans_kapitelende() {
    QWidget* editor = l->baum().finde("kapitel-editor");
    ASSERT_NE(editor, nullptr);
    x->klicken(*editor, {editor->width() / 2, editor->height() / 2});
    x->taste(XK_End, {XK_Control_L});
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

// Opening the menu leaves the open chapter open; its delete entry acts on the menu's chapter.
TEST_F(MenueImFenster, RechtsklickKapitelLoeschen) {
  ASSERT_TRUE(knopf_klicken("Zwei", 3));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.kontextmenue.has_value(); }));
  EXPECT_EQ(l->zustand().navigation.aktuelles_kapitel, "k");
  ASSERT_TRUE(knopf_klicken("Kapitel löschen …"));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().navigation.aktuelles_kapitel == "z"; }));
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

// The open chapter chosen again, by a click on its card and through its right-click menu, keeps
// the place the author writes at: typing goes on there, and the reference lands there.
TEST_F(MenueImFenster, OffenesKapitelNochmalWaehlenBehaeltDieSchreibstelle) {
  ans_kapitelende();
  ASSERT_TRUE(x->tippen(U"Hallo"));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Hallo"); })) << editortext();
  ASSERT_TRUE(knopf_klicken("Eins"));
  ASSERT_TRUE(x->tippen(U" Welt"));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Hallo Welt"); })) << editortext();
  ASSERT_TRUE(knopf_klicken("Eins", 3));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.kontextmenue.has_value(); }));
  ASSERT_TRUE(knopf_klicken("Verweis auf dieses Kapitel einfügen"));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Hallo Welt@kap:k"); })) << editortext();
  speichern();
  EXPECT_THAT(teil_auf_platte(), ::testing::StartsWith("# Teil\n\n## Kapitel [k]: Eins\n\nErstes.\n"));
  EXPECT_THAT(teil_auf_platte(), HasSubstr("Hallo Welt@kap:k"));
  EXPECT_THAT(teil_auf_platte(), HasSubstr("## Kapitel [z]: Zwei\n\nZweites."));
}

// The name dialog says where the new chapter goes, and it goes there: behind the open chapter.
TEST_F(MenueImFenster, NeuesKapitelKommtWohinDerDialogSagt) {
  x->taste(XK_n, {XK_Control_L, XK_Shift_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().dialoge.namensdialog.has_value(); }));
  ASSERT_TRUE(warten_bis([&] {
    return lebend_finden([](const oberflaeche::Knoten& k) {
             const auto* t = std::get_if<oberflaeche::TextDaten>(&k.daten);
             return t && t->text == "Das Kapitel kommt hinter „Eins“. Den Titel kannst du später ändern.";
           }) != nullptr;
  }));
  ASSERT_TRUE(warten_bis([&] { return QApplication::focusWidget() && l->baum().finde("dialog-eingabe"); }));
  ASSERT_TRUE(x->tippen(U"Mitte"));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().dialoge.namensdialog->eingabe == "Mitte"; }));
  x->taste(XK_Return);
  ASSERT_TRUE(warten_bis([&] { return !l->zustand().dialoge.namensdialog; }));
  speichern();
  const std::string platte = teil_auf_platte();
  const auto eins = platte.find("## Kapitel [k]: Eins"), mitte = platte.find("Mitte"), zwei = platte.find("## Kapitel [z]: Zwei");
  ASSERT_NE(mitte, std::string::npos) << platte;
  EXPECT_LT(eins, mitte) << platte;
  EXPECT_LT(mitte, zwei) << platte;
}

// A deleted chapter comes back from the timeline of its part: the version saved before the
// deletion offers it, and taking it back puts it where it stood, on disk at once.
TEST_F(MenueImFenster, GeloeschtesKapitelKommtAusDerZeitleisteZurueck) {
  ASSERT_TRUE(knopf_klicken("Zwei", 3));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.kontextmenue.has_value(); }));
  ASSERT_TRUE(knopf_klicken("Kapitel löschen …"));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().dialoge.rueckfrage.has_value(); }));
  ASSERT_TRUE(knopf_klicken("Löschen"));
  ASSERT_TRUE(warten_bis([&] { return !kern::kapitel_finden(l->zustand().band.offenes_buch, "z"); }));
  speichern();
  ASSERT_THAT(teil_auf_platte(), Not(HasSubstr("Zwei")));

  x->taste(XK_h, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().zeitleiste.zeitleiste_panel != nullptr; }));
  ASSERT_TRUE(warten_bis([&] { return testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "„Zwei“ zurückholen"); }));
  ASSERT_TRUE(knopf_klicken("„Zwei“ zurückholen"));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().status == "„Zwei“ ist wieder ein Kapitel"; })) << l->zustand().status;
  EXPECT_THAT(teil_auf_platte(), HasSubstr("Erstes.\n\n## Kapitel [z]: Zwei\n\nZweites.\n"));
  const auto buch = kern::buch_laden(tmp / "buch");
  ASSERT_TRUE(buch) << buch.error();
  ASSERT_EQ(buch->teile.size(), 1U);
  ASSERT_EQ(buch->teile[0].kapitel.size(), 2U);
  EXPECT_EQ(buch->teile[0].kapitel[1].id, "z");
  EXPECT_EQ(buch->teile[0].kapitel[1].titel, "Zwei");
  EXPECT_EQ(l->zustand().navigation.aktuelles_kapitel, "z");
}

// Words typed just before the chapter is deleted are in the version the timeline offers, and
// come back with the chapter.
TEST_F(MenueImFenster, GetippteWorteKommenMitDemGeloeschtenKapitelZurueck) {
  ans_kapitelende();
  ASSERT_TRUE(x->tippen(U"Letzte Worte"));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Letzte Worte"); })) << editortext();
  ASSERT_TRUE(knopf_klicken("Eins", 3));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.kontextmenue.has_value(); }));
  ASSERT_TRUE(knopf_klicken("Kapitel löschen …"));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().dialoge.rueckfrage.has_value(); }));
  ASSERT_TRUE(knopf_klicken("Löschen"));
  ASSERT_TRUE(warten_bis([&] { return !kern::kapitel_finden(l->zustand().band.offenes_buch, "k"); }));
  speichern();
  ASSERT_THAT(teil_auf_platte(), Not(HasSubstr("Eins")));

  x->taste(XK_h, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().zeitleiste.zeitleiste_panel != nullptr; }));
  ASSERT_TRUE(warten_bis([&] { return testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "„Eins“ zurückholen"); }));
  ASSERT_TRUE(knopf_klicken("„Eins“ zurückholen"));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().status == "„Eins“ ist wieder ein Kapitel"; })) << l->zustand().status;
  EXPECT_THAT(teil_auf_platte(), HasSubstr("Erstes.\n\nLetzte Worte"));
  const auto buch = kern::buch_laden(tmp / "buch");
  ASSERT_TRUE(buch) << buch.error();
  ASSERT_EQ(buch->teile[0].kapitel.size(), 2U);
  EXPECT_EQ(buch->teile[0].kapitel[0].id, "k");
  EXPECT_THAT(buch->teile[0].kapitel[0].text, HasSubstr("Letzte Worte"));
  EXPECT_EQ(buch->teile[0].kapitel[1].id, "z");
}

// A volume mixing chapters with and without declared ids, Markdown and Typst: the reference
// entry of another chapter's menu writes where the author writes, in the chapter open before.
class VerweisImFenster : public MenueImFenster {
 protected:
  void vor_dem_start() override {
    testhilfe::datei_schreiben(tmp / "buch/reihenfolge.txt", "teil-1.md\nteil-2.typ\n");
    testhilfe::datei_schreiben(tmp / "buch/teil-1.md",
                               "# Grundlagen\n\n## Der erste Socket\n\nEin Socket.\n\n"
                               "## [fehler] Wenn die Leitung schweigt\n\nStille.\n");
    testhilfe::datei_schreiben(tmp / "buch/teil-2.typ", "= Anhang\n\n== Glossar <glossar>\n\nWörter.\n\n== Register\n\nListe.\n");
  }
  const std::string erstes = "kap-01";
  bool verweis_von(std::string_view kapitel) {
    if (!knopf_klicken(kapitel, 3)) return false;
    if (!warten_bis([&] { return l->zustand().bedienung.kontextmenue.has_value(); })) return false;
    EXPECT_EQ(l->zustand().navigation.aktuelles_kapitel, erstes);
    return knopf_klicken("Verweis auf dieses Kapitel einfügen");
  }
};

TEST_F(VerweisImFenster, VerweisLandetWoDerAutorSchreibt) {
  ASSERT_EQ(l->zustand().navigation.aktuelles_kapitel, erstes);
  ans_kapitelende();
  ASSERT_TRUE(x->tippen(U"Siehe "));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Siehe "); })) << editortext();
  ASSERT_TRUE(verweis_von("Wenn die Leitung schweigt"));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Siehe @kap:fehler"); })) << editortext();
  ASSERT_TRUE(x->tippen(U"."));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Siehe @kap:fehler."); })) << editortext();
  EXPECT_EQ(l->zustand().navigation.aktuelles_kapitel, erstes);
  speichern();

  EXPECT_THAT(teil_auf_platte(), HasSubstr("Siehe @kap:fehler.\n## [fehler] Wenn die Leitung schweigt\n\nStille.\n"));
  const auto buch = kern::buch_laden(tmp / "buch");
  ASSERT_TRUE(buch) << buch.error();
  ASSERT_EQ(buch->teile.size(), 2U);
  ASSERT_EQ(buch->teile[0].kapitel.size(), 2U);
  EXPECT_EQ(buch->teile[0].kapitel[1].id, "fehler");
  EXPECT_EQ(buch->teile[0].kapitel[1].titel, "Wenn die Leitung schweigt");
  EXPECT_EQ(testhilfe::datei_lesen(tmp / "buch/teil-2.typ"), "= Anhang\n\n== Glossar <glossar>\n\nWörter.\n\n== Register\n\nListe.\n");
}

// With the caret in front of the open chapter's heading the reference is refused: the heading
// stays the chapter's, and the chapter stays one of its own.
TEST_F(VerweisImFenster, VerweisNieVorDieUeberschrift) {
  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  x->klicken(*editor, {editor->width() / 2, editor->height() / 2});
  x->taste(XK_Home, {XK_Control_L});
  ASSERT_TRUE(verweis_von("Wenn die Leitung schweigt"));
  ASSERT_TRUE(warten_bis([&] {
    return l->zustand().status == "Ein Verweis gehört in den Text: setze die Schreibmarke unter die Kapitelüberschrift.";
  })) << l->zustand().status;
  EXPECT_THAT(editortext(), ::testing::StartsWith("## Der erste Socket\n"));
  x->taste(XK_End, {XK_Control_L});
  ASSERT_TRUE(x->tippen(U"Mehr."));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Mehr."); })) << editortext();
  speichern();
  EXPECT_THAT(teil_auf_platte(), ::testing::StartsWith("# Grundlagen\n\n## Der erste Socket\n\nEin Socket.\n\nMehr."));
  EXPECT_THAT(teil_auf_platte(), Not(HasSubstr("@kap:")));
}

}  // namespace

// A chapter's heading as the window writes it, the way the author goes: a new chapter takes the
// words typed after its name, a renamed heading keeps its id, a reference names an id the
// chapter declares, the chapter menu acts on its own chapter, and a chapter that is a whole file
// stays one when a chapter is added behind it. A volume of Markdown and Typst parts with declared
// and undeclared ids; keys and clicks through the X server, the files read from disk after
// Strg+S and after a restart.
#include "gemeinsam/kapitel_fenstertest.hpp"

#include <gmock/gmock.h>

#include <string>

#include "app/editor/inhalt.hpp"
#include "kern/speicher/laden.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;
using testhilfe::warten_bis;

class KapitelkopfImFenster : public testhilfe::Kapitelfenstertest {
 protected:
  // Running numbers: dienst 1 (declared), Betrieb kap-02, Fehlersuche kap-03, Messrechner kap-04,
  // einstellungen 5 (declared), Anhang kap-06 and Werkzeuge kap-07 (whole files).
  void vor_dem_start() override {
    datei_schreiben(tmp / "buch/reihenfolge.txt", "teil-1.md\nteil-2.typ\nteil-3.md\nteil-4.typ\n");
    datei_schreiben(tmp / "buch/teil-1.md",
                    "# Netz\n\n## Ein Dienst im Netz [dienst]\n\nDienst.\n\n## Betrieb mit systemd\n\nBetrieb.\n\n"
                    "## Fehlersuche im Netz\n\nFehler.\n");
    datei_schreiben(tmp / "buch/teil-2.typ",
                    "= Messen\n\n== Der Messrechner\n\nRechner.\n\n== Einstellungen <einstellungen>\n\nWerte.\n");
    datei_schreiben(tmp / "buch/teil-3.md", "# Anhang\n\nNur Text ohne Kopf.\n");
    datei_schreiben(tmp / "buch/teil-4.typ", "= Werkzeuge\n\nListe der Werkzeuge.\n");
    datei_schreiben(tmp / "konfig/zandorel/einstellungen.json", R"({"sprachpruefung": false, "autospeichern": false})");
  }

  // Clicks the button around the last element with the text in the view: the one on the
  // overlay that lies over the page, where the page shows the same word.
  bool oben_klicken(std::string_view beschriftung) {
    const auto ansicht = app::ansicht(a());
    const auto passt = [&](const oberflaeche::Knoten& k) {
      const auto* t = std::get_if<oberflaeche::TextDaten>(&k.daten);
      return t && t->text == beschriftung;
    };
    int alle = 0;
    (void)oberflaeche::detail::finde(ansicht, [&](const oberflaeche::Knoten& k) { return passt(k) && (++alle, false); });
    int n = 0;
    const auto fund = oberflaeche::detail::finde(ansicht, [&](const oberflaeche::Knoten& k) { return passt(k) && ++n == alle; });
    if (!fund) return false;
    oberflaeche::Lebend* knopf = nullptr;
    for (auto* w : testhilfe::lebender_pfad(l->baum(), fund->pfad))
      if (w->art() == oberflaeche::Art::Knopf) knopf = w;
    if (!knopf) return false;
    x->klicken(*knopf, knopf->rect().center());
    return true;
  }
  bool kartenmenue(std::string_view titel) {
    return klicken(titel, 3) && warten_bis([&] { return a().bedienung.kontextmenue.has_value(); });
  }
  bool getippt(std::u32string_view text, std::string_view erwartet) {
    return x->tippen(text) && warten_bis([&] { return editortext().find(erwartet) != std::string::npos; });
  }
  // The name dialog: its field as it opened, then the title typed over it and Enter.
  std::optional<std::string> namensdialog(std::u32string_view titel) {
    if (!warten_bis([&] { return a().dialoge.namensdialog.has_value(); })) return std::nullopt;
    if (!warten_bis([&] { return QApplication::focusWidget() && l->baum().finde("dialog-eingabe"); })) return std::nullopt;
    const std::string vorher = a().dialoge.namensdialog->eingabe;
    x->taste(XK_a, {XK_Control_L});
    if (!x->tippen(titel)) return std::nullopt;
    if (!warten_bis([&] { return a().dialoge.namensdialog && !a().dialoge.namensdialog->eingabe.empty() &&
                                 a().dialoge.namensdialog->eingabe.ends_with(std::string(titel.begin(), titel.end())); }))
      return std::nullopt;
    x->taste(XK_Return);
    if (!warten_bis([&] { return !a().dialoge.namensdialog; })) return std::nullopt;
    return vorher;
  }
};

// Strg+Umschalt+N, a title, Enter: the caret stands on the empty line below the new heading, and
// the first sentence is the new chapter's, also after a restart.
TEST_F(KapitelkopfImFenster, NeuesKapitelNimmtDenErstenSatzUnterSeineUeberschrift) {
  struct Fall {
    std::u32string_view nach;
    const char* nach_titel;
    std::u32string_view titel;
    const char* datei;
    const char* erwartet;
  };
  const Fall faelle[] = {
      {U"Fehlersuche", "Fehlersuche im Netz", U"Zwischenstand", "teil-1.md",
       "Fehler.\n## Kapitel [zwischenstand]: Zwischenstand\nWenn der Dienst nicht antwortet.\n"},
      {U"Messrechner", "Der Messrechner", U"Messwerte speichern", "teil-2.typ",
       "Rechner.\n\n== Messwerte speichern <messwerte-speichern>\nWenn der Dienst nicht antwortet.\n"},
  };
  for (const Fall& f : faelle) {
    ASSERT_TRUE(kapitel_waehlen(f.nach, f.nach_titel));
    x->taste(XK_n, {XK_Control_L, XK_Shift_L});
    ASSERT_TRUE(namensdialog(f.titel));
    ASSERT_TRUE(warten_bis([&] { return offen() && offen()->titel == std::string(f.titel.begin(), f.titel.end()); }));
    EXPECT_TRUE(warten_bis([&] { return oberflaeche::finde_text(app::ansicht(a()), "Zeile 2, Spalte 1").has_value(); }));
    ASSERT_TRUE(getippt(U"Wenn der Dienst nicht antwortet.", "Wenn der Dienst nicht antwortet.")) << editortext();
    ASSERT_TRUE(speichern()) << a().status;
    EXPECT_THAT(datei(f.datei), HasSubstr(f.erwartet)) << datei(f.datei);
  }
  ASSERT_TRUE(neu_starten());
  for (const char* titel : {"Zwischenstand", "Messwerte speichern"}) {
    const kern::Kapitel* k = mit_titel(titel);
    ASSERT_NE(k, nullptr) << titel;
    EXPECT_THAT(k->text, HasSubstr("Wenn der Dienst nicht antwortet.")) << titel;
  }
  EXPECT_THAT(mit_titel("Fehlersuche im Netz")->text, Not(HasSubstr("antwortet")));
  EXPECT_THAT(mit_titel("Der Messrechner")->text, Not(HasSubstr("antwortet")));
}

// F2 on a heading written "## Titel [id]": card and field show the title alone, the new title
// takes its place, and the id stays; a Typst label stays the same way.
TEST_F(KapitelkopfImFenster, UmbenennenBehaeltDieKennung) {
  ASSERT_TRUE(kapitel_waehlen(U"Dienst", "Ein Dienst im Netz"));
  EXPECT_NE(testhilfe::live_knopf(l->baum(), app::ansicht(a()), "Ein Dienst im Netz"), nullptr);
  EXPECT_FALSE(oberflaeche::finde_text(app::ansicht(a()), "Ein Dienst im Netz [dienst]"));
  x->taste(XK_F2);
  EXPECT_EQ(namensdialog(U"Ein erster Dienst"), "Ein Dienst im Netz");
  ASSERT_TRUE(kapitel_waehlen(U"Einstellungen", "Einstellungen"));
  x->taste(XK_F2);
  EXPECT_EQ(namensdialog(U"Alle Einstellungen"), "Einstellungen");
  ASSERT_TRUE(speichern()) << a().status;
  EXPECT_THAT(datei("teil-1.md"), HasSubstr("\n## Ein erster Dienst [dienst]\n\nDienst.\n"));
  EXPECT_THAT(datei("teil-2.typ"), HasSubstr("\n== Alle Einstellungen <einstellungen>\n\nWerte.\n"));

  ASSERT_TRUE(neu_starten());
  const kern::Kapitel* dienst = kern::kapitel_finden(a().band.offenes_buch, "dienst");
  ASSERT_NE(dienst, nullptr);
  EXPECT_EQ(dienst->titel, "Ein erster Dienst");
  const kern::Kapitel* einstellungen = kern::kapitel_finden(a().band.offenes_buch, "einstellungen");
  ASSERT_NE(einstellungen, nullptr);
  EXPECT_EQ(einstellungen->titel, "Alle Einstellungen");
}

// The references the window inserts for chapters without a declared id, from the card menu and
// from the palette, name an id the window declared in their headings; after both chapters moved
// each still leads to the chapter it was inserted for.
TEST_F(KapitelkopfImFenster, VerweisHaeltUeberVerschiebenUndNeustart) {
  ASSERT_TRUE(kapitel_waehlen(U"Fehlersuche", "Fehlersuche im Netz"));
  ASSERT_TRUE(ins_editorende());
  ASSERT_TRUE(getippt(U"Siehe ", "Fehler.\nSiehe "));
  ASSERT_TRUE(kartenmenue("Betrieb mit systemd"));
  ASSERT_TRUE(klicken("Verweis auf dieses Kapitel einfügen"));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Siehe @kap:betrieb-mit-systemd"); })) << editortext();
  ASSERT_TRUE(getippt(U" und ", "@kap:betrieb-mit-systemd und "));
  ASSERT_TRUE(palette(U"Verweis Messrechner"));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with(" und @kap:der-messrechner"); })) << editortext();
  EXPECT_EQ(offen()->titel, "Fehlersuche im Netz");

  // Fehlersuche moves above Betrieb, Messrechner below Einstellungen.
  x->taste(XK_Up, {XK_Alt_L, XK_Shift_L});
  ASSERT_TRUE(warten_bis([&] { return a().band.offenes_buch.teile[0].kapitel[1].titel == "Fehlersuche im Netz"; }));
  ASSERT_TRUE(kapitel_waehlen(U"Messrechner", "Der Messrechner"));
  x->taste(XK_Down, {XK_Alt_L, XK_Shift_L});
  ASSERT_TRUE(warten_bis([&] { return a().band.offenes_buch.teile[1].kapitel[1].titel == "Der Messrechner"; }));
  ASSERT_TRUE(speichern()) << a().status;
  EXPECT_THAT(datei("teil-1.md"), HasSubstr("\n## Kapitel [betrieb-mit-systemd]: Betrieb mit systemd\n\nBetrieb.\n"));
  EXPECT_THAT(datei("teil-2.typ"), HasSubstr("\n== Der Messrechner <der-messrechner>\n\nRechner.\n"));

  ASSERT_TRUE(neu_starten());
  const kern::Buch& buch = a().band.offenes_buch;
  const kern::Kapitel* fehlersuche = mit_titel("Fehlersuche im Netz");
  ASSERT_NE(fehlersuche, nullptr);
  EXPECT_THAT(fehlersuche->text, HasSubstr("Siehe @kap:betrieb-mit-systemd und @kap:der-messrechner"));
  ASSERT_NE(kern::kapitel_finden(buch, "betrieb-mit-systemd"), nullptr);
  EXPECT_EQ(kern::kapitel_finden(buch, "betrieb-mit-systemd")->titel, "Betrieb mit systemd");
  ASSERT_NE(kern::kapitel_finden(buch, "der-messrechner"), nullptr);
  EXPECT_EQ(kern::kapitel_finden(buch, "der-messrechner")->titel, "Der Messrechner");
}

// While a chapter's menu or a question about the open chapter is open, the window's keys do not
// move or switch chapters behind it: the menu's state and the question's deletion land on the
// chapter they were opened for.
TEST_F(KapitelkopfImFenster, MenueUndRueckfrageHaltenDieTastenDesFenstersZurueck) {
  ASSERT_TRUE(kapitel_waehlen(U"Fehlersuche", "Fehlersuche im Netz"));
  ASSERT_TRUE(kartenmenue("Betrieb mit systemd"));
  x->taste(XK_Up, {XK_Alt_L, XK_Shift_L});
  ASSERT_TRUE(oben_klicken("Fertig"));
  ASSERT_TRUE(warten_bis([&] { return !a().bedienung.kontextmenue.has_value(); }));
  EXPECT_EQ(mit_titel("Betrieb mit systemd")->status, kern::KapitelStatus::Fertig);
  EXPECT_EQ(mit_titel("Fehlersuche im Netz")->status, kern::KapitelStatus::InArbeit);

  ASSERT_TRUE(kartenmenue("Ein Dienst im Netz"));
  ASSERT_TRUE(klicken("Kapitel löschen …"));
  ASSERT_TRUE(warten_bis([&] { return a().dialoge.rueckfrage.has_value(); }));
  x->taste(XK_Down, {XK_Alt_L});
  ASSERT_TRUE(klicken("Löschen"));
  ASSERT_TRUE(warten_bis([&] { return !a().dialoge.rueckfrage.has_value(); }));
  ASSERT_TRUE(speichern()) << a().status;
  EXPECT_EQ(datei("teil-1.md"), "# Netz\n\n## Betrieb mit systemd\n\nBetrieb.\n\n## Fehlersuche im Netz\n\nFehler.\n");

  ASSERT_TRUE(neu_starten());
  ASSERT_NE(mit_titel("Betrieb mit systemd"), nullptr);
  EXPECT_EQ(mit_titel("Betrieb mit systemd")->status, kern::KapitelStatus::Fertig);
  EXPECT_EQ(mit_titel("Fehlersuche im Netz")->status, kern::KapitelStatus::InArbeit);
  EXPECT_EQ(mit_titel("Ein Dienst im Netz"), nullptr);
}

// A new chapter behind a chapter that is a whole part file: that chapter gets a heading of its
// own first, and after a restart it is still there, with its text and its id.
TEST_F(KapitelkopfImFenster, GanzeDateiBleibtKapitelHinterDemNeuenKapitel) {
  struct Fall {
    std::u32string_view waehlen;
    const char* titel;
    const char* datei;
    const char* danach;
  };
  const Fall faelle[] = {
      {U"Anhang", "Anhang", "teil-3.md",
       "# Anhang\n\n## Anhang\n\nNur Text ohne Kopf.\n## Kapitel [nachtrag]: Nachtrag\nNeuer Text.\n"},
      {U"Werkzeuge", "Werkzeuge", "teil-4.typ",
       "= Werkzeuge\n\n== Werkzeuge\n\nListe der Werkzeuge.\n== Nachtrag <nachtrag-2>\nNeuer Text.\n"},
  };
  for (const Fall& f : faelle) {
    ASSERT_TRUE(kapitel_waehlen(f.waehlen, f.titel));
    x->taste(XK_n, {XK_Control_L, XK_Shift_L});
    ASSERT_TRUE(namensdialog(U"Nachtrag"));
    ASSERT_TRUE(warten_bis([&] { return offen() && offen()->titel == "Nachtrag"; }));
    ASSERT_TRUE(getippt(U"Neuer Text.", "Neuer Text."));
    ASSERT_TRUE(speichern()) << a().status;
    EXPECT_EQ(datei(f.datei), f.danach);
  }
  ASSERT_TRUE(neu_starten());
  for (const Fall& f : faelle) {
    const kern::Kapitel* k = mit_titel(f.titel);
    ASSERT_NE(k, nullptr) << f.titel;
    EXPECT_THAT(k->text, Not(HasSubstr("Neuer Text.")));
    EXPECT_THAT(k->text, ::testing::AnyOf(HasSubstr("Nur Text ohne Kopf."), HasSubstr("Liste der Werkzeuge.")));
  }
  // The new chapter in the part before it moved the running number of the second.
  EXPECT_EQ(mit_titel("Anhang")->id, "kap-06");
  EXPECT_EQ(mit_titel("Werkzeuge")->id, "kap-08");
  EXPECT_EQ(a().band.offenes_buch.teile[2].kapitel.size(), 2U);
  EXPECT_EQ(a().band.offenes_buch.teile[3].kapitel.size(), 2U);
}

}  // namespace

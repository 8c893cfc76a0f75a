// What the author types into a chapter can change how its part file is cut into chapters: an id
// typed into a heading, a heading typed by hand, a code fence left open. In the real window, with
// the author's keys through the X server, Strg+S makes the window's chapters the ones the next load
// reads, and notes and states stay with their chapters on disk and after a restart, in Markdown
// and Typst parts.
#include "gemeinsam/kapitel_fenstertest.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>

#include "app/editor/inhalt.hpp"
#include "kern/speicher/kapitelmeta.hpp"
#include "kern/speicher/laden.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;
using testhilfe::warten_bis;
using kern::KapitelStatus;

class KapitelschnittImFenster : public testhilfe::Kapitelfenstertest {
 protected:
  // Running numbers: Erste Schritte kap-01, Verbindung kap-02, Fühler kap-03, werkzeugkette
  // (declared), Modelle kap-05; Fehler beim Lesen kap-06, weiter (declared), Ausblick kap-08.
  void vor_dem_start() override {
    datei_schreiben(tmp / "buch/reihenfolge.txt", "teil-1.md\nteil-2.typ\n");
    datei_schreiben(tmp / "buch/teil-1.md",
                    "# Teil eins\n\n## Erste Schritte mit Dart\n\nErster Text.\n\n## Verbindung zum Dienst\n\nZweiter "
                    "Text.\n\n## Der Fühler am Bus\n\nDritter Text.\n\n## Kapitel [werkzeugkette]: Die Kette der "
                    "Werkzeuge\n\nVierter Text, siehe @kap:werkzeugkette.\n\n## Modelle für Messwerte\n\nFünfter Text.\n");
    datei_schreiben(tmp / "buch/teil-2.typ",
                    "= Teil zwei\n\n== Fehler beim Lesen\n\nSechster.\n\n== Weiter <weiter>\n\nSiebter.\n\n== "
                    "Ausblick\n\nAchter.\n");
    datei_schreiben(kern::kapitel_json(tmp / "buch"), R"({
  "kap-02": {"wortziel": 2000, "status": "Fertig", "notizen": "Notiz Verbindung"},
  "kap-03": {"wortziel": 3000, "status": "Ueberarbeitet", "notizen": "Notiz Fuehler"},
  "werkzeugkette": {"wortziel": 2000, "status": "Entwurf", "notizen": "Notiz Kette"},
  "kap-06": {"wortziel": 2000, "status": "Ueberarbeitet", "notizen": "Notiz Lesen"},
  "weiter": {"wortziel": 2000, "status": "Fertig", "notizen": "Notiz Weiter"},
  "kap-08": {"wortziel": 2000, "status": "Entwurf", "notizen": "Notiz Ausblick"}
})");
    datei_schreiben(tmp / "konfig/zandorel/einstellungen.json", R"({"sprachpruefung": false, "autospeichern": false})");
  }

  struct Daten {
    std::string id;
    std::string notizen;
    KapitelStatus status;
    bool operator==(const Daten&) const = default;
  };
  static Daten daten(const kern::Kapitel* k) {
    return k ? Daten{k->id, k->notizen, k->status} : Daten{"(fehlt)", "", KapitelStatus::Entwurf};
  }

  static std::vector<std::string> kapitelliste(const kern::Buch& buch) {
    std::vector<std::string> liste;
    for (const kern::Teil& t : buch.teile)
      for (const kern::Kapitel& k : t.kapitel)
        liste.push_back(fmt::format("{} | {} | {} | {}", k.id, k.titel, k.notizen, kern::status_name(k.status)));
    return liste;
  }

  // The window's chapters are the ones a load of the folder reads, with the same ids and data.
  void wie_beim_laden() {
    auto geladen = kern::buch_laden(tmp / "buch");
    ASSERT_TRUE(geladen) << geladen.error();
    EXPECT_EQ(kapitelliste(a().band.offenes_buch), kapitelliste(*geladen));
  }

  // The end of the heading line.
  bool ans_kopfende() {
    if (!in_den_editor()) return false;
    x->taste(XK_Home, {XK_Control_L});
    x->taste(XK_End);
    return true;
  }

  // The lines typed, each ended with Enter.
  bool zeilen_tippen(std::initializer_list<std::u32string_view> zeilen) {
    for (std::u32string_view z : zeilen) {
      if (!x->tippen(z)) return false;
      x->taste(XK_Return);
    }
    return true;
  }
};

// An id typed at the end of a heading renames the chapter, which keeps its notes and state: in the
// window at once after Strg+S (the palette offers the new id), in kapitel.json, and after a restart.
TEST_F(KapitelschnittImFenster, GetippteKennungBehaeltNotizUndStand) {
  ASSERT_TRUE(kapitel_waehlen(U"Verbindung", "Verbindung zum Dienst"));
  ASSERT_TRUE(ans_kopfende());
  ASSERT_TRUE(x->tippen(U" [dienst]"));
  ASSERT_TRUE(kapitel_waehlen(U"Lesen", "Fehler beim Lesen"));
  ASSERT_TRUE(ans_kopfende());
  ASSERT_TRUE(x->tippen(U" <lesefehler>"));
  ASSERT_TRUE(warten_bis([&] { return editortext().starts_with("== Fehler beim Lesen <lesefehler>\n"); }));
  ASSERT_TRUE(speichern()) << a().status;

  EXPECT_EQ(daten(mit_titelanfang("Verbindung")), (Daten{"dienst", "Notiz Verbindung", KapitelStatus::Fertig}));
  EXPECT_EQ(daten(mit_titelanfang("Fehler beim Lesen")), (Daten{"lesefehler", "Notiz Lesen", KapitelStatus::Ueberarbeitet}));
  EXPECT_EQ(daten(offen()).id, "lesefehler");
  wie_beim_laden();
  const std::string json = datei_lesen(kern::kapitel_json(tmp / "buch"));
  EXPECT_THAT(json, HasSubstr("\"dienst\": {\n    \"wortziel\": 2000,\n    \"status\": \"Fertig\",\n    \"notizen\": \"Notiz Verbindung\""));
  EXPECT_THAT(json, Not(HasSubstr("\"kap-02\"")));

  // The palette's reference names the new id.
  ASSERT_TRUE(ins_editorende());
  ASSERT_TRUE(x->tippen(U"Siehe "));
  ASSERT_TRUE(palette(U"Verweis Verbindung"));
  ASSERT_TRUE(warten_bis([&] { return editortext().find("Siehe @kap:") != std::string::npos; })) << editortext();
  EXPECT_THAT(editortext(), HasSubstr("Siehe @kap:dienst"));
  ASSERT_TRUE(speichern()) << a().status;

  ASSERT_TRUE(neu_starten());
  EXPECT_EQ(daten(mit_titelanfang("Verbindung")), (Daten{"dienst", "Notiz Verbindung", KapitelStatus::Fertig}));
  EXPECT_EQ(daten(mit_titelanfang("Fehler beim Lesen")), (Daten{"lesefehler", "Notiz Lesen", KapitelStatus::Ueberarbeitet}));
  EXPECT_EQ(daten(mit_titelanfang("Weiter")), (Daten{"weiter", "Notiz Weiter", KapitelStatus::Fertig}));
}

// "Alle ersetzen" over a heading's id: the chapter keeps its note under the new id.
TEST_F(KapitelschnittImFenster, ErsetzteKennungBehaeltDieNotiz) {
  ASSERT_TRUE(kapitel_waehlen(U"Kette", "Die Kette der Werkzeuge"));
  ASSERT_TRUE(in_den_editor());
  x->taste(XK_f, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return a().korrektur.suchleiste_offen; }));
  ASSERT_TRUE(x->tippen(U"werkzeugkette"));
  ASSERT_TRUE(warten_bis([&] { return a().korrektur.suchzustand && a().korrektur.suchzustand->suchtext == "werkzeugkette"; }));
  oberflaeche::Lebend* ersatz = textfeld("Ersetzen durch");
  ASSERT_NE(ersatz, nullptr);
  x->klicken(*ersatz, ersatz->rect().center());
  ASSERT_TRUE(warten_bis([&] { return QApplication::focusWidget() && ersatz->isAncestorOf(QApplication::focusWidget()); }));
  ASSERT_TRUE(x->tippen(U"kette"));
  ASSERT_TRUE(warten_bis([&] { return a().korrektur.suchzustand->ersatz == "kette"; }));
  QWidget* alle = nullptr;
  ASSERT_TRUE(warten_bis([&] { return (alle = testhilfe::live_knopf(l->baum(), app::ansicht(a()), "Alle ersetzen …")); }));
  x->klicken(*alle, alle->rect().center());
  QWidget* ja = nullptr;
  ASSERT_TRUE(warten_bis(
      [&] { return (ja = testhilfe::live_knopf(l->baum(), app::ansicht(a()), "2 Ersetzungen jetzt ausführen")); }));
  x->klicken(*ja, ja->rect().center());
  ASSERT_TRUE(warten_bis([&] { return a().status.starts_with("2 Ersetzungen"); })) << a().status;
  x->taste(XK_Escape);
  ASSERT_TRUE(warten_bis([&] { return !a().korrektur.suchleiste_offen; }));
  ASSERT_TRUE(speichern()) << a().status;

  EXPECT_EQ(daten(mit_titelanfang("Die Kette")), (Daten{"kette", "Notiz Kette", KapitelStatus::Entwurf}));
  wie_beim_laden();
  ASSERT_TRUE(neu_starten());
  EXPECT_EQ(daten(mit_titelanfang("Die Kette")), (Daten{"kette", "Notiz Kette", KapitelStatus::Entwurf}));
}

// A heading typed by hand splits a chapter off: the new chapter gets no one's data, every later
// chapter keeps its own through the new running numbers, and the caret stays where it was typing.
TEST_F(KapitelschnittImFenster, GetippteUeberschriftVerschiebtKeineDaten) {
  ASSERT_TRUE(kapitel_waehlen(U"Erste Schritte", "Erste Schritte mit Dart"));
  ASSERT_TRUE(ins_editorende());
  ASSERT_TRUE(zeilen_tippen({U"## Zwischenspiel: Dart installieren", U"", U"Ein Absatz."}));
  ASSERT_TRUE(kapitel_waehlen(U"Lesen", "Fehler beim Lesen"));
  ASSERT_TRUE(ins_editorende());
  ASSERT_TRUE(zeilen_tippen({U"== Zwischenspiel in Typst", U"", U"Noch ein Absatz."}));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Noch ein Absatz.\n"); }));
  ASSERT_TRUE(speichern()) << a().status;

  ASSERT_EQ(a().band.offenes_buch.teile[0].kapitel.size(), 6U);
  ASSERT_NE(offen(), nullptr);
  EXPECT_EQ(offen()->titel, "Zwischenspiel in Typst");
  EXPECT_EQ(editortext(), offen()->text);
  EXPECT_EQ(app::cursor_lesen(a().navigation.kapitel_inhalt).zeile, 3U);
  const auto erwartet = [&] {
    EXPECT_EQ(daten(mit_titelanfang("Zwischenspiel: Dart")), (Daten{"kap-02", "", KapitelStatus::InArbeit}));
    EXPECT_EQ(daten(mit_titelanfang("Verbindung")), (Daten{"kap-03", "Notiz Verbindung", KapitelStatus::Fertig}));
    EXPECT_EQ(daten(mit_titelanfang("Der F")), (Daten{"kap-04", "Notiz Fuehler", KapitelStatus::Ueberarbeitet}));
    EXPECT_EQ(daten(mit_titelanfang("Modelle")), (Daten{"kap-06", "", KapitelStatus::InArbeit}));
    EXPECT_EQ(daten(mit_titelanfang("Fehler beim Lesen")), (Daten{"kap-07", "Notiz Lesen", KapitelStatus::Ueberarbeitet}));
    EXPECT_EQ(daten(mit_titelanfang("Zwischenspiel in Typst")), (Daten{"kap-08", "", KapitelStatus::InArbeit}));
    EXPECT_EQ(daten(mit_titelanfang("Ausblick")), (Daten{"kap-10", "Notiz Ausblick", KapitelStatus::Entwurf}));
  };
  erwartet();
  wie_beim_laden();
  // The author goes on typing in the chapter split off.
  ASSERT_TRUE(x->tippen(U"Weiter getippt."));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Noch ein Absatz.\nWeiter getippt."); })) << editortext();
  ASSERT_TRUE(speichern()) << a().status;

  ASSERT_TRUE(neu_starten());
  erwartet();
}

// A code fence left open at a chapter's end: the chapter refuses to move, naming the line; once
// saved, the window shows the chapter behind it taken in; closing the fence brings that chapter
// back with its declared id and its note, also after a restart. The same for a Typst raw block.
TEST_F(KapitelschnittImFenster, OffenerCodezaunNimmtDasKapitelDahinterAuf) {
  ASSERT_TRUE(kapitel_waehlen(U"Bus", "Der Fühler am Bus"));
  ASSERT_TRUE(ins_editorende());
  ASSERT_TRUE(zeilen_tippen({U"```bash", U"i2cdetect -y 1"}));
  x->taste(XK_Up, {XK_Alt_L, XK_Shift_L});
  ASSERT_TRUE(warten_bis([&] { return a().status.find("endet in einem offenen Block") != std::string::npos; }))
      << a().status;
  EXPECT_EQ(a().status,
            "„Der Fühler am Bus“ endet in einem offenen Block (Zeile 5: „```bash“) und nähme das Kapitel dahinter auf; "
            "es bleibt, wo es ist.");
  EXPECT_EQ(a().band.offenes_buch.teile[0].kapitel[2].titel, "Der Fühler am Bus");

  ASSERT_TRUE(kapitel_waehlen(U"Weiter", "Weiter"));
  ASSERT_TRUE(ins_editorende());
  ASSERT_TRUE(zeilen_tippen({U"```rust", U"fn main() {}"}));
  x->taste(XK_Up, {XK_Alt_L, XK_Shift_L});
  ASSERT_TRUE(warten_bis([&] { return a().status.find("(Zeile 5: „```rust“)") != std::string::npos; })) << a().status;

  ASSERT_TRUE(speichern()) << a().status;
  EXPECT_EQ(mit_titelanfang("Die Kette"), nullptr);
  EXPECT_EQ(mit_titelanfang("Ausblick"), nullptr);
  EXPECT_EQ(daten(mit_titelanfang("Der F")), (Daten{"kap-03", "Notiz Fuehler", KapitelStatus::Ueberarbeitet}));
  wie_beim_laden();

  ASSERT_TRUE(neu_starten());
  EXPECT_EQ(mit_titelanfang("Die Kette"), nullptr);
  // Closing the fence on the line after the listing's line, six lines below the heading.
  ASSERT_TRUE(kapitel_waehlen(U"Bus", "Der Fühler am Bus"));
  ASSERT_TRUE(in_den_editor());
  x->taste(XK_Home, {XK_Control_L});
  for (int i = 0; i < 6; ++i) x->taste(XK_Down);
  ASSERT_TRUE(zeilen_tippen({U"```", U""}));
  ASSERT_TRUE(warten_bis([&] { return editortext().find("i2cdetect -y 1\n```\n\n") != std::string::npos; }))
      << editortext();
  ASSERT_TRUE(speichern()) << a().status;
  EXPECT_EQ(daten(mit_titelanfang("Die Kette")), (Daten{"werkzeugkette", "Notiz Kette", KapitelStatus::Entwurf}));
  EXPECT_EQ(daten(mit_titelanfang("Der F")), (Daten{"kap-03", "Notiz Fuehler", KapitelStatus::Ueberarbeitet}));
  wie_beim_laden();

  ASSERT_TRUE(neu_starten());
  EXPECT_EQ(daten(mit_titelanfang("Die Kette")), (Daten{"werkzeugkette", "Notiz Kette", KapitelStatus::Entwurf}));
  EXPECT_EQ(daten(mit_titelanfang("Modelle")), (Daten{"kap-05", "", KapitelStatus::InArbeit}));
  EXPECT_EQ(daten(mit_titelanfang("Weiter")), (Daten{"weiter", "Notiz Weiter", KapitelStatus::Fertig}));
  // Ausblick, still taken in, waits with its note for its raw block to be closed.
  EXPECT_THAT(datei_lesen(kern::kapitel_json(tmp / "buch")), HasSubstr("\"notizen\": \"Notiz Ausblick\""));
}

}  // namespace

// A chapter stays the same chapter in the real window: chapters without a declared id are known by
// their running number, which deleting, moving and taking back parts and chapters changes. On a
// volume that mixes declared and undeclared ids in Markdown and Typst parts, the author's keys and
// clicks go through the X server, and the files are read from disk after Strg+S and after a restart.
#include "gemeinsam/kapitel_fenstertest.hpp"

#include <gmock/gmock.h>

#include <string>

#include "app/editor/inhalt.hpp"
#include "kern/speicher/kapitelmeta.hpp"
#include "kern/speicher/struktur.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;
using testhilfe::warten_bis;

constexpr const char* delta = "# Teil drei\n\n## Delta\n\nVierter Text.\n";

class KapitelImFenster : public testhilfe::Kapitelfenstertest {
 protected:
  // Running numbers: vorwort 1 (declared), eps 2 (declared), Zeta kap-03, Alpha kap-04, Beta
  // kap-05, Gamma kap-06, Delta kap-07.
  void vor_dem_start() override {
    datei_schreiben(tmp / "buch/reihenfolge.txt", "vorwort.md\nteil-1.typ\nteil-2.md\nteil-3.md\n");
    datei_schreiben(tmp / "buch/vorwort.md", "## Kapitel [vorwort]: Vorwort\n\nAm Anfang.\n");
    datei_schreiben(tmp / "buch/teil-1.typ", "= Teil eins\n\n== Epsilon <eps>\n\nFünfter.\n\n== Zeta\n\nSechster.\n");
    datei_schreiben(tmp / "buch/teil-2.md",
                    "# Teil zwei\n\n## Alpha\n\nErster Text.\n\n## Beta\n\nZweiter Text.\n\n## Gamma\n\nDritter Text.\n");
    datei_schreiben(tmp / "buch/teil-3.md", delta);
    datei_schreiben(tmp / "konfig/zandorel/einstellungen.json", R"({"sprachpruefung": false, "autospeichern": false})");
  }
};

// Deleting Beta renumbers Gamma and Delta; taking the removed part of Delta back from the recycle
// bin reads the volume anew. The editor keeps Gamma with Gamma's history: Strg+Z takes back what
// was typed in Gamma, and Delta's file is never written with Gamma's text.
TEST_F(KapitelImFenster, VerlaufBleibtNachDemPapierkorbBeiSeinemKapitel) {
  ASSERT_TRUE(kapitel_waehlen(U"Beta", "Beta"));
  ASSERT_TRUE(palette(U"Kapitel schen"));
  ASSERT_TRUE(klicken("Löschen"));
  ASSERT_TRUE(warten_bis([&] { return offen() && offen()->titel == "Gamma"; }));
  ASSERT_TRUE(speichern()) << a().status;

  ASSERT_TRUE(ins_editorende());
  ASSERT_TRUE(x->tippen(U" Neu in Gamma."));
  ASSERT_TRUE(warten_bis([&] { return editortext().find("Neu in Gamma.") != std::string::npos; }));
  ASSERT_TRUE(speichern()) << a().status;
  ASSERT_THAT(datei("teil-2.md"), HasSubstr("Dritter Text.\n Neu in Gamma."));

  ASSERT_TRUE(kapitel_waehlen(U"Delta", "Delta"));
  ASSERT_TRUE(palette(U"Teil entfernen"));
  ASSERT_TRUE(klicken("Entfernen"));
  ASSERT_TRUE(warten_bis([&] { return a().band.offenes_buch.teile.size() == 3U; }));
  ASSERT_TRUE(kapitel_waehlen(U"Gamma", "Gamma"));
  x->taste(XK_h, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return a().zeitleiste.zeitleiste_panel != nullptr; }));
  ASSERT_TRUE(klicken("Papierkorb (1)"));
  ASSERT_TRUE(klicken("Zurückholen"));
  ASSERT_TRUE(warten_bis([&] { return a().status.ends_with("er steht am Ende des Buches"); })) << a().status;
  x->taste(XK_Escape);
  ASSERT_TRUE(warten_bis([&] { return a().zeitleiste.zeitleiste_panel == nullptr; }));

  ASSERT_NE(offen(), nullptr);
  EXPECT_EQ(offen()->titel, "Gamma");
  EXPECT_THAT(editortext(), HasSubstr("## Gamma\n"));
  ASSERT_TRUE(ins_editorende());
  x->taste(XK_z, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return editortext().find("Neu in Gamma.") == std::string::npos; })) << editortext();
  ASSERT_TRUE(speichern()) << a().status;
  EXPECT_EQ(datei("teil-3.md"), delta);
  EXPECT_THAT(datei("teil-2.md"), HasSubstr("## Gamma\n\nDritter Text.\n"));
  EXPECT_THAT(datei("teil-2.md"), Not(HasSubstr("Neu in Gamma.")));

  ASSERT_TRUE(neu_starten());
  ASSERT_NE(mit_titel("Gamma"), nullptr);
  EXPECT_EQ(mit_titel("Gamma")->datei, "teil-2.md");
  ASSERT_NE(mit_titel("Delta"), nullptr);
  EXPECT_EQ(mit_titel("Delta")->text, "## Delta\n\nVierter Text.\n");
  EXPECT_EQ(mit_titel("Beta"), nullptr);
}

// The chapter data as an earlier session with notes typed and Strg+S leaves them.
class KapiteldatenImFenster : public KapitelImFenster {
 protected:
  void vor_dem_start() override {
    KapitelImFenster::vor_dem_start();
    datei_schreiben(kern::kapitel_json(tmp / "buch"), R"({
  "kap-03": {"wortziel": 1000, "status": "Entwurf", "notizen": "Notiz Zeta"},
  "kap-05": {"wortziel": 2000, "status": "Ueberarbeitet", "notizen": "Notiz Beta"},
  "kap-06": {"wortziel": 3000, "status": "Fertig", "notizen": "Notiz Gamma"}
})");
  }
};

// Notes, state and word goal are kept by chapter id: moving a chapter and a part renumbers the
// chapters between, and after Strg+S and a restart each chapter has its own data again.
TEST_F(KapiteldatenImFenster, FolgenVerschobenenKapiteln) {
  ASSERT_NE(mit_titel("Gamma"), nullptr);
  ASSERT_EQ(mit_titel("Gamma")->notizen, "Notiz Gamma");

  ASSERT_TRUE(kapitel_waehlen(U"Gamma", "Gamma"));
  x->taste(XK_Up, {XK_Alt_L, XK_Shift_L});
  ASSERT_TRUE(warten_bis([&] { return a().band.offenes_buch.teile[2].kapitel[1].titel == "Gamma"; }));
  ASSERT_TRUE(speichern()) << a().status;
  ASSERT_TRUE(kapitel_waehlen(U"Zeta", "Zeta"));
  ASSERT_TRUE(palette(U"Teil nach unten schieben"));
  ASSERT_TRUE(warten_bis([&] { return a().band.offenes_buch.teile[2].datei == "teil-1.typ"; }));
  ASSERT_TRUE(speichern()) << a().status;
  EXPECT_EQ(datei("reihenfolge.txt"), "vorwort.md\nteil-2.md\nteil-1.typ\nteil-3.md\n");

  ASSERT_TRUE(neu_starten());
  struct Erwartet {
    const char* titel;
    const char* id;
    const char* notizen;
    kern::KapitelStatus status;
    std::uint64_t wortziel;
  } const erwartet[] = {
      {"Alpha", "kap-02", "", kern::KapitelStatus::InArbeit, 2000},
      {"Gamma", "kap-03", "Notiz Gamma", kern::KapitelStatus::Fertig, 3000},
      {"Beta", "kap-04", "Notiz Beta", kern::KapitelStatus::Ueberarbeitet, 2000},
      {"Zeta", "kap-06", "Notiz Zeta", kern::KapitelStatus::Entwurf, 1000},
      {"Delta", "kap-07", "", kern::KapitelStatus::InArbeit, 2000},
  };
  for (const Erwartet& e : erwartet) {
    SCOPED_TRACE(e.titel);
    const kern::Kapitel* k = mit_titel(e.titel);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->id, e.id);
    EXPECT_EQ(k->notizen, e.notizen);
    EXPECT_EQ(k->status, e.status);
    EXPECT_EQ(k->wortziel, e.wortziel);
  }
  // The notes editor of the chapter shows its own note.
  ASSERT_TRUE(kapitel_waehlen(U"Gamma", "Gamma"));
  EXPECT_EQ(app::editor_text(a().navigation.notiz_editor), "Notiz Gamma");
}

// A new part with a new chapter, and a reference to it from the palette: the heading names the id
// the palette wrote, so after Strg+S and a restart the reference still finds its chapter.
TEST_F(KapitelImFenster, VerweisAufNeuesKapitelHaeltNachDemNeustart) {
  ASSERT_TRUE(palette(U"Neuer Buchteil"));
  ASSERT_TRUE(warten_bis([&] { return a().dialoge.namensdialog.has_value(); }));
  ASSERT_TRUE(x->tippen(U"Anhang"));
  x->taste(XK_Return);
  ASSERT_TRUE(warten_bis([&] {
    return a().dialoge.namensdialog && a().dialoge.namensdialog->art == app::NamensdialogArt::NeuesKapitel;
  }));
  ASSERT_TRUE(x->tippen(U"Glossar"));
  x->taste(XK_Return);
  ASSERT_TRUE(warten_bis([&] { return offen() && offen()->titel == "Glossar"; }));
  const std::string anhang = offen()->datei;

  ASSERT_TRUE(kapitel_waehlen(U"Vorwort", "Vorwort"));
  ASSERT_TRUE(ins_editorende());
  ASSERT_TRUE(x->tippen(U" Siehe "));
  ASSERT_TRUE(palette(U"Verweis Glossar"));
  ASSERT_TRUE(warten_bis([&] { return editortext().find("Siehe @kap:") != std::string::npos; })) << editortext();
  ASSERT_TRUE(speichern()) << a().status;
  const std::string vorwort = datei("vorwort.md");
  const std::size_t stelle = vorwort.find("@kap:");
  ASSERT_NE(stelle, std::string::npos);
  const std::string ziel(kern::kennung_lesen(std::string_view(vorwort).substr(stelle + 5)));
  EXPECT_EQ(ziel, "glossar");
  EXPECT_THAT(datei(anhang.c_str()), HasSubstr("## Kapitel [glossar]: Glossar\n"));

  ASSERT_TRUE(neu_starten());
  ASSERT_NE(mit_titel("Glossar"), nullptr);
  EXPECT_EQ(mit_titel("Glossar")->id, ziel);
  ASSERT_EQ(offen()->titel, "Vorwort");
  EXPECT_TRUE(warten_bis([&] { return oberflaeche::finde_text(app::ansicht(a()), "→ @kap:glossar").has_value(); }));
  EXPECT_FALSE(oberflaeche::finde_text(app::ansicht(a()), "✗ @kap:glossar (Ziel fehlt)").has_value());
}

}  // namespace

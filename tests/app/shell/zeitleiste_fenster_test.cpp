// The timeline in the real window: Strg+H over a volume whose versions come from real saves, an
// older version chosen and brought back whole or by one passage, and a removed part taken back
// from the recycle bin; each checked in the files on disk.
#include "gemeinsam/fenstertest.hpp"

#include <chrono>

#include "app/editor/inhalt.hpp"
#include "app/shell/zeitleiste/stand_beschriftung.hpp"
#include "kern/speicher/ablage.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/speicher/papierkorb.hpp"
#include "kern/speicher/sichern.hpp"
#include "kern/speicher/versionen.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using namespace std::chrono_literals;

class ZeitleisteImFenster : public testhilfe::Fenstertest {
protected:
  kern::Zeitpunkt aelter = std::chrono::system_clock::now() - 3h;

  // Two manual saves: the first keeps "Text." as backup 1, the second "Alter Text." as backup 2;
  // the file holds "Neuer Text.". The two are hours apart, so each is an entry of its own.
  void vor_dem_start() override {
    testhilfe::datei_schreiben(tmp / "buch/reihenfolge.txt", "teil-1.md\n");
    auto buch = kern::buch_laden(tmp / "buch");
    ASSERT_TRUE(buch) << buch.error();
    for (const char* text : {"Alter Text.", "Neuer Text."}) {
      buch->teile[0].kapitel[0].text = std::string("## Kapitel [k]: Eins\n\n") + text + "\n";
      ASSERT_TRUE(kern::teil_sichern(*buch, "teil-1"));
    }
    const auto staende = kern::staende_eines_teils(*buch, buch->teile[0]);
    ASSERT_EQ(staende.size(), 2U);
    kern::sicherungszeit_eintragen(staende[1].pfad.parent_path(), staende[1].pfad.filename().string(), aelter);
    kern::sicherungszeit_eintragen(staende[0].pfad.parent_path(), staende[0].pfad.filename().string(),
                                   std::chrono::system_clock::now() - 1h);
    testhilfe::datei_schreiben(kern::papierkorbordner(tmp / "buch") / kern::papierkorb_name("anhang.md"),
                               "# Anhang\n\n## Kapitel [anh]: Nachtrag\n\nZurück aus dem Korb.\n");
  }

  bool druecken(std::string_view beschriftung) {
    QWidget* k = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), beschriftung);
    if (!k) return false;
    x->klicken(*k, k->rect().center());
    return true;
  }

  bool zeitleiste_oeffnen() {
    x->taste(XK_h, {XK_Control_L});
    return testhilfe::warten_bis([&] { return l->zustand().zeitleiste.zeitleiste_panel != nullptr; });
  }

  bool aelteren_stand_waehlen() {
    if (!druecken(app::datum_text(aelter))) return false;
    return testhilfe::warten_bis([&] {
      const auto* z = l->zustand().zeitleiste.zeitleiste_panel.get();
      return z && z->auswahl == 1U;
    });
  }

  std::string teil_datei() { return testhilfe::datei_lesen(tmp / "buch/teil-1.md"); }
};

TEST_F(ZeitleisteImFenster, AeltererStandKommtGanzZurueck) {
  ASSERT_TRUE(zeitleiste_oeffnen());
  ASSERT_TRUE(aelteren_stand_waehlen());
  ASSERT_TRUE(druecken("Diesen Stand wiederherstellen"));
  ASSERT_TRUE(testhilfe::warten_bis([&] { return l->zustand().status.starts_with("Stand von "); })) << l->zustand().status;
  EXPECT_NE(teil_datei().find("\nText.\n"), std::string::npos);
  EXPECT_EQ(teil_datei().find("Neuer Text."), std::string::npos);
  EXPECT_EQ(app::editor_text(l->zustand().navigation.kapitel_inhalt).find("Neuer Text."), std::string::npos);
  // The text from before the restore is the newest backup now.
  const auto* z = l->zustand().zeitleiste.zeitleiste_panel.get();
  ASSERT_NE(z, nullptr);
  ASSERT_EQ(z->staende.size(), 3U);
  EXPECT_NE(testhilfe::datei_lesen(z->staende[0].pfad).find("Neuer Text."), std::string::npos);
}

TEST_F(ZeitleisteImFenster, EinePassageKommtZurueck) {
  ASSERT_TRUE(zeitleiste_oeffnen());
  ASSERT_TRUE(aelteren_stand_waehlen());
  ASSERT_TRUE(druecken("Diese Passage übernehmen"));
  ASSERT_TRUE(testhilfe::warten_bis([&] { return l->zustand().status.starts_with("Passage übernommen"); }));
  EXPECT_NE(teil_datei().find("\nText.\n"), std::string::npos);
  EXPECT_EQ(teil_datei().find("Neuer Text."), std::string::npos);
}

// The worker the program starts with the volume counts the versions' words: the timeline
// opened after it shows those counts, though each version meanwhile holds other words at the
// same size and time, so the opening read none of them.
TEST_F(ZeitleisteImFenster, ZeigtDieBeimStartGezaehltenWoerter) {
  ASSERT_TRUE(testhilfe::warten_bis([&] { return !l->zustand().zeitleiste.wortzahlen.teile.empty(); }));
  testhilfe::woerter_unbemerkt_aendern(tmp / "buch/.zandorel");
  ASSERT_TRUE(zeitleiste_oeffnen());
  for (const char* zeile : {"Sicherung Nr. 1 · 5 Wörter", "Sicherung Nr. 2 · 6 Wörter"}) {
    QWidget* gezeigt = nullptr;
    EXPECT_TRUE(testhilfe::warten_bis([&] {
      const auto f = oberflaeche::finde_text_teil(app::ansicht(l->zustand()), zeile);
      gezeigt = f ? testhilfe::lebend_zu(l->baum(), *f) : nullptr;
      return gezeigt && gezeigt->isVisible();
    })) << zeile;
  }
}

// The list's footer is 330 wide: both of its buttons keep their label on one line, inside it.
TEST_F(ZeitleisteImFenster, FussknoepfeAufEinerZeile) {
  ASSERT_TRUE(zeitleiste_oeffnen());
  QWidget* aufraeumen = nullptr;
  QWidget* zeigen = nullptr;
  ASSERT_TRUE(testhilfe::warten_bis([&] {
    aufraeumen = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Aufräumen …");
    zeigen = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Im Dateimanager zeigen");
    return aufraeumen && zeigen && zeigen->isVisible() && zeigen->height() > 0;
  }));
  EXPECT_EQ(zeigen->height(), aufraeumen->height());
  EXPECT_GE(zeigen->width(), zeigen->sizeHint().width());
  EXPECT_LE(zeigen->mapTo(&l->fenster(), QPoint(zeigen->width(), 0)).x(),
            aufraeumen->mapTo(&l->fenster(), QPoint(0, 0)).x() + 330 - 2 * 14);
}

TEST_F(ZeitleisteImFenster, TeilKommtAusDemPapierkorb) {
  ASSERT_TRUE(zeitleiste_oeffnen());
  ASSERT_TRUE(druecken("Papierkorb (1)"));
  ASSERT_TRUE(testhilfe::warten_bis([&] { return l->zustand().zeitleiste.zeitleiste_panel->papierkorb_ansicht; }));
  ASSERT_TRUE(druecken("Zurückholen"));
  ASSERT_TRUE(testhilfe::warten_bis([&] { return l->zustand().status.ends_with("er steht am Ende des Buches"); }));
  EXPECT_EQ(testhilfe::datei_lesen(tmp / "buch/reihenfolge.txt"), "teil-1.md\nanhang.md\n");
  EXPECT_NE(testhilfe::datei_lesen(tmp / "buch/anhang.md").find("Zurück aus dem Korb."), std::string::npos);
  EXPECT_EQ(l->zustand().band.offenes_buch.teile.size(), 2U);
  EXPECT_TRUE(l->zustand().zeitleiste.zeitleiste_panel->papierkorb.empty());
}

}  // namespace

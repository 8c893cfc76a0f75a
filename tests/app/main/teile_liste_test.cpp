// The parts list in the real window: a part title too long for the list wraps within its row,
// and the chapter count beside it keeps its whole width inside the row.
#include "gemeinsam/xeingabe.hpp"

#include <gtest/gtest.h>

#include <QWindow>

#include "app/main/ansicht.hpp"
#include "gemeinsam/fensterhilfe.hpp"
#include "gemeinsam/programmstart.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

constexpr const char* titel = "Ein ziemlich langer Teiltitel, der in der schmalen Liste der Teile umbrechen muss";

TEST(TeileListe, LangerTitelBrichtUmUndDieKapitelzahlBleibtInDerZeile) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "keine Anzeige";
  // A display of its own: the window stays clear of the focus tests of other programs.
  ASSERT_TRUE(testhilfe::eigene_anzeige());
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "buch/teil-1.md", std::string("# ") + titel +
                                                         "\n\n## Kapitel [a]: Eins\n\nText.\n\n## Kapitel [b]: Zwei\n\nMehr.\n");
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "buch").string());
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json", R"({"sprachpruefung": false})");
  auto l = testhilfe::programm_starten(tmp.pfad());
  ASSERT_TRUE(l);

  const auto ansicht = app::ansicht(l->zustand());
  const auto fund = oberflaeche::finde_text(ansicht, titel);
  ASSERT_TRUE(fund);
  // The title's row holds the mark, the title and the count, in this order.
  const auto weg = testhilfe::lebender_pfad(l->baum(), fund->pfad);
  ASSERT_EQ(weg.size(), fund->pfad.size());
  oberflaeche::Lebend* reihe = weg[weg.size() - 2];
  oberflaeche::Lebend* titel_feld = weg.back();
  oberflaeche::Lebend* zahl = reihe->kinder().back();
  EXPECT_EQ(oberflaeche::knoten_text(fund->pfad[fund->pfad.size() - 2]->kinder.back()), "2");

  ASSERT_TRUE(testhilfe::warten_bis([&] { return reihe->width() > 0 && zahl->isVisible(); }));
  EXPECT_GE(zahl->width(), zahl->sizeHint().width());
  EXPECT_LE(zahl->geometry().right(), reihe->rect().right());
  EXPECT_GE(zahl->geometry().left(), titel_feld->geometry().right());
  // Wrapped: the title's widget is taller than one line and no wider than the row.
  EXPECT_GT(titel_feld->height(), 2 * zahl->height() - 4);
  EXPECT_LE(titel_feld->geometry().right(), reihe->rect().right());
  l.reset();
}

}  // namespace

// The parts list in the real window: a part title too long for the list wraps within its row,
// and the chapter count beside it keeps its whole width inside the row.
#include "gemeinsam/fenstertest.hpp"

#include "plattform/oberflaeche/suche.hpp"

namespace {

constexpr const char* titel = "Ein ziemlich langer Teiltitel, der in der schmalen Liste der Teile umbrechen muss";

class TeileListe : public testhilfe::Fenstertest {
 protected:
  void vor_dem_start() override {
    testhilfe::datei_schreiben(tmp / "buch/teil-1.md", std::string("# ") + titel +
                                                           "\n\n## Kapitel [a]: Eins\n\nText.\n\n## Kapitel [b]: Zwei\n\nMehr.\n");
  }
};

TEST_F(TeileListe, LangerTitelBrichtUmUndDieKapitelzahlBleibtInDerZeile) {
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
}

}  // namespace

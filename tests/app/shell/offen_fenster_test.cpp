// A kind without an arm yet, sent by a click in the real window, names itself in the status bar.
#include "gemeinsam/fenstertest.hpp"

#include <string>

#include "app/shell/nachrichten/bedienung.hpp"
#include "app/shell/offen.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace n = app::nachrichten;
using OffeneArtImFenster = testhilfe::Fenstertest;

// The header's search button sends a kind whose arm is not built yet.
TEST_F(OffeneArtImFenster, KlickZeigtDieMeldungInDerStatusleiste) {
  if constexpr (!app::noch_offen<n::BefehlspaletteOeffnen>) GTEST_SKIP() << "BefehlspaletteOeffnen hat seinen Arm.";
  QWidget* knopf = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Suchen");
  ASSERT_NE(knopf, nullptr);
  x->klicken(*knopf, knopf->rect().center());
  const std::string meldung = "Noch nicht behandelt: BefehlspaletteOeffnen";
  QWidget* zeile = nullptr;
  ASSERT_TRUE(testhilfe::warten_bis([&] {
    zeile = lebend_finden([&](const oberflaeche::Knoten& k) { return oberflaeche::knoten_text(k) == meldung; });
    return zeile && zeile->isVisible();
  })) << l->zustand().status;
}

}  // namespace

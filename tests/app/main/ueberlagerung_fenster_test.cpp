// Overlays in the real window: the Bauen page scrolled down by the mouse wheel keeps its place
// while the command palette opens over it and closes again, and while the book-data dialog does.
#include "gemeinsam/fenstertest.hpp"

#include <QScrollArea>
#include <QScrollBar>

#include "plattform/oberflaeche/rollbereich.hpp"

namespace {

using testhilfe::warten_bis;

class UeberlagerungImFenster : public testhilfe::Fenstertest {
 protected:
  oberflaeche::Rollbereich* bauseite() {
    return dynamic_cast<oberflaeche::Rollbereich*>(
        lebend_finden([](const oberflaeche::Knoten& k) { return k.art == oberflaeche::Art::Rollbereich; }));
  }
  int stand() {
    auto* roll = bauseite();
    return roll ? roll->flaeche()->verticalScrollBar()->value() : -1;
  }
};

TEST_F(UeberlagerungImFenster, BauseiteBleibtAnIhrerStelle) {
  ASSERT_TRUE(testhilfe::reiter_waehlen(*l, *x, "Bauen", app::Bereich::Bauen));
  ASSERT_TRUE(warten_bis([&] { return bauseite() && bauseite()->flaeche()->verticalScrollBar()->maximum() > 100; }));
  auto* roll = bauseite();
  // One turn at a time, each waited for: turns still queued would move the page on after its
  // place was taken.
  while (stand() <= 50) {
    const int vorher = stand();
    x->klicken(*roll, roll->rect().center(), 5);
    ASSERT_TRUE(warten_bis([&] { return stand() != vorher; }));
  }
  const int unten = stand();

  x->taste(XK_k, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.befehlspalette.has_value(); }));
  EXPECT_EQ(stand(), unten);
  x->taste(XK_Escape);
  ASSERT_TRUE(warten_bis([&] { return !l->zustand().bedienung.befehlspalette.has_value(); }));
  EXPECT_EQ(stand(), unten);

  x->taste(XK_k, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.befehlspalette.has_value(); }));
  ASSERT_TRUE(x->tippen(U"Buchdaten"));
  x->taste(XK_Return);
  ASSERT_TRUE(warten_bis([&] { return l->zustand().einstellungen.buchdaten_formular.has_value(); }));
  EXPECT_EQ(stand(), unten);
  x->taste(XK_Escape);
  ASSERT_TRUE(warten_bis([&] { return !l->zustand().einstellungen.buchdaten_formular.has_value(); }));
  EXPECT_EQ(stand(), unten);
  EXPECT_EQ(l->zustand().navigation.bereich, app::Bereich::Bauen);
}

}  // namespace

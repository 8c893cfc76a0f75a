// What of the writing page gives way to the editor's readable line, and in which order.
#include "app/main/schreibplatz.hpp"

#include <gtest/gtest.h>

#include <tuple>

#include "app/design/design.hpp"

namespace {

using app::Schreibplatz;

// Most rows of the table sit exactly on a width at which something gives way, or one below it, so
// a limit moved by one unit fails here.
TEST(Schreibplatz, ErstWirdDerInspektorSchmalDannWeichenInspektorVorschauTeileKapitel) {
  const float zeile = app::lesbare_breite();
  const float inspektor = app::darstellung().inspektor_breite;
  const float teile = app::TEILLISTE_BREITE + app::LISTENRAND;
  const float kapitel = app::KAPITELLISTE_BREITE + app::LISTENRAND;
  const float listen = teile + kapitel;
  const float vorschau = zeile + 1;
  const float mindestens = app::INSPEKTOR_MINDESTENS;
  // The grip counts only while the inspector stays. Once it goes, lists, line and preview fit
  // again without the grip's width, which is why the later rows start from listen + zeile +
  // vorschau.
  const float alles = listen + zeile + vorschau + app::INSPEKTOR_GRIFF;  // without the inspector itself
  struct Fall {
    float breite;
    Schreibplatz bleibt;
  };
  // A width of 0 takes nothing away and keeps the inspector at full width. From there the widths
  // fall: the inspector shrinks to its minimum, then goes, followed by the preview, the parts and
  // the chapters.
  const Fall faelle[] = {
      {0, {true, true, true, true, inspektor}},
      {alles + inspektor, {true, true, true, true, inspektor}},
      {alles + mindestens, {true, true, true, true, mindestens}},
      {alles + mindestens - 1, {true, true, false, true}},
      {listen + zeile + vorschau, {true, true, false, true}},
      {listen + zeile + vorschau - 1, {true, true, false, false}},
      {listen + zeile, {true, true, false, false}},
      {listen + zeile - 1, {false, true, false, false}},
      {kapitel + zeile - 1, {false, false, false, false}},
      {100, {false, false, false, false}},
  };
  for (const auto& [breite, bleibt] : faelle) {
    const Schreibplatz p = app::schreibplatz({}, breite);
    EXPECT_EQ(std::tuple(p.teile, p.kapitel, p.inspektor, p.vorschau),
              std::tuple(bleibt.teile, bleibt.kapitel, bleibt.inspektor, bleibt.vorschau))
        << breite;
    // Rows without the inspector leave its width unset, so there is nothing to compare.
    if (bleibt.inspektor) {
      EXPECT_FLOAT_EQ(p.inspektor_breite, bleibt.inspektor_breite) << breite;
    }
  }
  // What the author switched off stays off, however wide the window.
  const Schreibplatz ohne = app::schreibplatz({true, true, false, false}, 5000);
  EXPECT_FALSE(ohne.inspektor);
  EXPECT_FALSE(ohne.vorschau);
}

}  // namespace

// What of the writing page gives way to the editor's readable line, and in which order.
#include "app/main/schreibplatz.hpp"

#include <gtest/gtest.h>

#include <tuple>

#include "app/design/design.hpp"

namespace {

using app::Schreibplatz;

TEST(Schreibplatz, ErstInspektorDannVorschauDannTeileDannKapitel) {
  const float zeile = app::lesbare_breite();
  const float inspektor = app::darstellung().inspektor_breite + 5;
  const float listen = 251 + 301;
  const Schreibplatz alles{};
  struct Fall {
    float breite;
    Schreibplatz bleibt;
  };
  const Fall faelle[] = {
      {0, alles},
      {listen + inspektor + 2 * zeile + 1, alles},
      {listen + inspektor + 2 * zeile, {true, true, false, true}},
      {listen + 2 * zeile + 1, {true, true, false, true}},
      {listen + 2 * zeile, {true, true, false, false}},
      {listen + zeile, {true, true, false, false}},
      {listen + zeile - 1, {false, true, false, false}},
      {301 + zeile - 1, {false, false, false, false}},
      {100, {false, false, false, false}},
  };
  for (const auto& [breite, bleibt] : faelle) {
    const Schreibplatz p = app::schreibplatz(alles, breite);
    EXPECT_EQ(std::tuple(p.teile, p.kapitel, p.inspektor, p.vorschau),
              std::tuple(bleibt.teile, bleibt.kapitel, bleibt.inspektor, bleibt.vorschau))
        << breite;
  }
  // What the author switched off stays off, however wide the window.
  const Schreibplatz ohne = app::schreibplatz({true, true, false, false}, 5000);
  EXPECT_FALSE(ohne.inspektor);
  EXPECT_FALSE(ohne.vorschau);
}

}  // namespace

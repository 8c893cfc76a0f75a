// Strg+S in the real window: the word target's slider moved away and back leaves the chapter data
// as they are on disk, so the status says nothing was written instead of counting a file.
#include "gemeinsam/fenstertest.hpp"

#include <gmock/gmock.h>

#include "kern/speicher/kapitelmeta.hpp"

namespace {

using ::testing::MatchesRegex;
using SpeichernImFenster = testhilfe::Fenstertest;

TEST_F(SpeichernImFenster, UnveraenderteKapiteldatenZaehlenNicht) {
  oberflaeche::Lebend* regler =
      lebend_finden([](const oberflaeche::Knoten& k) { return k.art == oberflaeche::Art::Regler; });
  ASSERT_NE(regler, nullptr);
  const QPoint a(regler->width() / 4, regler->height() / 2), b(3 * regler->width() / 4, regler->height() / 2);

  x->klicken(*regler, a);
  x->taste(XK_s, {XK_Control_L});
  ASSERT_TRUE(testhilfe::warten_bis([&] { return l->zustand().status.starts_with("Gespeichert um "); }));
  EXPECT_THAT(l->zustand().status, MatchesRegex(R"(Gespeichert um [0-9:]{8} \(1 Datei\))"));
  const std::string kapiteldaten = testhilfe::datei_lesen(kern::kapitel_json(tmp / "buch"));

  x->klicken(*regler, b);
  x->klicken(*regler, a);
  ASSERT_TRUE(l->zustand().band.metadaten_geaendert);
  x->taste(XK_s, {XK_Control_L});
  ASSERT_TRUE(testhilfe::warten_bis([&] { return !l->zustand().band.metadaten_geaendert; }));
  EXPECT_EQ(l->zustand().status, "Keine Änderungen – alles ist schon gespeichert");
  EXPECT_EQ(testhilfe::datei_lesen(kern::kapitel_json(tmp / "buch")), kapiteldaten);
}

}  // namespace

// Strg+S in the real window: the word target's slider moved away and back leaves the chapter data
// as they are on disk, so the status says nothing was written instead of counting a file.
#include "gemeinsam/xeingabe.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/main/ansicht.hpp"
#include "gemeinsam/fensterhilfe.hpp"
#include "gemeinsam/programmstart.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"
#include "kern/speicher/kapitelmeta.hpp"

namespace {

using ::testing::MatchesRegex;

oberflaeche::Lebend* wortziel_regler(testhilfe::Programmlauf& l) {
  const auto fund = oberflaeche::detail::finde(
      app::ansicht(l.zustand()), [](const oberflaeche::Knoten& k) { return k.art == oberflaeche::Art::Regler; });
  return fund ? testhilfe::lebend_zu(l.baum(), *fund) : nullptr;
}

TEST(SpeichernImFenster, UnveraenderteKapiteldatenZaehlenNicht) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "keine Anzeige";
  ASSERT_TRUE(testhilfe::eigene_anzeige());
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  testhilfe::Umgebung umgebung;
  umgebung.setzen("XDG_CONFIG_HOME", (tmp / "konfig").string());
  testhilfe::datei_schreiben(tmp / "buch/teil-1.md", "# Teil\n\n## Kapitel [k]: Eins\n\nText.\n");
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "buch").string());
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json", R"({"sprachpruefung": false})");
  auto l = testhilfe::programm_starten(tmp.pfad());
  ASSERT_TRUE(l);
  auto& f = l->fenster();
  testhilfe::XEingabe x;
  ASSERT_TRUE(x.bereit());
  ASSERT_TRUE(x.fokus(f));
  oberflaeche::Lebend* regler = wortziel_regler(*l);
  ASSERT_NE(regler, nullptr);
  const QPoint a(regler->width() / 4, regler->height() / 2), b(3 * regler->width() / 4, regler->height() / 2);

  x.klicken(*regler, a);
  x.taste(XK_s, {XK_Control_L});
  ASSERT_TRUE(testhilfe::warten_bis([&] { return l->zustand().status.starts_with("Gespeichert um "); }));
  EXPECT_THAT(l->zustand().status, MatchesRegex(R"(Gespeichert um [0-9:]{8} \(1 Datei\))"));
  const std::string kapiteldaten = testhilfe::datei_lesen(kern::kapitel_json(tmp / "buch"));

  x.klicken(*regler, b);
  x.klicken(*regler, a);
  ASSERT_TRUE(l->zustand().metadaten_geaendert);
  x.taste(XK_s, {XK_Control_L});
  ASSERT_TRUE(testhilfe::warten_bis([&] { return !l->zustand().metadaten_geaendert; }));
  EXPECT_EQ(l->zustand().status, "Keine Änderungen – alles ist schon gespeichert");
  EXPECT_EQ(testhilfe::datei_lesen(kern::kapitel_json(tmp / "buch")), kapiteldaten);
  l.reset();
}

}  // namespace

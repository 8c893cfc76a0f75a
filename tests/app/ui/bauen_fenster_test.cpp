// The "Bauen" page in the real window, with clicks from the X server: the author opens the page,
// starts the volume's build.sh, and its lines and "erfolgreich beendet" show on the page; the
// file it wrote into out/ is listed under "Erzeugte Dateien".
#include <gtest/gtest.h>

#include "gemeinsam/xeingabe.hpp"

#include "gemeinsam/fenstertest.hpp"

#include "app/main/ansicht.hpp"
#include "gemeinsam/programmstart.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "plattform/oberflaeche/lebend.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using testhilfe::warten_bis;

// The live widget that draws the text, shown in the window.
QWidget* gezeigt(testhilfe::Programmlauf& l, std::string_view t) {
  const auto fund = oberflaeche::finde_text(app::ansicht(l.zustand()), t);
  if (!fund) return nullptr;
  QWidget* w = testhilfe::lebend_zu(l.baum(), *fund);
  return w && w->isVisibleTo(&l.fenster()) ? w : nullptr;
}

// Turns the mouse wheel over the page until the widget lies inside the window.
bool ins_bild(testhilfe::XEingabe& x, QWidget& fenster, QWidget& w) {
  for (int i = 0; i < 40; ++i) {
    const QPoint oben = w.mapTo(&fenster, QPoint(0, 0));
    if (oben.y() > 60 && oben.y() + w.height() < fenster.height() - 40) return true;
    x.klicken(fenster, QPoint(fenster.width() / 2, fenster.height() / 2), 5);
    x.abgleichen();
  }
  return false;
}

TEST(BauenFenster, BauskriptLaeuftUndSeineAusgabeErscheint) {
  if (!testhilfe::eigene_anzeige()) GTEST_SKIP() << "keine eigene Anzeige (Xvfb fehlt oder Qt läuft schon)";
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "buch/teil-1.md", "# Teil\n\n## Kapitel [eins]: Anfang\n\nEin Satz.\n");
  testhilfe::datei_schreiben(tmp / "buch/build.sh",
                             "echo \"Hallo aus build.sh\"\nmkdir -p out\nprintf '%s' pdf > out/buch.pdf\necho fertig\n");
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "buch").string());
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json",
                             R"({"stil": "zandorel", "autospeichern": false, "sprachpruefung": false})");
  auto l = testhilfe::programm_starten(tmp.pfad());
  ASSERT_TRUE(l);
  auto& f = l->fenster();
  testhilfe::XEingabe x;
  ASSERT_TRUE(x.bereit());
  ASSERT_TRUE(x.fokus(f));

  ASSERT_TRUE(testhilfe::reiter_waehlen(*l, x, "Bauen", app::Bereich::Bauen));
  ASSERT_TRUE(warten_bis([&] { return gezeigt(*l, "noch kein Lauf") != nullptr; }));

  oberflaeche::Lebend* skript = nullptr;
  ASSERT_TRUE(warten_bis([&] { return (skript = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Alle Fassungen")); }));
  ASSERT_TRUE(ins_bild(x, f, *skript));
  x.klicken(*skript, skript->rect().center());
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bau.bau_ergebnis && l->zustand().bau.bau_ergebnis->code; }, 10000)) << l->zustand().status;

  EXPECT_TRUE(warten_bis([&] { return gezeigt(*l, "erfolgreich beendet") != nullptr; }));
  EXPECT_NE(gezeigt(*l, "Hallo aus build.sh"), nullptr);
  EXPECT_NE(gezeigt(*l, "fertig"), nullptr);
  EXPECT_NE(gezeigt(*l, "buch.pdf"), nullptr);
  EXPECT_EQ(l->zustand().status, "Bauen erfolgreich beendet");
  l.reset();
}

// The sample series' first volume: "Buch setzen" runs the whole build through its stream, the
// steps show while it runs, and the page lists what it wrote.
TEST(BauenFenster, BuchSetzenInEinerReihe) {
  if (!testhilfe::eigene_anzeige()) GTEST_SKIP() << "keine eigene Anzeige (Xvfb fehlt oder Qt läuft schon)";
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  std::filesystem::copy(std::filesystem::path(ZANDOREL_TESTDATEN) / "reihe", tmp / "reihe",
                        std::filesystem::copy_options::recursive);
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "reihe/band-1").string());
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json",
                             R"({"stil": "zandorel", "autospeichern": false, "sprachpruefung": false, "pdfx": false})");
  auto l = testhilfe::programm_starten(tmp.pfad());
  ASSERT_TRUE(l);
  ASSERT_TRUE(l->zustand().band.reihenband);
  auto& f = l->fenster();
  testhilfe::XEingabe x;
  ASSERT_TRUE(x.bereit());
  ASSERT_TRUE(x.fokus(f));

  ASSERT_TRUE(testhilfe::reiter_waehlen(*l, x, "Bauen", app::Bereich::Bauen));
  oberflaeche::Lebend* setzen = nullptr;
  ASSERT_TRUE(warten_bis([&] {
    const auto e = app::ansicht(l->zustand());
    const auto fund = oberflaeche::detail::finde(e, [](const oberflaeche::Knoten& k) {
      return k.art == oberflaeche::Art::Knopf && oberflaeche::alle_texte(k) == "Buch setzen";
    });
    return fund && (setzen = testhilfe::lebend_zu(l->baum(), *fund));
  }));
  x.klicken(*setzen, setzen->rect().center());
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bau.satz_laeuft; }));
  EXPECT_TRUE(warten_bis([&] { return gezeigt(*l, "Setze …") != nullptr; }));
  ASSERT_TRUE(warten_bis([&] { return !l->zustand().bau.satz_laeuft; }, 240000)) << l->zustand().status;
  EXPECT_TRUE(l->zustand().bau.satz_meldung.starts_with("Fertig nach ")) << l->zustand().bau.satz_meldung;
  EXPECT_NE(gezeigt(*l, l->zustand().bau.satz_meldung), nullptr);
  ASSERT_FALSE(l->zustand().bau.satz_dateien.empty());
  for (const auto& d : l->zustand().bau.satz_dateien) EXPECT_TRUE(std::filesystem::exists(d.pfad)) << d.pfad;
  EXPECT_TRUE(l->zustand().status.starts_with("Buch gesetzt (")) << l->zustand().status;
  l.reset();
}

}  // namespace

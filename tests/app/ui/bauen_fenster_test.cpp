// The "Bauen" page in the real window, with clicks from the X server: the author opens the page,
// starts the volume's build.sh, and its lines and "erfolgreich beendet" show on the page; the
// file it wrote into out/ is listed under "Erzeugte Dateien"; "Buch setzen" builds a series
// volume; a heading size typed into "Gestaltung" changes the sample page drawn beside it.
#include <gtest/gtest.h>

#include "gemeinsam/xeingabe.hpp"

#include "gemeinsam/fenstertest.hpp"

#include <QImage>

#include <fmt/format.h>

#include "app/main/ansicht.hpp"
#include "app/ui/bauen/bauen.hpp"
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

// The live widget of the first element the predicate takes, once the window shows one; null
// when none comes.
template <class P>
oberflaeche::Lebend* warten_auf(testhilfe::Programmlauf& l, P passt) {
  oberflaeche::Lebend* w = nullptr;
  warten_bis([&] {
    const auto e = app::ansicht(l.zustand());
    const auto fund = oberflaeche::detail::finde(e, passt);
    return fund && (w = testhilfe::lebend_zu(l.baum(), *fund));
  });
  return w;
}

// Starts the program on the volume with the settings given.
std::unique_ptr<testhilfe::Programmlauf> starten(const testhilfe::TempOrdner& tmp, const std::filesystem::path& band,
                                                 const std::string& einstellungen) {
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", band.string());
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json", einstellungen);
  return testhilfe::programm_starten(tmp.pfad());
}

// Copies the series `daten` of the test data, opens its volume `band` in the window and shows
// the Bauen page; none when any step fails.
std::unique_ptr<testhilfe::Programmlauf> reihe_auf_der_bauseite(const testhilfe::TempOrdner& tmp, std::string_view daten,
                                                                std::string_view band, testhilfe::XEingabe& x) {
  std::filesystem::copy(std::filesystem::path(ZANDOREL_TESTDATEN) / daten, tmp / "reihe",
                        std::filesystem::copy_options::recursive);
  auto l = starten(tmp, tmp / "reihe" / band,
                   R"({"stil": "zandorel", "autospeichern": false, "sprachpruefung": false, "pdfx": false})");
  if (!l || !l->zustand().band.reihenband || !x.bereit() || !x.fokus(l->fenster())) return nullptr;
  if (!testhilfe::reiter_waehlen(*l, x, "Bauen", app::Bereich::Bauen)) return nullptr;
  return l;
}

TEST(BauenFenster, BauskriptLaeuftUndSeineAusgabeErscheint) {
  if (!testhilfe::eigene_anzeige()) GTEST_SKIP() << "keine eigene Anzeige (Xvfb fehlt oder Qt läuft schon)";
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "buch/teil-1.md", "# Teil\n\n## Kapitel [eins]: Anfang\n\nEin Satz.\n");
  testhilfe::datei_schreiben(tmp / "buch/build.sh",
                             "echo \"Hallo aus build.sh\"\nmkdir -p out\nprintf '%s' pdf > out/buch.pdf\necho fertig\n");
  auto l = starten(tmp, tmp / "buch", R"({"stil": "zandorel", "autospeichern": false, "sprachpruefung": false})");
  ASSERT_TRUE(l);
  // Outside a series the built-in profile's trim holds for every portal.
  for (const auto& p : l->zustand().cover.portalregeln.portale)
    EXPECT_EQ(p.druck_format_mm, (std::pair<float, float>{170, 240})) << p.name;
  auto& f = l->fenster();
  testhilfe::XEingabe x;
  ASSERT_TRUE(x.bereit());
  ASSERT_TRUE(x.fokus(f));

  ASSERT_TRUE(testhilfe::reiter_waehlen(*l, x, "Bauen", app::Bereich::Bauen));
  ASSERT_TRUE(warten_bis([&] { return gezeigt(*l, "noch kein Lauf") != nullptr; }));

  oberflaeche::Lebend* skript = nullptr;
  ASSERT_TRUE(warten_bis([&] { return (skript = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Alle Fassungen")); }));
  ASSERT_TRUE(x.ins_bild(f, *skript, 60, 40));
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
  testhilfe::XEingabe x;
  auto l = reihe_auf_der_bauseite(tmp, "reihe", "band-1", x);
  ASSERT_TRUE(l);
  oberflaeche::Lebend* setzen = warten_auf(*l, [](const oberflaeche::Knoten& k) {
    return k.art == oberflaeche::Art::Knopf && oberflaeche::alle_texte(k) == "Buch setzen";
  });
  ASSERT_NE(setzen, nullptr);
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

// A second series volume with a part made in the window that the series' sources leave out and
// a reference into nothing: "Buch setzen" names both on the page, and afterwards the portal
// cards show the pages the build counted.
TEST(BauenFenster, BuchSetzenMeldetFehlendeQuellenUndZaehltSeiten) {
  if (!testhilfe::eigene_anzeige()) GTEST_SKIP() << "keine eigene Anzeige (Xvfb fehlt oder Qt läuft schon)";
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  testhilfe::XEingabe x;
  auto l = reihe_auf_der_bauseite(tmp, "buchtextreihe", "band-2", x);
  ASSERT_TRUE(l);
  EXPECT_TRUE(warten_bis([&] {
    return gezeigt(*l, fmt::format("Ergebnis in {} (Verlagsordner tolino/, kdp/, webpublishing/ in {}).",
                                   (tmp / "reihe/ausgabe").string(), (tmp / "reihe").string())) != nullptr;
  }));
  oberflaeche::Lebend* setzen = warten_auf(*l, [](const oberflaeche::Knoten& k) {
    return k.art == oberflaeche::Art::Knopf && oberflaeche::alle_texte(k) == "Buch setzen";
  });
  ASSERT_NE(setzen, nullptr);
  x.klicken(*setzen, setzen->rect().center());
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bau.satz_laeuft; }));
  ASSERT_TRUE(warten_bis([&] { return !l->zustand().bau.satz_laeuft; }, 240000)) << l->zustand().status;
  ASSERT_TRUE(l->zustand().bau.satz_meldung.starts_with("Fertig nach ")) << l->zustand().bau.satz_meldung;

  const std::string fehlt = fmt::format("teil-5.md steht nicht in den Quellen der Reihe ({}) und fehlt im Buch.",
                                        (tmp / "reihe/buchbau.yaml").string());
  EXPECT_TRUE(warten_bis([&] { return gezeigt(*l, fehlt) != nullptr; }));
  EXPECT_NE(gezeigt(*l, "vorwort.md, Zeile 7: Verweis ins Leere: @kap:gibtsnicht"), nullptr);
  const auto seiten = l->zustand().bau.letzte_satzseiten;
  ASSERT_TRUE(seiten);
  ASSERT_FALSE(l->zustand().cover.portalregeln.portale.empty());
  const auto& portal = l->zustand().cover.portalregeln.portale.front();
  EXPECT_EQ(portal.druck_format_mm, (std::pair<float, float>{170, 240}));
  EXPECT_TRUE(warten_bis([&] { return gezeigt(*l, app::umschlag_masse(portal, {seiten->seiten, false})) != nullptr; }));
  l.reset();
}

// The sample page's image as the window draws it, or a null image while none is shown.
QImage musterbild(testhilfe::Programmlauf& l) {
  const auto fund = oberflaeche::detail::finde(app::ansicht(l.zustand()), [](const oberflaeche::Knoten& k) {
    const auto* b = std::get_if<oberflaeche::BildDaten>(&k.daten);
    return b && std::holds_alternative<oberflaeche::Raster>(b->quelle);
  });
  if (!fund) return {};
  QWidget* w = testhilfe::lebend_zu(l.baum(), *fund);
  return w && w->isVisibleTo(&l.fenster()) ? w->grab().toImage() : QImage();
}

TEST(BauenFenster, UeberschriftGroesseAendertDieMusterseite) {
  if (!testhilfe::eigene_anzeige()) GTEST_SKIP() << "keine eigene Anzeige (Xvfb fehlt oder Qt läuft schon)";
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "buch/teil-1.md", "# Teil\n\n## Kapitel [eins]: Anfang\n\nEin Satz.\n");
  auto l = starten(tmp, tmp / "buch", R"({"stil": "zandorel", "autospeichern": false, "sprachpruefung": false})");
  ASSERT_TRUE(l);
  auto& f = l->fenster();
  testhilfe::XEingabe x;
  ASSERT_TRUE(x.bereit());
  ASSERT_TRUE(x.fokus(f));
  ASSERT_TRUE(testhilfe::reiter_waehlen(*l, x, "Bauen", app::Bereich::Bauen));

  oberflaeche::Lebend* gestaltung = warten_auf(*l, [](const oberflaeche::Knoten& k) {
    return k.art == oberflaeche::Art::Text && oberflaeche::knoten_text(k).find(" Gestaltung (") != std::string::npos;
  });
  ASSERT_NE(gestaltung, nullptr);
  ASSERT_TRUE(x.ins_bild(f, *gestaltung, 60, 40));
  x.klicken(*gestaltung, gestaltung->rect().center());
  QImage vorher;
  ASSERT_TRUE(warten_bis([&] { return !(vorher = musterbild(*l)).isNull(); }, 60000)) << l->zustand().stil.muster_fehler;

  // The element list: open it, step down to "Kapitelüberschrift (H2)" and take it.
  oberflaeche::Lebend* element = warten_auf(*l, [](const oberflaeche::Knoten& k) {
    const auto* d = std::get_if<oberflaeche::AuswahlDaten>(&k.daten);
    return d && d->gewaehlt && d->eintraege.at(*d->gewaehlt) == "Fließtext";
  });
  ASSERT_NE(element, nullptr);
  ASSERT_TRUE(x.ins_bild(f, *element, 60, 40));
  x.klicken(*element, element->rect().center());
  x.abgleichen();
  x.taste(XK_Down);
  x.taste(XK_Down);
  x.taste(XK_Return);
  ASSERT_TRUE(warten_bis([&] { return l->zustand().stil.stil_element == "h2"; }));

  // The size field of the heading, beside its label.
  QWidget* groesse = nullptr;
  ASSERT_TRUE(warten_bis([&] {
    const auto e = app::ansicht(l->zustand());
    auto fund = oberflaeche::finde_text(e, "Größe in pt");
    if (!fund) return false;
    const oberflaeche::Knoten& zeile = *fund->pfad[fund->pfad.size() - 2];
    fund->pfad.pop_back();
    fund->pfad.push_back(&zeile.kinder.at(1));
    fund->pfad.push_back(&zeile.kinder.at(1).kinder.at(0));
    return (groesse = testhilfe::lebend_zu(l->baum(), *fund)) != nullptr;
  }));
  x.klicken(*groesse, groesse->rect().center());
  ASSERT_TRUE(warten_bis([&] { return groesse->hasFocus(); }));
  ASSERT_TRUE(x.tippen(U"40"));
  ASSERT_TRUE(warten_bis([&] {
    return testhilfe::datei_lesen(tmp / "buch/.zandorel/satzstil.json").find("40") != std::string::npos;
  }));
  EXPECT_TRUE(warten_bis(
      [&] {
        const QImage jetzt = musterbild(*l);
        return !jetzt.isNull() && jetzt != vorher;
      },
      60000))
      << l->zustand().stil.muster_fehler;
  l.reset();
}

}  // namespace

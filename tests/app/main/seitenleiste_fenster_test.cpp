// The chapter side panel in the real window, with clicks and keys from the X server: the author
// chooses the inspector's "Tempo" tab and sees the chapter's figures, types a sentence and sees
// the "Stil" figures follow, on "Text" presses an outline entry to jump to its heading, and
// writes a note that goes into the chapter, and rests the pointer on an unknown word to get
// its bubble.
#include "gemeinsam/fenstertest.hpp"

#include <QImage>

#include "app/design/design.hpp"
#include "app/editor/inhalt.hpp"
#include "kern/lib/buch.hpp"
#include "plattform/oberflaeche/lebend.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using testhilfe::warten_bis;

class SeitenleisteImFenster : public testhilfe::Fenstertest {
 protected:
  void vor_dem_start() override {
    testhilfe::datei_schreiben(tmp / "buch/teil-1.md",
                               "# Teil\n\n## Kapitel [k]: Eins\n\nDer erste Satz steht hier.\n\n"
                               "### Abschnitt Zwei\n\nNoch ein Satz.\n\nQxzqvwqxz steht nicht im Buch.\n");
  }

  // The live widget that draws the text, shown in the window.
  QWidget* gezeigt(std::string_view t) {
    const auto fund = oberflaeche::finde_text(app::ansicht(l->zustand()), t);
    if (!fund) return nullptr;
    QWidget* w = testhilfe::lebend_zu(l->baum(), *fund);
    return w && w->isVisibleTo(&l->fenster()) ? w : nullptr;
  }

  bool reiter_klicken(std::string_view beschriftung) {
    QWidget* reiter = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), beschriftung);
    if (!reiter) return false;
    x->klicken(*reiter, reiter->rect().center());
    return true;
  }
};

TEST_F(SeitenleisteImFenster, TempoZeigtDieZahlenUndStilFolgtDemTippen) {
  ASSERT_TRUE(reiter_klicken("Tempo"));
  ASSERT_TRUE(warten_bis([&] { return gezeigt("SCHREIBTEMPO") != nullptr; }));
  EXPECT_NE(gezeigt("Fortschritt"), nullptr);
  EXPECT_NE(gezeigt("LESETEMPO"), nullptr);
  EXPECT_NE(gezeigt("Zu wenig Fließtext für den Satzrhythmus."), nullptr);

  ASSERT_TRUE(reiter_klicken("Stil"));
  ASSERT_TRUE(warten_bis([&] { return gezeigt("Zu wenig Text") != nullptr; }));
  // The explanation names the chapter's counts of words and sentences, as drawn.
  const auto zahlen = [&]() -> std::string {
    const auto fund = oberflaeche::finde_text_teil(app::ansicht(l->zustand()), "(hier ");
    QWidget* w = fund ? testhilfe::lebend_zu(l->baum(), *fund) : nullptr;
    return w && w->isVisibleTo(&l->fenster()) ? oberflaeche::knoten_text(fund->knoten()) : "";
  };
  ASSERT_TRUE(warten_bis([&] { return zahlen().find("(hier 13 Wörter, 3 Sätze)") != std::string::npos; })) << oberflaeche::alle_texte(app::ansicht(l->zustand()).k);

  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  x->klicken(*editor, QPoint(editor->width() / 2, editor->height() - 20));
  x->taste(XK_End, {XK_Control_L});
  ASSERT_TRUE(x->tippen(U" Ein dritter Satz kommt dazu."));
  EXPECT_TRUE(warten_bis([&] { return zahlen().find("(hier 18 Wörter, 4 Sätze)") != std::string::npos; })) << zahlen();
}

TEST_F(SeitenleisteImFenster, GliederungSpringtZurUeberschrift) {
  ASSERT_TRUE(reiter_klicken("Text"));
  ASSERT_TRUE(warten_bis([&] { return gezeigt("GLIEDERUNG") != nullptr; }));
  oberflaeche::Lebend* eintrag = nullptr;
  ASSERT_TRUE(warten_bis([&] { return (eintrag = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "Abschnitt Zwei")); }));
  x->klicken(*eintrag, eintrag->rect().center());
  const std::size_t zeile = 4;  // "### Abschnitt Zwei" in the chapter's text
  ASSERT_EQ(app::editor_text(l->zustand().navigation.kapitel_inhalt).find("### Abschnitt Zwei"),
            std::string_view("## Kapitel [k]: Eins\n\nDer erste Satz steht hier.\n\n").size());
  EXPECT_TRUE(warten_bis([&] { return app::cursor_lesen(l->zustand().navigation.kapitel_inhalt).zeile == zeile; }));
  EXPECT_EQ(app::cursor_lesen(l->zustand().navigation.kapitel_inhalt).spalte, 0u);
  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(warten_bis([&] { return editor->hasFocus(); }));
}

TEST_F(SeitenleisteImFenster, NotizenGehenInsKapitel) {
  ASSERT_TRUE(reiter_klicken("Text"));
  oberflaeche::Lebend* feld = nullptr;
  ASSERT_TRUE(warten_bis([&] {
    return (feld = lebend_finden([](const oberflaeche::Knoten& k) {
              const auto* d = std::get_if<oberflaeche::EigenesDaten>(&k.daten);
              return d && k.id.empty() && k.masse.hoehe == oberflaeche::fest(110);
            }));
  }));
  x->klicken(*feld, feld->rect().center());
  ASSERT_TRUE(x->tippen(U"Offene Frage"));
  EXPECT_TRUE(warten_bis([&] {
    const kern::Kapitel* k = kern::kapitel_finden(l->zustand().band.offenes_buch, l->zustand().navigation.aktuelles_kapitel);
    return k && k->notizen == "Offene Frage";
  }));
}

// Where the editor draws the first bytes of a line, in its own coordinates; the editor's
// padding is 40 left and 32 above.
std::optional<QRect> wort_rechteck(const app::EditorInhalt& inhalt, std::size_t zeile, std::size_t bis) {
  const auto lesen = inhalt.lesen();
  for (const auto& reihe : lesen->anordnung.sichtzeilen(lesen->puffer)) {
    if (reihe.zeile != zeile) continue;
    const auto x = lesen->anordnung.ausdehnung(lesen->puffer, reihe, 0, bis);
    if (!x) return std::nullopt;
    return QRectF(40 + x->first, 32 + reihe.oben, x->second - x->first, reihe.hoehe).toRect();
  }
  return std::nullopt;
}

// Pixels of the bubble's fill below the word.
int blasenpunkte(QWidget& editor, const QRect& wort) {
  const QImage bild = editor.grab().toImage();
  const QColor flaeche = QColor::fromRgbF(app::aktuelle_farben().hinweis_flaeche.r, app::aktuelle_farben().hinweis_flaeche.g,
                                          app::aktuelle_farben().hinweis_flaeche.b);
  int n = 0;
  for (int y = wort.bottom() + 8; y < std::min(bild.height(), wort.bottom() + 40); ++y)
    for (int x = wort.left(); x < std::min(bild.width(), wort.left() + 200); ++x) {
      const QColor c = bild.pixelColor(x * bild.devicePixelRatio(), y * bild.devicePixelRatio());
      if (std::abs(c.red() - flaeche.red()) < 3 && std::abs(c.green() - flaeche.green()) < 3 &&
          std::abs(c.blue() - flaeche.blue()) < 3)
        ++n;
    }
  return n;
}

TEST_F(SeitenleisteImFenster, UnbekanntesWortZeigtSeineBlase) {
  ASSERT_TRUE(warten_bis([&] { return l->zustand().korrektur.rechtschreibpruefer != nullptr; }, 20000));
  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  const std::size_t zeile = 8;  // "Qxzqvwqxz steht nicht im Buch."
  ASSERT_TRUE(warten_bis([&] {
    const auto& cache = l->zustand().markierer_cache;
    if (!cache) return false;
    std::lock_guard sperre(cache->marken->sperre);
    return cache->marken->zeilen.size() > zeile && !cache->marken->zeilen[zeile].empty();
  }));
  const auto wort = wort_rechteck(l->zustand().navigation.kapitel_inhalt, zeile, 9);
  ASSERT_TRUE(wort);
  const int vorher = blasenpunkte(*editor, *wort);
  x->bewegen(*editor, wort->center());
  EXPECT_TRUE(warten_bis([&] { return blasenpunkte(*editor, *wort) > vorher + 500; }));
  x->bewegen(*editor, QPoint(editor->width() / 2, editor->height() - 10));
  EXPECT_TRUE(warten_bis([&] { return blasenpunkte(*editor, *wort) <= vorher + 50; }));
}

}  // namespace

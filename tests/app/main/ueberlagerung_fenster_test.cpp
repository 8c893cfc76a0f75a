// Overlays in the real window: the Bauen page scrolled down by the mouse wheel keeps its place
// while the command palette opens over it and closes again, and while the book-data dialog does;
// the palette filters as the author types, and the window shows its card over the page darkened
// beneath it, the card as drawn from nothing.
#include "gemeinsam/fenstertest.hpp"

#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cctype>
#include <QScrollArea>
#include <QScrollBar>

#include "app/shell/bedienung/palette_treffer.hpp"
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

// What the X server shows of the window, read back from the screen once it stays the same.
QImage gezeigt(QWidget& fenster) {
  Display* anzeige = XOpenDisplay(nullptr);
  if (!anzeige) return {};
  const auto lesen = [&] {
    QImage bild;
    if (XImage* x = XGetImage(anzeige, fenster.winId(), 0, 0, static_cast<unsigned>(fenster.width()),
                              static_cast<unsigned>(fenster.height()), AllPlanes, ZPixmap)) {
      bild = QImage(reinterpret_cast<const uchar*>(x->data), x->width, x->height, x->bytes_per_line,
                    QImage::Format_RGB32)
                 .copy();
      XDestroyImage(x);
    }
    return bild;
  };
  QImage bild = lesen();
  QElapsedTimer uhr;
  uhr.start();
  while (uhr.elapsed() < 5000) {
    QElapsedTimer pause;
    pause.start();
    while (pause.elapsed() < 100) QApplication::processEvents(QEventLoop::AllEvents, 10);
    QImage neu = lesen();
    if (neu == bild) break;
    bild = std::move(neu);
  }
  XCloseDisplay(anzeige);
  return bild;
}

// The page's colour under the palette's backdrop (black at 55 %).
bool abgedunkelt(QRgb oben, QRgb unten) {
  const auto nah = [](int a, int b) { return std::abs(a - b * 45 / 100) <= 3; };
  return nah(qRed(oben), qRed(unten)) && nah(qGreen(oben), qGreen(unten)) && nah(qBlue(oben), qBlue(unten));
}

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

TEST_F(UeberlagerungImFenster, PaletteFiltertUndZeigtDieSeiteAbgedunkeltDarunter) {
  QWidget& fenster = l->fenster();
  const QImage seite = gezeigt(fenster);
  ASSERT_FALSE(seite.isNull());
  x->taste(XK_k, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.befehlspalette.has_value(); }));
  ASSERT_TRUE(x->tippen(U"Buchdat"));
  ASSERT_TRUE(warten_bis([&] { return l->zustand().bedienung.befehlspalette->anfrage == "Buchdat"; }));
  const auto treffer = app::palette_treffer(l->zustand());
  ASSERT_FALSE(treffer.empty());
  // Every hit names what was typed, in its label or its hint.
  for (const auto& t : treffer) {
    std::string suchtext = t.text + " " + t.hinweis;
    std::ranges::transform(suchtext, suchtext.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_NE(suchtext.find("buchdat"), std::string::npos) << t.text;
  }
  QWidget* erster = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), treffer.front().text);
  ASSERT_TRUE(erster);
  ASSERT_TRUE(warten_bis([&] { return erster->isVisibleTo(&fenster); }));

  // The card: the opaque area around the search input.
  QWidget* karte = l->baum().finde("befehlspalette-suche");
  while (karte && !(dynamic_cast<oberflaeche::Lebend*>(karte) &&
                    static_cast<oberflaeche::Lebend*>(karte)->art() == oberflaeche::Art::Undurchlaessig))
    karte = karte->parentWidget();
  ASSERT_TRUE(karte);
  const QRect kartenflaeche(karte->mapTo(&fenster, QPoint(0, 0)), karte->size());
  ASSERT_TRUE(kartenflaeche.contains(QRect(erster->mapTo(&fenster, QPoint(0, 0)), erster->size())));

  const QImage offen = gezeigt(fenster);
  const QImage frisch = fenster.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(offen.size(), seite.size());
  // Typed key by key, the card shows what a drawing from nothing shows.
  EXPECT_EQ(offen.copy(kartenflaeche), frisch.copy(kartenflaeche));
  // Away from the card and its shadow the page shows through, darkened; only the editor's caret
  // and focus look, gone with the keyboard, may differ.
  const QRect mit_schatten = kartenflaeche.adjusted(-60, -60, 60, 80);
  int verglichen = 0, anders = 0;
  for (int y = 5; y < offen.height(); y += 23)
    for (int x = 5; x < offen.width(); x += 29) {
      if (mit_schatten.contains(x, y)) continue;
      ++verglichen;
      if (!abgedunkelt(offen.pixel(x, y), seite.pixel(x, y))) ++anders;
    }
  EXPECT_GT(verglichen, 100);
  EXPECT_LE(anders * 50, verglichen) << anders << " von " << verglichen << " Punkten nicht abgedunkelt";
}

}  // namespace

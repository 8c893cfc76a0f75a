/*
 * Checks the editor's layout against real fonts and a text buffer. The calls follow a fixed path:
 * einrichten sets size and font, abgleichen takes over the buffer's changes, hervorheben lays out
 * and highlights as far as the view reaches, and only then are rows, cursor points, selections or
 * drawings asked for. After an edit the path starts again at abgleichen, after scrolling at
 * hervorheben. Rows are 24 high throughout, so most expected positions are multiples of 24.
 */
#include "plattform/texteditor/anordnung.hpp"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <string>

namespace texteditor {
namespace {

class AnordnungTest : public ::testing::Test {
 protected:
  // Fonts need a QGuiApplication. It keeps referring to argc and argv for as long as it lives, so
  // both are static, and an instance that already exists is used again.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "anordnung_test";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
  }
  Einrichtung einrichtung(float breite, float hoehe) {
    QFont schrift("DejaVu Sans");
    schrift.setPixelSize(16);
    return {breite, hoehe, schrift, 24, Umbruch::Wort};
  }
};

// Counts what the pass asks for and marks the first two bytes of every line.
class Zaehler : public Hervorheber {
 public:
  // The count of lines seen so far doubles as the number of the next line, so a later pass carries
  // on there and does not begin again.
  std::size_t naechste_zeile() const override { return naechste; }
  std::vector<Formatbereich> zeile_hervorheben(std::string_view text) override {
    ++naechste;
    gesehen.emplace_back(text);
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    // The limit keeps the range inside short lines: an empty line gets length 0.
    return {{0, std::min<std::size_t>(2, text.size()), fett}};
  }
  std::size_t naechste = 0;
  std::vector<std::string> gesehen;
};

TEST_F(AnordnungTest, HebtNurBisZurLetztenSichtbarenZeileHervor) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "Zeile " + std::to_string(i) + "\n";
  Puffer puffer(text);
  Anordnung anordnung;
  // The view is exactly three rows high, so of the hundred lines only the first three may reach
  // the highlighter.
  anordnung.einrichten(einrichtung(600, 24 * 3));
  EXPECT_EQ(anordnung.abgleichen(puffer), 0u);
  Zaehler zaehler;
  anordnung.hervorheben(puffer, &zaehler);
  EXPECT_EQ(zaehler.gesehen, (std::vector<std::string>{"Zeile 0", "Zeile 1", "Zeile 2"}));
  const auto reihen = anordnung.sichtzeilen(puffer);
  ASSERT_EQ(reihen.size(), 3u);
  EXPECT_FLOAT_EQ(reihen[1].oben, 24);
  EXPECT_GT(reihen[1].grundlinie, reihen[1].oben);
  EXPECT_LT(reihen[1].grundlinie, reihen[1].oben + 24);

  anordnung.rollen(2);
  anordnung.hervorheben(puffer, &zaehler);
  // Scrolled by two rows, the view ends two lines further down: 3 + 2 = 5 calls in all, with the
  // first three lines not asked for again.
  EXPECT_EQ(zaehler.gesehen.size(), 5u);
  EXPECT_EQ(anordnung.sichtzeilen(puffer).front().zeile, 2u);
  anordnung.rollen(-10);
  // Scrolling back past the start stops at 0.
  EXPECT_FLOAT_EQ(anordnung.versatz(), 0);

  puffer.setzen({1, 0});
  puffer.aendern(aenderung::Tippen{U'x'});
  EXPECT_EQ(anordnung.abgleichen(puffer), 1u);
  EXPECT_EQ(anordnung.abgleichen(puffer), std::nullopt);
}

// The cursor's row comes into view from below (a long last line wrapped over many rows, not laid
// out before it is scrolled to) and from above, and a row already in view scrolls nothing.
TEST_F(AnordnungTest, CursorZeigenRolltDieCursorreiheInDenBlick) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "Zeile " + std::to_string(i) + "\n";
  for (int i = 0; i < 40; ++i) text += "ein Wort mehr ";
  Puffer puffer(text);
  Anordnung anordnung;
  // Four whole rows and 10 pixels of a fifth, so a row can be partly visible without counting as
  // in view.
  anordnung.einrichten(einrichtung(200, 24 * 4 + 10));
  anordnung.abgleichen(puffer);
  anordnung.hervorheben(puffer, nullptr);
  const auto im_blick = [&] {
    const auto punkt = anordnung.cursor_punkt(puffer);
    return punkt && punkt->y() >= 0 && punkt->y() + 24 <= 24 * 4 + 10;
  };
  const auto zeigen = [&] {
    // Scrolling may bring up lines not laid out yet, whose wrapping shifts the cursor's row, so
    // layout and scrolling alternate until nothing moves. The limit of 8 keeps a fault from
    // looping forever.
    int schritte = 0;
    while (anordnung.cursor_zeigen(puffer) && ++schritte < 8) anordnung.hervorheben(puffer, nullptr);
    anordnung.hervorheben(puffer, nullptr);
  };
  EXPECT_FALSE(anordnung.cursor_zeigen(puffer));

  puffer.bewegen(Bewegung::Textende);
  zeigen();
  EXPECT_TRUE(im_blick());
  // The forty short lines take 40 × 24 = 960; an offset beyond that lies within the wrapped last
  // line.
  EXPECT_GT(anordnung.versatz(), 40 * 24);

  puffer.setzen({20, 0});
  zeigen();
  EXPECT_TRUE(im_blick());
  // Coming from below, the view stops as soon as the row is at its top edge: 20 × 24 = 480.
  EXPECT_FLOAT_EQ(anordnung.versatz(), 20 * 24);
  EXPECT_FALSE(anordnung.cursor_zeigen(puffer));
}

TEST_F(AnordnungTest, UmbrochenesWortHatEineAusdehnungAufJederReihe) {
  Puffer puffer("eins zwei drei vier fünf sechs sieben acht neun zehn");
  Anordnung anordnung;
  anordnung.einrichten(einrichtung(120, 1000));
  anordnung.abgleichen(puffer);
  anordnung.hervorheben(puffer, nullptr);
  const auto reihen = anordnung.sichtzeilen(puffer);
  ASSERT_GT(reihen.size(), 2u);
  EXPECT_EQ(reihen[0].von, 0u);
  // Rows of one line join without a gap: bis is exclusive and is where the next row starts.
  EXPECT_EQ(reihen[1].von, reihen[0].bis);
  // A range over the first soft break shows on both rows.
  const std::size_t von = reihen[0].bis - 2;
  const std::size_t bis = reihen[1].von + 2;
  EXPECT_TRUE(anordnung.ausdehnung(puffer, reihen[0], von, bis));
  EXPECT_TRUE(anordnung.ausdehnung(puffer, reihen[1], von, bis));
  EXPECT_FALSE(anordnung.ausdehnung(puffer, reihen[2], von, bis));
}

TEST_F(AnordnungTest, CursorpunktUndTrefferpunktPassenZueinander) {
  Puffer puffer("äöü eins\nzwei drei");
  Anordnung anordnung;
  anordnung.einrichten(einrichtung(600, 400));
  anordnung.abgleichen(puffer);
  anordnung.hervorheben(puffer, nullptr);
  // Columns count bytes: each umlaut takes two, so {0, 4} lies before the ü, and {1, 9} is the end
  // of "zwei drei".
  for (const Position p : {Position{0, 4}, Position{1, 5}, Position{1, 9}}) {
    puffer.setzen(p);
    const auto punkt = anordnung.cursor_punkt(puffer);
    ASSERT_TRUE(punkt);
    // The small offset moves the point off the edge and into the row, so the hit is clear.
    EXPECT_EQ(anordnung.position_bei(puffer, *punkt + QPointF(0.5, 5)), p);
  }
  // A point beyond all text gives the end of the last line.
  EXPECT_EQ(anordnung.position_bei(puffer, QPointF(1000, 1000)), (Position{1, 9}));

  puffer.setzen({0, 2});
  puffer.erweitern(Bewegung::Runter);
  const auto rechtecke = anordnung.auswahl_rechtecke(puffer);
  ASSERT_GE(rechtecke.size(), 2u);
  EXPECT_FLOAT_EQ(rechtecke.front().top(), 0);
  EXPECT_FLOAT_EQ(rechtecke.back().top(), 24);
}



QImage leer(QSize groesse) {
  QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
  bild.fill(Qt::white);
  return bild;
}

// Returns the largest difference in any colour channel of any pixel, so a single wrong pixel
// shows. Both pictures must have the same size; alpha is left out.
int groesster_abstand(const QImage& a, const QImage& b) {
  int abstand = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      abstand = std::max({abstand, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  return abstand;
}


// Lines in view are copied from their pictures; the result must be what drawing the glyphs
// gives, at a sub-pixel origin too, and again after an edit changed one line.
TEST_F(AnordnungTest, ZeilenbilderZeichnenWieDieGlyphenSelbst) {
  Puffer puffer("Erste Zeile mit Ümläuten und einem langen Satz, der umbricht.\nZweite Zeile 😀 mit Bild\nDritte");
  Anordnung anordnung;
  anordnung.einrichten(einrichtung(220, 400));
  anordnung.abgleichen(puffer);
  anordnung.hervorheben(puffer, nullptr);
  const QPointF ursprung(10.25, 7.5);
  // The reference picture: every line is laid out and drawn by Qt directly, without the class
  // under test. It reads the buffer at each call, so after the edit it shows the new text.
  const auto direkt = [&] {
    QImage bild = leer({300, 300});
    QPainter maler(&bild);
    maler.scale(1.0, 1.0);
    maler.setPen(Qt::darkBlue);
    float oben = 0;
    for (const auto& zeile : puffer.zeilen()) {
      QTextLayout layout(QString::fromStdString(zeile.text), einrichtung(220, 400).schrift);
      QTextOption option;
      option.setWrapMode(QTextOption::WordWrap);
      layout.setTextOption(option);
      layout.beginLayout();
      int reihen = 0;
      for (QTextLine reihe = layout.createLine(); reihe.isValid(); reihe = layout.createLine(), ++reihen) {
        reihe.setLineWidth(220);
        // Centres the glyphs in the 24-high row. Without the same shift as the editor's, the
        // pictures would not match.
        reihe.setPosition(QPointF(0, reihen * 24 + (24 - reihe.height()) / 2));
      }
      layout.endLayout();
      layout.draw(&maler, ursprung + QPointF(0, oben));
      // An empty line still takes one row.
      oben += static_cast<float>(std::max(reihen, 1)) * 24;
    }
    return bild;
  };
  const auto ueber_bilder = [&] {
    QImage bild = leer({300, 300});
    QPainter maler(&bild);
    anordnung.zeichnen(maler, ursprung, Qt::darkBlue);
    return bild;
  };
  const QImage erwartet = direkt();
  for (const char* mal : {"first, glyph by glyph", "second, into the pictures", "third, from the pictures"})
    EXPECT_LE(groesster_abstand(ueber_bilder(), erwartet), 3) << mal;

  puffer.setzen({2, 6});
  puffer.aendern(aenderung::Text{" Zeile"});
  anordnung.abgleichen(puffer);
  anordnung.hervorheben(puffer, nullptr);
  // Drawn twice after the edit, since a repeated drawing may take another path than the first.
  EXPECT_LE(groesster_abstand(ueber_bilder(), direkt()), 3);
  EXPECT_LE(groesster_abstand(ueber_bilder(), direkt()), 3);
  // The old reference must now differ, or the edit was invisible and the two checks above say
  // nothing about stale pictures.
  EXPECT_GT(groesster_abstand(ueber_bilder(), erwartet), 3) << "the edited line is drawn anew";
}

}  // namespace
}  // namespace texteditor

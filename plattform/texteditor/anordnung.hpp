#pragma once
// Lays the buffer's lines out with QTextLayout: each line on its own, only as far as needed
// (the lines above and in the visible area), highlighted line by line before it is laid out.
// Offsets stay bytes of the line's UTF-8 text; the mapping to Qt's UTF-16 positions is kept here.
#include <QColor>
#include <QImage>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QTextCharFormat>
#include <QTextLayout>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plattform/texteditor/puffer.hpp"

class QPainter;

namespace texteditor {

enum class Umbruch : std::uint8_t { Keiner, Wort, Glyphe, WortOderGlyphe };

struct Formatbereich {
  std::size_t von = 0;
  std::size_t bis = 0;
  QTextCharFormat format;
};

// What the highlight pass asks: the next line it will mark, and the marks of that line.
class Hervorheber {
 public:
  virtual ~Hervorheber() = default;
  virtual std::size_t naechste_zeile() const = 0;
  virtual std::vector<Formatbereich> zeile_hervorheben(std::string_view text) = 0;
};

// One laid-out row of a line: its byte range and its place relative to the text origin.
struct SichtZeile {
  std::size_t zeile = 0;
  int reihe = 0;  // the row's index within its line
  std::size_t von = 0;
  std::size_t bis = 0;
  float oben = 0;
  float hoehe = 0;
  float grundlinie = 0;
};

struct Einrichtung {
  float breite = 0;
  float hoehe = 0;
  QFont schrift;
  float zeilenhoehe = 0;
  Umbruch umbruch = Umbruch::Wort;
  bool operator==(const Einrichtung&) const = default;
};

class Anordnung {
 public:
  // Takes new bounds, font, line height and wrapping; anything but a new height lays out anew.
  void einrichten(const Einrichtung& einrichtung);
  const Einrichtung& einrichtung() const { return einrichtung_; }
  bool hat_grenzen() const { return einrichtung_.breite != 0 || einrichtung_.hoehe != 0; }

  // Brings the layout in step with the buffer; answers the first line that changed since.
  std::optional<std::size_t> abgleichen(Puffer& puffer);

  // Highlights from the highlighter's next line to the last visible one and lays the visible
  // lines out.
  void hervorheben(const Puffer& puffer, Hervorheber* hervorheber);

  // The lines laid out anew since the last call (and forgets them).
  std::vector<std::size_t> neu_ausgelegte_abholen() { return std::exchange(neu_ausgelegt_, {}); }
  // The visible lines with their tops before scrolling, after hervorheben.
  const std::vector<std::pair<std::size_t, float>>& sichtbare_zeilen() const { return sichtbar_; }

  // The visible rows, in order, after hervorheben.
  const std::vector<SichtZeile>& sichtzeilen(const Puffer& puffer) const;
  float versatz() const { return versatz_; }
  // Scrolls by whole rows (positive: towards the end), kept within the text.
  void rollen(long zeilen);
  // Scrolls as little as brings the cursor's row wholly within the visible height (to its top
  // edge from above, to its bottom edge from below); false when it did not scroll. Lines not laid out yet count one row each, so after a scroll the
  // next highlight pass lays them out and a second call corrects the estimate.
  bool cursor_zeigen(const Puffer& puffer);
  float texthoehe() const;

  // The position under a point relative to the text origin.
  Position position_bei(const Puffer& puffer, QPointF punkt) const;
  // The x range of the bytes [von, bis) on a row; none when the row holds none of them.
  std::optional<std::pair<float, float>> ausdehnung(const Puffer& puffer, const SichtZeile& reihe, std::size_t von,
                                                    std::size_t bis) const;
  std::optional<QPointF> cursor_punkt(const Puffer& puffer) const;
  std::vector<QRectF> auswahl_rechtecke(const Puffer& puffer) const;

  // Draws the visible lines. A line drawn unchanged again (same layout, sub-pixel place and
  // colour) is copied from a picture of it instead of being drawn glyph by glyph.
  void zeichnen(QPainter& maler, QPointF ursprung, const QColor& textfarbe) const;

 private:
  struct Bild {
    QImage bild;  // kept across a new layout of its line, so that its memory is reused
    bool gueltig = false;
    bool gesehen = false;  // drawn before with this layout at farbe and bruch
    QRgb farbe = 0;
    QPointF bruch;  // the sub-pixel part of the place it was drawn for
  };
  struct Zeilenbild {
    std::unique_ptr<QTextLayout> layout;
    float hoehe = 0;
    std::vector<Formatbereich> formate;
    std::string text;  // the text it was laid out from
    std::vector<int> utf16;  // per byte of text (and its end): the UTF-16 position
    mutable Bild bild;  // only for lines in view
  };
  void zeile_zeichnen(QPainter& maler, const Zeilenbild& bild, QPointF punkt, const QColor& textfarbe,
                      float rand) const;
  static void neu_auszulegen(Zeilenbild& bild);
  int utf16_in(std::size_t zeile, std::string_view text, std::size_t byte) const;
  void zeile_auslegen(const Puffer& puffer, std::size_t zeile, std::vector<Formatbereich> formate);
  // The line's top relative to the text origin, after scrolling.
  float oben_von(std::size_t zeile) const;
  const QTextLayout* layout_von(std::size_t zeile) const;

  Einrichtung einrichtung_;
  std::vector<Zeilenbild> bilder_;
  // The visible lines with their tops before scrolling.
  std::vector<std::pair<std::size_t, float>> sichtbar_;
  mutable std::optional<std::vector<SichtZeile>> reihen_;
  std::vector<std::size_t> neu_ausgelegt_;
  float versatz_ = 0;
};

// UTF-16 position of a byte offset in UTF-8 text, and back.
int utf16_von_byte(std::string_view text, std::size_t byte);
std::size_t byte_von_utf16(std::string_view text, int position);

}  // namespace texteditor

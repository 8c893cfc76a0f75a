/*
 * Lays out the lines of a text buffer with Qt and answers where text, caret and selection lie in
 * the view. After a change of settings or text, einrichten and abgleichen drop the outdated
 * layouts; hervorheben then rebuilds those down to the bottom of the view and lists the lines in
 * view in sichtbar_, on which the row list, selection and drawing depend. The buffer counts in
 * UTF-8 bytes and Qt in UTF-16 units, so positions are converted at this border. Vertical
 * positions come from a fixed row height and the scroll offset versatz_.
 */
#include "plattform/texteditor/anordnung.hpp"

#include <QFontInfo>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "plattform/texteditor/zeichen.hpp"

namespace texteditor {

namespace {

// Only a character of four bytes lies beyond the BMP; an invalid byte is one U+FFFD in Qt's text.
int utf16_einheiten(std::size_t von, std::size_t bis) { return bis - von == 4 ? 2 : 1; }

}  // namespace

// With a one-byte, a two-byte and a four-byte character in front, byte 7 gives 1 + 1 + 2 = 4. A
// byte inside a character gives the position after it, as the table in zeile_auslegen does.
int utf16_von_byte(std::string_view text, std::size_t byte) {
  int position = 0;
  for (std::size_t i = 0; i < byte && i < text.size();) {
    const std::size_t weiter = naechstes_zeichen(text, i);
    position += utf16_einheiten(i, weiter);
    i = weiter;
  }
  return position;
}

// A position inside a surrogate pair gives the byte after the whole character, and one past the
// end gives the text's size, so the result never splits a character.
std::size_t byte_von_utf16(std::string_view text, int position) {
  std::size_t i = 0;
  int p = 0;
  while (i < text.size() && p < position) {
    const std::size_t weiter = naechstes_zeichen(text, i);
    p += utf16_einheiten(i, weiter);
    i = weiter;
  }
  return i;
}

namespace {

QTextOption::WrapMode umbruchmodus(Umbruch umbruch) {
  switch (umbruch) {
    case Umbruch::Keiner: return QTextOption::NoWrap;
    case Umbruch::Wort: return QTextOption::WordWrap;
    case Umbruch::Glyphe: return QTextOption::WrapAnywhere;
    case Umbruch::WortOderGlyphe: return QTextOption::WrapAtWordBoundaryOrAnywhere;
  }
  return QTextOption::WordWrap;
}

bool gleiche_formate(const std::vector<Formatbereich>& a, const std::vector<Formatbereich>& b) {
  return std::ranges::equal(a, b, [](const Formatbereich& x, const Formatbereich& y) {
    return x.von == y.von && x.bis == y.bis && x.format == y.format;
  });
}

// Heights at or beyond this mean "no limit": everything is laid out.
constexpr float unbegrenzt = 2147483648.0f;

}  // namespace

// A new height alone changes what is in view but not how a line wraps, so the layouts stay. Any
// other change drops them; the formats stay stored for hervorheben to lay the lines out again.
void Anordnung::einrichten(const Einrichtung& einrichtung) {
  const bool nur_hoehe = einrichtung_.breite == einrichtung.breite && einrichtung_.schrift == einrichtung.schrift &&
                         einrichtung_.zeilenhoehe == einrichtung.zeilenhoehe &&
                         einrichtung_.umbruch == einrichtung.umbruch;
  einrichtung_ = einrichtung;
  reihen_.reset();
  if (nur_hoehe) return;
  for (auto& bild : bilder_) {
    bild.layout.reset();
    bild.bild.gueltig = bild.bild.gesehen = false;
  }
}

std::optional<std::size_t> Anordnung::abgleichen(Puffer& puffer) {
  const auto bereich = puffer.aenderung_abholen();
  const std::size_t neu = puffer.zeilen().size();
  reihen_.reset();
  if (!bereich) {
    bilder_.resize(neu);
    return std::nullopt;
  }
  // The lines before the change and the untouched ones at the end keep their layout.
  const std::size_t ab = std::min(bereich->ab, bilder_.size());
  const std::size_t hinten = std::min({bereich->hinten, bilder_.size() - ab, neu - std::min(neu, ab)});
  std::vector<Zeilenbild> bilder;
  bilder.reserve(neu);
  std::move(bilder_.begin(), bilder_.begin() + static_cast<long>(ab), std::back_inserter(bilder));
  // The changed lines are laid out anew; their pictures' memory serves the new lines.
  for (std::size_t z = ab; z < neu - hinten; ++z) {
    if (z < bilder_.size() - hinten) {
      neu_auszulegen(bilder_[z]);
      bilder.push_back(std::move(bilder_[z]));
    } else {
      bilder.emplace_back();
    }
  }
  std::move(bilder_.end() - static_cast<long>(hinten), bilder_.end(), std::back_inserter(bilder));
  bilder_ = std::move(bilder);
  return bereich->ab;
}

void Anordnung::neu_auszulegen(Zeilenbild& bild) {
  bild.layout.reset();
  bild.formate.clear();
  bild.text.clear();
  bild.utf16.clear();
  bild.bild.gueltig = bild.bild.gesehen = false;
}

void Anordnung::zeile_auslegen(const Puffer& puffer, std::size_t zeile, std::vector<Formatbereich> formate) {
  Zeilenbild& bild = bilder_[zeile];
  const std::string& text = puffer.zeilen()[zeile].text;
  auto layout = std::make_unique<QTextLayout>(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                                              einrichtung_.schrift);
  QTextOption option;
  option.setWrapMode(umbruchmodus(einrichtung_.umbruch));
  layout->setTextOption(option);
  // Without the cache every draw and every caret or mark lookup shapes the line again.
  layout->setCacheEnabled(true);
  // One entry per byte plus one for the end of the text; utf16_in recognises a fitting table by
  // this length. A single two-byte character gives 0, 1, 1.
  bild.utf16.assign(text.size() + 1, 0);
  int position = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t weiter = naechstes_zeichen(text, i);
    bild.utf16[i] = position;
    position += utf16_einheiten(i, weiter);
    for (std::size_t k = i + 1; k < weiter && k < text.size(); ++k) bild.utf16[k] = position;
    i = weiter;
  }
  bild.utf16[text.size()] = position;
  QList<QTextLayout::FormatRange> bereiche;
  for (const auto& f : formate) {
    const int von = bild.utf16[std::min(f.von, text.size())];
    bereiche.push_back({von, bild.utf16[std::min(f.bis, text.size())] - von, f.format});
  }
  layout->setFormats(bereiche);
  const float breite = einrichtung_.umbruch == Umbruch::Keiner || einrichtung_.breite <= 0 ? unbegrenzt : einrichtung_.breite;
  const float lh = einrichtung_.zeilenhoehe;
  layout->beginLayout();
  int reihen = 0;
  while (true) {
    QTextLine reihe = layout->createLine();
    if (!reihe.isValid()) break;
    reihe.setLineWidth(breite);
    // Rows sit on a fixed grid whatever their fonts need: with a row height of 20, a row 16 high
    // starts 2 below the top of its slot and one 24 high starts 2 above it.
    reihe.setPosition(QPointF(0, reihen * lh + (lh - reihe.height()) / 2));
    ++reihen;
  }
  layout->endLayout();
  bild.layout = std::move(layout);
  bild.hoehe = static_cast<float>(std::max(reihen, 1)) * lh;
  bild.formate = std::move(formate);
  bild.text = text;
  bild.bild.gueltig = bild.bild.gesehen = false;
  neu_ausgelegt_.push_back(zeile);
}

int Anordnung::utf16_in(std::size_t zeile, std::string_view text, std::size_t byte) const {
  if (zeile < bilder_.size() && bilder_[zeile].utf16.size() == text.size() + 1) {
    return bilder_[zeile].utf16[std::min(byte, text.size())];
  }
  return utf16_von_byte(text, byte);
}

// Walks from the first line, not from the first visible one, because the heights above decide
// where a line stands and the highlighter takes the lines in order. Lines below the view are not
// laid out here. Without a highlighter the stored formats are used.
void Anordnung::hervorheben(const Puffer& puffer, Hervorheber* hervorheber) {
  const auto vorher = std::move(sichtbar_);
  sichtbar_.clear();
  reihen_.reset();
  const float hoehe = einrichtung_.hoehe <= 0 ? 0 : einrichtung_.hoehe;
  const float unten = hoehe >= unbegrenzt ? unbegrenzt : versatz_ + hoehe;
  float oben = 0;
  for (std::size_t z = 0; z < bilder_.size() && oben < unten; ++z) {
    Zeilenbild& bild = bilder_[z];
    if (hervorheber && hervorheber->naechste_zeile() == z) {
      auto formate = hervorheber->zeile_hervorheben(puffer.zeilen()[z].text);
      // Marking again after an edit above mostly yields the same formats: keep that layout.
      if (!bild.layout || bild.text != puffer.zeilen()[z].text || !gleiche_formate(bild.formate, formate)) {
        zeile_auslegen(puffer, z, std::move(formate));
      }
    } else if (!bild.layout) {
      zeile_auslegen(puffer, z, std::move(bild.formate));
    }
    if (oben + bild.hoehe > versatz_) sichtbar_.push_back({z, oben});
    oben += bild.hoehe;
  }
  // Pictures are kept for the lines in view only.
  for (const auto& [z, _] : vorher) {
    const bool noch = !sichtbar_.empty() && z >= sichtbar_.front().first && z <= sichtbar_.back().first;
    if (!noch && z < bilder_.size()) bilder_[z].bild = {};
  }
}

// A line without a layout counts as a single row, so with wrapping the sum is an estimate that can
// change as lines are laid out.
float Anordnung::texthoehe() const {
  float summe = 0;
  for (const auto& bild : bilder_) summe += bild.layout ? bild.hoehe : einrichtung_.zeilenhoehe;
  return summe;
}

// At 100 rows of 20 and a view of 400 the offset ends at 1600; text shorter than the view stays at
// 0. sichtbar_ still belongs to the old offset until hervorheben runs again.
void Anordnung::rollen(long zeilen) {
  const float hoechstens = std::max(0.0f, texthoehe() - einrichtung_.hoehe);
  versatz_ = std::clamp(versatz_ + static_cast<float>(zeilen) * einrichtung_.zeilenhoehe, 0.0f, hoechstens);
  reihen_.reset();
}

// Scrolls by as little as brings the caret's row into view and reports whether the offset moved.
// While the caret's line has no layout, the top of the line is used. With no limit on the height
// there is nothing to scroll.
bool Anordnung::cursor_zeigen(const Puffer& puffer) {
  const float lh = einrichtung_.zeilenhoehe;
  const float hoehe = einrichtung_.hoehe;
  if (lh <= 0 || hoehe <= 0 || hoehe >= unbegrenzt) return false;
  const auto punkt = cursor_punkt(puffer);
  const float oben = punkt ? static_cast<float>(punkt->y()) : oben_von(puffer.cursor().zeile);
  // Half a pixel of rounding is still in view.
  constexpr float spiel = 0.5f;
  float um = 0;
  if (oben < -spiel) um = oben;
  // A view lower than a row shows the row's top.
  else if (oben + lh > hoehe + spiel) um = std::min(oben, oben + lh - hoehe);
  if (um == 0) return false;
  const float vorher = versatz_;
  versatz_ = std::clamp(versatz_ + um, 0.0f, std::max(0.0f, texthoehe() - hoehe));
  reihen_.reset();
  return versatz_ != vorher;
}

// The list is built once and kept until the offset, the settings or the layouts change. Every line
// in sichtbar_ needs a layout here, so after einrichten or abgleichen hervorheben has to run
// first.
const std::vector<SichtZeile>& Anordnung::sichtzeilen(const Puffer& puffer) const {
  if (reihen_) return *reihen_;
  std::vector<SichtZeile> reihen;
  for (const auto& [z, oben] : sichtbar_) {
    const auto& layout = *bilder_[z].layout;
    const std::string& text = puffer.zeilen()[z].text;
    for (int i = 0; i < layout.lineCount(); ++i) {
      const QTextLine reihe = layout.lineAt(i);
      const float y = oben + static_cast<float>(i) * einrichtung_.zeilenhoehe - versatz_;
      reihen.push_back({z, i, byte_von_utf16(text, reihe.textStart()),
                        byte_von_utf16(text, reihe.textStart() + reihe.textLength()), y, einrichtung_.zeilenhoehe,
                        static_cast<float>(reihe.y() + reihe.ascent()) + oben - versatz_});
    }
  }
  reihen_ = std::move(reihen);
  return *reihen_;
}

const QTextLayout* Anordnung::layout_von(std::size_t zeile) const {
  return zeile < bilder_.size() ? bilder_[zeile].layout.get() : nullptr;
}

float Anordnung::oben_von(std::size_t zeile) const {
  float oben = -versatz_;
  for (std::size_t z = 0; z < zeile && z < bilder_.size(); ++z) {
    oben += bilder_[z].layout ? bilder_[z].hoehe : einrichtung_.zeilenhoehe;
  }
  return oben;
}

// The point is relative to the view's top left. Points above the text fall to the first row,
// points below to the last; a line without a layout gives column 0.
Position Anordnung::position_bei(const Puffer& puffer, QPointF punkt) const {
  float oben = -versatz_;
  const auto& zeilen = puffer.zeilen();
  for (std::size_t z = 0; z < zeilen.size() && z < bilder_.size(); ++z) {
    const float hoehe = bilder_[z].layout ? bilder_[z].hoehe : einrichtung_.zeilenhoehe;
    const bool letzte = z + 1 == zeilen.size();
    if (punkt.y() < oben + hoehe || letzte) {
      const QTextLayout* layout = bilder_[z].layout.get();
      if (!layout || layout->lineCount() == 0) return {z, 0};
      const int i = std::clamp(static_cast<int>(std::floor((punkt.y() - oben) / einrichtung_.zeilenhoehe)), 0,
                               layout->lineCount() - 1);
      const int stelle = layout->lineAt(i).xToCursor(punkt.x());
      return {z, byte_von_utf16(zeilen[z].text, stelle)};
    }
    oben += hoehe;
  }
  return {zeilen.size() - 1, zeilen.back().text.size()};
}

std::optional<std::pair<float, float>> Anordnung::ausdehnung(const Puffer& puffer, const SichtZeile& reihe,
                                                             std::size_t von, std::size_t bis) const {
  const QTextLayout* layout = layout_von(reihe.zeile);
  const std::size_t a = std::max(von, reihe.von);
  const std::size_t b = std::min(bis, reihe.bis);
  if (!layout || a >= b) return std::nullopt;
  const std::string& text = puffer.zeilen()[reihe.zeile].text;
  const QTextLine zeile = layout->lineAt(reihe.reihe);
  const auto x0 = static_cast<float>(zeile.cursorToX(utf16_in(reihe.zeile, text, a)));
  const auto x1 = static_cast<float>(zeile.cursorToX(utf16_in(reihe.zeile, text, b)));
  // In right-to-left text the later byte can lie further left, hence the ordering.
  return std::pair{std::min(x0, x1), std::max(x0, x1)};
}

std::optional<QPointF> Anordnung::cursor_punkt(const Puffer& puffer) const {
  const Position cursor = puffer.cursor();
  const QTextLayout* layout = layout_von(cursor.zeile);
  if (!layout || layout->lineCount() == 0) return std::nullopt;
  const int stelle = utf16_in(cursor.zeile, puffer.zeilen()[cursor.zeile].text, cursor.spalte);
  QTextLine reihe = layout->lineForTextPosition(stelle);
  int index = reihe.isValid() ? reihe.lineNumber() : layout->lineCount() - 1;
  reihe = layout->lineAt(index);
  return QPointF(reihe.cursorToX(stelle), oben_von(cursor.zeile) + static_cast<float>(index) * einrichtung_.zeilenhoehe);
}

std::vector<QRectF> Anordnung::auswahl_rechtecke(const Puffer& puffer) const {
  std::vector<QRectF> rechtecke;
  const auto bereich = puffer.auswahl_bereich();
  if (!bereich) return rechtecke;
  const auto [von, bis] = *bereich;
  for (const auto& reihe : sichtzeilen(puffer)) {
    if (reihe.zeile < von.zeile || reihe.zeile > bis.zeile) continue;
    const std::size_t a = reihe.zeile == von.zeile ? von.spalte : 0;
    const std::size_t b = reihe.zeile == bis.zeile ? bis.spalte : puffer.zeilen()[reihe.zeile].text.size();
    const auto x = ausdehnung(puffer, reihe, a, b);
    // A selected line break shows as a narrow strip at the row's end.
    const bool umbruch_gewaehlt = reihe.zeile < bis.zeile && reihe.bis == puffer.zeilen()[reihe.zeile].text.size();
    if (x) rechtecke.emplace_back(x->first, reihe.oben, x->second - x->first, reihe.hoehe);
    if (umbruch_gewaehlt && a <= reihe.bis) {
      const QTextLine zeile = layout_von(reihe.zeile)->lineAt(reihe.reihe);
      rechtecke.emplace_back(zeile.naturalTextWidth(), reihe.oben, einrichtung_.zeilenhoehe / 3, reihe.hoehe);
    }
  }
  return rechtecke;
}

void Anordnung::zeichnen(QPainter& maler, QPointF ursprung, const QColor& textfarbe) const {
  maler.save();
  maler.setPen(textfarbe);
  // Glyphs may reach a little past their line's box (italics, accents): a picture has a margin.
  const float rand = std::ceil(static_cast<float>(QFontInfo(einrichtung_.schrift).pixelSize()) / 4) + 1;
  for (const auto& [z, oben] : sichtbar_) {
    if (bilder_[z].text.empty()) continue;
    zeile_zeichnen(maler, bilder_[z], ursprung + QPointF(0, oben - versatz_), textfarbe, rand);
  }
  maler.restore();
}

// Draws a line directly at first and from a picture once it comes up again with the same colour
// and subpixel position. The picture is a cache inside a const line; a new layout marks it as out
// of date.
void Anordnung::zeile_zeichnen(QPainter& maler, const Zeilenbild& bild, QPointF punkt, const QColor& textfarbe,
                               float rand) const {
  const QTransform geraet = maler.deviceTransform();
  const QTextLayout& layout = *bild.layout;
  float breite = 0, ueberstand = 0;
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine reihe = layout.lineAt(i);
    breite = std::max(breite, static_cast<float>(reihe.naturalTextWidth()));
    // A row 24 high in slots of 20 sticks out 2 above and below, which the picture's margin must
    // take in.
    ueberstand = std::max(ueberstand, static_cast<float>(reihe.height() - einrichtung_.zeilenhoehe) / 2);
  }
  const QPointF innen(rand, rand + std::ceil(ueberstand));
  // A wrapped line's picture is as wide as the text area, so typing in it keeps its size (and
  // its memory); an unwrapped one grows in steps.
  const bool umbricht = einrichtung_.umbruch != Umbruch::Keiner && einrichtung_.breite > 0;
  // Unwrapped, a width of 300 gives 512.
  breite = umbricht ? std::max(breite, einrichtung_.breite) : std::ceil(breite / 256) * 256;
  const int w = static_cast<int>(std::ceil(breite + 2 * innen.x())), h = static_cast<int>(std::ceil(bild.hoehe + 2 * innen.y()));
  // Only for plain pixel-for-pixel drawing; scaled painters draw the glyphs directly.
  if (geraet.type() > QTransform::TxTranslate || static_cast<long>(w) * h > 16'000'000) {
    layout.draw(&maler, punkt);
    return;
  }
  const QPointF ziel = geraet.map(punkt);
  const QPointF ganz(std::floor(ziel.x()), std::floor(ziel.y()));
  // A target of 10.25 splits into 10 and 0.25. The fraction is drawn into the picture and the
  // picture placed on whole pixels, so it is copied without smoothing, and scrolling by whole
  // pixels can use it again.
  const QPointF bruch = ziel - ganz;
  // A line that changes at every frame (the one being typed in) is drawn directly; a picture
  // pays off once the line is drawn the same way a second time.
  Bild& b = bild.bild;
  const bool wie_zuvor = b.gesehen && b.farbe == textfarbe.rgba() && b.bruch == bruch;
  if (!wie_zuvor) {
    b.gesehen = true;
    b.gueltig = false;
    b.farbe = textfarbe.rgba();
    b.bruch = bruch;
    layout.draw(&maler, punkt);
    return;
  }
  if (!b.gueltig || b.bild.size() != QSize(w, h)) {
    if (b.bild.size() != QSize(w, h)) b.bild = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    b.bild.fill(Qt::transparent);
    QPainter maler_bild(&b.bild);
    maler_bild.setRenderHints(maler.renderHints());
    maler_bild.setPen(textfarbe);
    layout.draw(&maler_bild, innen + bruch);
    b.gueltig = true;
  }
  // The place is known in device pixels, while drawImage expects the painter's own coordinates, so
  // the shift is undone.
  maler.drawImage(geraet.inverted().map(ganz - innen), b.bild);
}

}  // namespace texteditor

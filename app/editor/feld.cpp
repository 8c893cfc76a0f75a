/*
 * A Qt widget that shows a text held outside it and turns input into editing actions. Keys, mouse,
 * wheel and input method do not edit the text here: melden sends an action through bei_aenderung,
 * and the data set afterwards brings the result back to be painted. auslegen brings layout and
 * highlighting up to date, and painting, the partial repaint and the height calculation each run
 * it before they use the rows. Focus, caret blinking, hover and the input method's preview are
 * kept in the widget. Without bei_aenderung the editor takes no editing input.
 */
#include "app/editor/feld.hpp"

#include "app/editor/eingabeoptik.hpp"
#include "app/design/design.hpp"
#include "app/design/schriften.hpp"
#include "plattform/oberflaeche/zeichnen.hpp"

#include <QClipboard>
#include <QCursor>
#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace app {

namespace {

using Uhr = std::chrono::steady_clock;
namespace h = texteditor::handlung;

using oberflaeche::qfarbe;

// Only the parts present in f are set, so a span without a font or colour leaves that property of
// the format unset.
QTextCharFormat qformat(const Textformat& f) {
  QTextCharFormat format;
  if (f.schrift) {
    format.setFontFamilies(qfamilien(f.schrift->familien));
    format.setFontWeight(f.schrift->fett ? QFont::Bold : QFont::Normal);
    format.setFontItalic(f.schrift->kursiv);
  }
  if (f.farbe) format.setForeground(qfarbe(*f.farbe));
  return format;
}

// Hands the highlighter's spans to the layout as text formats.
class MarkiererBruecke : public texteditor::Hervorheber {
 public:
  MarkiererBruecke(Markierer& markierer, Textformat (*format)(MarkenArt)) : markierer_(markierer), format_(format) {}
  std::size_t naechste_zeile() const override { return markierer_.aktuelle_zeile(); }
  std::vector<texteditor::Formatbereich> zeile_hervorheben(std::string_view text) override {
    std::vector<texteditor::Formatbereich> formate;
    for (const auto& s : markierer_.zeile_markieren(text)) formate.push_back({s.von, s.bis, qformat(format_(s.art))});
    return formate;
  }

 private:
  Markierer& markierer_;
  Textformat (*format_)(MarkenArt);
};

// Heights at or beyond this mean "no limit" to the layout: a shrinking editor lays out all.
constexpr float unbegrenzt = 2147483648.0f;

long long millisekunden(Uhr::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); }

}  // namespace

// Only the first corner's radius is taken over, so a look with differing corners is drawn with
// that one radius all round.
EditorOptik optik_umwandeln(const oberflaeche::EditorOptik& o) {
  return {qfarbe(o.hintergrund), qfarbe(o.rahmen.farbe), o.rahmen.breite, o.rahmen.radius.ecken[0],
          qfarbe(o.platzhalter), qfarbe(o.wert),         qfarbe(o.auswahl)};
}

// The widget layer's status has no place for hovering over a focused editor, so that flag is
// dropped here. Aktiv becomes Ruhend.
oberflaeche::EditorStatus eingabe_status(EditorStatus status) {
  switch (status.art) {
    case EditorStatus::Art::Fokussiert: return oberflaeche::EditorStatus::Fokussiert;
    case EditorStatus::Art::Schwebend: return oberflaeche::EditorStatus::Schwebend;
    case EditorStatus::Art::Aktiv: break;
  }
  return oberflaeche::EditorStatus::Ruhend;
}

// Click focus keeps the Tab key from landing here, and mouse tracking delivers moves without a
// pressed button, which the hover over marks needs. The registration for left presses has to be
// undone in the destructor.
EditorFeld::EditorFeld(oberflaeche::Umgebung& umgebung) : EigenesWidget(umgebung) {
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setMouseTracking(true);
  oberflaeche::linksdruck_hoeren(this);
}

EditorFeld::~EditorFeld() { oberflaeche::linksdruck_vergessen(this); }

// Takes over a new description and picks the cheapest redraw: everything when layout or
// highlighting changed, otherwise whatever neu_zeichnen_was_sich_aenderte finds. A value of
// another type throws before daten_ is touched.
void EditorFeld::daten_setzen(const std::any& daten) {
  const EditorFeldDaten alt = std::exchange(daten_, std::any_cast<EditorFeldDaten>(daten));
  bool alles = !gleich_ausgelegt(alt, daten_);
  // The highlighter is built once and afterwards updated only when stand differs. Settings that
  // change without a new stand are not picked up.
  if (daten_.markierer_einstellungen) {
    if (!markierer_) {
      markierer_ = std::make_unique<Markierer>(*daten_.markierer_einstellungen);
      alles = true;
    } else if (letzter_stand_ != daten_.markierer_einstellungen->stand) {
      markierer_->update(*daten_.markierer_einstellungen);
      alles = true;
    }
    letzter_stand_ = daten_.markierer_einstellungen->stand;
  }
  if (daten_.format != format_) {
    if (markierer_) markierer_->zeile_geaendert(0);
    format_ = daten_.format;
    alles = true;
  }
  const Qt::CursorShape zeiger = daten_.bei_aenderung ? Qt::IBeamCursor : Qt::ForbiddenCursor;
  if (cursor().shape() != zeiger) {
    setCursor(zeiger);
    geaendert();
  }
  // A rebuild for something else (another widget, an overlay above) leaves the editor as it is.
  if (alles) {
    geaendert();
    return update();
  }
  if (neu_zeichnen_was_sich_aenderte()) geaendert();
}

// A field that influences the layout belongs in this comparison, or a change to it would take the
// partial repaint. bei_aenderung counts only as set or not set, which decides whether the editor
// takes input.
bool EditorFeld::gleich_ausgelegt(const EditorFeldDaten& a, const EditorFeldDaten& b) {
  return a.inhalt == b.inhalt && a.schrift == b.schrift && a.zeilenhoehe == b.zeilenhoehe &&
         a.zeilenhoehe_px == b.zeilenhoehe_px && a.innenabstand == b.innenabstand && a.umbruch == b.umbruch &&
         a.platzhalter == b.platzhalter && a.schreibmaschine == b.schreibmaschine && a.schrumpfen == b.schrumpfen &&
         static_cast<bool>(a.bei_aenderung) == static_cast<bool>(b.bei_aenderung);
}

// After an edit that kept every line in place (the common keystroke), only the lines laid out
// anew and the cursor's lines before and after are painted again; anything else repaints all.
bool EditorFeld::neu_zeichnen_was_sich_aenderte() {
  // In these cases a change can reach beyond the edited lines, through a new height, a recentred
  // view or a hint bubble, or there is no earlier paint to compare with.
  if (!daten_.inhalt || !isVisible() || schrumpft() || daten_.schreibmaschine || schwebe_ || !gezeichnet_) {
    update();
    return true;
  }
  auto editor = daten_.inhalt->schreiben();
  const auto& puffer = editor->puffer;
  const bool leer = puffer.zeilen().size() == 1 && puffer.zeilen().front().text.empty();
  // Rows and offset are noted before the layout runs, so that scrolling or a shifted line shows up
  // in the comparison below.
  const auto sicht = editor->anordnung.sichtbare_zeilen();
  const float versatz = editor->anordnung.versatz();
  // The result is dropped so that the later call returns only the lines laid out in this pass.
  editor->anordnung.neu_ausgelegte_abholen();
  auslegen(*editor, width());
  cursor_folgen(*editor);
  // An empty text shows the placeholder and a selection can span many lines, so entering, leaving
  // or staying in either state repaints everything.
  if (leer || gezeichnet_->leer || puffer.auswahl() || gezeichnet_->auswahl || letztes_thema_ != gezeichnet_->thema ||
      sicht != editor->anordnung.sichtbare_zeilen() || versatz != editor->anordnung.versatz()) {
    update();
    return true;
  }
  QRegion bereich;
  // Adds the area of one text line, which may be wrapped over several rows: three rows of 24
  // pixels give 72, plus 2 above and below. A line outside the view adds nothing.
  const auto zeile_hinzu = [&](std::size_t z) {
    for (const auto& [zeile, oben] : sicht) {
      if (zeile != z) continue;
      const auto& reihen = editor->anordnung.sichtzeilen(puffer);
      float hoehe = 0;
      for (const auto& r : reihen) hoehe += r.zeile == z ? r.hoehe : 0;
      const double y = ursprung().y() + oben - versatz;
      bereich += QRectF(0, y - 2, width(), hoehe + 4).toAlignedRect();
    }
  };
  const auto neu_ausgelegt = editor->anordnung.neu_ausgelegte_abholen();
  if (neu_ausgelegt.empty() && puffer.cursor() == gezeichnet_->cursor) return false;
  for (const std::size_t z : neu_ausgelegt) zeile_hinzu(z);
  // The line the cursor left is painted too, or the old caret would stay visible there.
  zeile_hinzu(gezeichnet_->cursor.zeile);
  zeile_hinzu(puffer.cursor().zeile);
  if (!bereich.isEmpty()) update(bereich);
  return true;
}

// A fixed pixel height wins over the factor. A QFont sized in points reports a pixelSize of -1, so
// QFontInfo supplies the resolved size. A factor of 1.5 at 16 pixels gives 24.
float EditorFeld::zeilenhoehe_px() const {
  if (daten_.zeilenhoehe_px) return *daten_.zeilenhoehe_px;
  const int groesse = daten_.schrift.pixelSize() > 0 ? daten_.schrift.pixelSize() : QFontInfo(daten_.schrift).pixelSize();
  return daten_.zeilenhoehe * static_cast<float>(groesse);
}

// Layout coordinates start inside the padding: this point is added when painting and subtracted
// from mouse positions.
QPointF EditorFeld::ursprung() const { return {daten_.innenabstand.left(), daten_.innenabstand.top()}; }

// Focus takes precedence over hover. The second value records the hover only while focused and is
// false otherwise, because the kind already tells it.
EditorStatus EditorFeld::status() const {
  const bool darueber = underMouse();
  if (fokus_) return {EditorStatus::Art::Fokussiert, darueber};
  return {darueber ? EditorStatus::Art::Schwebend : EditorStatus::Art::Aktiv, false};
}

bool EditorFeld::schrumpft() const { return daten_.schrumpfen; }

// The width is a parameter because hoehe_fuer_breite asks about widths the widget does not have
// yet. Though const, the method changes the shared layout, the highlighter's position and
// letztes_thema_.
void EditorFeld::auslegen(texteditor::Editor& editor, int breite) const {
  const QMarginsF& rand = daten_.innenabstand;
  const float hoehe = schrumpft() ? unbegrenzt : static_cast<float>(height() - rand.top() - rand.bottom());
  const texteditor::Einrichtung einrichtung{static_cast<float>(breite - rand.left() - rand.right()), hoehe,
                                            daten_.schrift, zeilenhoehe_px(), daten_.umbruch};
  // A content never laid out before is marked from its first line.
  if (markierer_ && !editor.anordnung.hat_grenzen()) markierer_->zeile_geaendert(0);
  editor.anordnung.einrichten(einrichtung);
  // A shrinking editor is laid out without a height limit, so its page size comes from the
  // widget's real height. 600 pixels at 24 per row make 25 rows, and the lower bound of 1 covers a
  // widget smaller than its padding.
  const float sichtbar = schrumpft() ? static_cast<float>(height() - rand.top() - rand.bottom()) : einrichtung.hoehe;
  editor.puffer.seitenzeilen_setzen(static_cast<std::size_t>(std::max(1.0f, sichtbar / einrichtung.zeilenhoehe)));
  // The layout names the line from which the text differs, and the highlighter has to go back to
  // it.
  const auto ab = editor.anordnung.abgleichen(editor.puffer);
  if (ab && markierer_) markierer_->zeile_geaendert(*ab);
  // The marks' formats can depend on the theme, so a new theme name has all lines highlighted
  // again.
  if (letztes_thema_ != thema().name) {
    if (markierer_) markierer_->zeile_geaendert(0);
    letztes_thema_ = thema().name;
  }
  hervorheben(editor);
}

// The bridge exists only during this call, so the layout must not keep the pointer. Without a
// highlighter the layout is called with null.
void EditorFeld::hervorheben(texteditor::Editor& editor) const {
  if (markierer_) {
    MarkiererBruecke bruecke(*markierer_, format_);
    editor.anordnung.hervorheben(editor.puffer, &bruecke);
  } else {
    editor.anordnung.hervorheben(editor.puffer, nullptr);
  }
}

QSize EditorFeld::eigene_groesse() const {
  if (!schrumpft()) return EigenesWidget::eigene_groesse();
  return {width(), hoehe_fuer_breite(width())};
}

bool EditorFeld::hat_hoehe_fuer_breite() const { return schrumpft(); }

// A shrinking editor is as tall as its laid-out text and the padding, within its bounds.
int EditorFeld::hoehe_fuer_breite(int w) const {
  if (!schrumpft() || !daten_.inhalt) return EigenesWidget::hoehe_fuer_breite(w);
  auto editor = daten_.inhalt->schreiben();
  auslegen(*editor, w);
  const double hoehe = editor->anordnung.texthoehe() + daten_.innenabstand.top() + daten_.innenabstand.bottom();
  // Rounded up so the last row is not cut: 100.2 of text and 16 of padding give 117. The inner max
  // keeps the clamp valid when max_hoehe is below min_hoehe, and then min_hoehe wins.
  return static_cast<int>(std::ceil(std::clamp<double>(hoehe, daten_.min_hoehe, std::max(daten_.min_hoehe, daten_.max_hoehe))));
}

void EditorFeld::schreibmaschine(texteditor::Editor& editor) {
  const texteditor::Position cursor = editor.puffer.cursor();
  // Centres only after the cursor has moved, so a view scrolled by the wheel stays where it is
  // until then.
  if (!daten_.schreibmaschine || schreibmaschinen_cursor_ == cursor) return;
  schreibmaschinen_cursor_ = cursor;
  const auto reihen = editor.anordnung.sichtzeilen(editor.puffer);
  const bool sichtbar = std::ranges::any_of(reihen, [&](const auto& r) { return r.zeile == cursor.zeile; });
  const auto punkt = editor.anordnung.cursor_punkt(editor.puffer);
  if (!sichtbar || !punkt) return;
  const double h = height() - daten_.innenabstand.top() - daten_.innenabstand.bottom();
  const double lh = zeilenhoehe_px();
  // Rounds to whole rows. With a height of 600 and rows of 24, the centred row starts at 288, so a
  // cursor at 360 scrolls by 3, and one above the middle gives a negative number.
  const long n = std::lround((punkt->y() - (h * 0.5 - lh * 0.5)) / lh);
  if (n == 0) return;
  editor.anordnung.rollen(n);
  // Scrolling brings other lines into view, which need their highlighting before they are painted.
  hervorheben(editor);
}

// After an edit, a cursor move or any action but a wheel turn the cursor's row is scrolled into
// view; a wheel turn leaves the view where it took it. Typewriter mode centres the row instead.
void EditorFeld::cursor_folgen(texteditor::Editor& editor) {
  if (schrumpft() || daten_.schreibmaschine) return;
  // The edit count is part of the comparison because an edit such as deleting forward changes the
  // text without moving the cursor.
  const auto stand = std::pair{editor.puffer.cursor(), editor.puffer.bearbeitungen()};
  if (gefolgt_ == stand && !folgen_) return;
  gefolgt_ = stand;
  folgen_ = false;
  // Each pass lays out the lines scrolled into view, which corrects the estimate of the next.
  for (int i = 0; i < 8 && editor.anordnung.cursor_zeigen(editor.puffer); ++i) hervorheben(editor);
}

// Takes a point in layout coordinates and returns the first mark under it. The content is accessed
// before the marks are locked, the same order as in painting; reversing it in one place could
// deadlock.
std::optional<EditorFeld::Schwebe> EditorFeld::schwebe_suchen(QPointF punkt) const {
  if (!daten_.zeilen_marken || !daten_.inhalt) return std::nullopt;
  const auto editor = daten_.inhalt->lesen();
  std::lock_guard sperre(daten_.zeilen_marken->sperre);
  const auto& liste = daten_.zeilen_marken->zeilen;
  for (const auto& reihe : editor->anordnung.sichtzeilen(editor->puffer)) {
    if (punkt.y() < reihe.oben || punkt.y() > reihe.oben + reihe.hoehe) continue;
    // The list of marks can be shorter than the text, so a line without an entry simply has no
    // marks.
    if (reihe.zeile >= liste.size()) return std::nullopt;
    for (const auto& marke : liste[reihe.zeile]) {
      const auto x = editor->anordnung.ausdehnung(editor->puffer, reihe, marke.von, marke.bis);
      if (!x || punkt.x() < x->first || punkt.x() > x->second) continue;
      return Schwebe{reihe.zeile, marke.von, marke.bis, marke.ist_befund,
                     QRectF(x->first, reihe.oben, x->second - x->first, reihe.hoehe)};
    }
  }
  return std::nullopt;
}

// Compares the span and not its rectangle, so moving the mouse within one mark causes no repaint.
void EditorFeld::schwebe_setzen(std::optional<Schwebe> neu) {
  const auto schluessel = [](const std::optional<Schwebe>& s) {
    return s ? std::optional{std::tuple{s->zeile, s->von, s->bis, s->ist_befund}} : std::nullopt;
  };
  if (schluessel(neu) == schluessel(schwebe_)) return;
  schwebe_ = std::move(neu);
  update();
}

namespace {
// Right and bottom edges do not count, unlike in QRectF::contains, so two touching rectangles
// never both match.
bool innen(const QRectF& r, QPointF p) { return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom(); }

// The span's text when the line still holds it on character boundaries.
std::optional<std::string> spanne_text(const texteditor::Puffer& puffer, std::size_t zeile, std::size_t von, std::size_t bis) {
  if (zeile >= puffer.zeilen().size()) return std::nullopt;
  const std::string& text = puffer.zeilen()[zeile].text;
  // In UTF-8 a byte of the form 10xxxxxx continues a character. For "ä", stored as C3 A4, index 1
  // is therefore no boundary, and a span starting or ending there is refused.
  const auto grenze = [&](std::size_t i) { return i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80; };
  if (von > bis || bis > text.size() || !grenze(von) || !grenze(bis)) return std::nullopt;
  return text.substr(von, bis - von);
}
}  // namespace

// Returns true only when the click hit the hovered mark and the callback answered with a message.
// Otherwise mousePressEvent goes on and ignores the event.
bool EditorFeld::rechtsklick(QMouseEvent* e) {
  if (!daten_.bei_rechtsklick || !schwebe_ || !innen(schwebe_->rechteck.translated(ursprung()), e->position())) return false;
  std::optional<std::string> wort;
  {
    // The access to the content ends with this block, before the callback runs.
    const auto editor = daten_.inhalt->lesen();
    wort = spanne_text(editor->puffer, schwebe_->zeile, schwebe_->von, schwebe_->bis);
  }
  if (!wort) return false;
  // The callback gets the position in window coordinates, not in those of the editor.
  const QPointF fenster = mapTo(window(), e->position());
  auto nachricht = daten_.bei_rechtsklick(Rechtsklick{*wort, schwebe_->zeile, schwebe_->von, schwebe_->bis,
                                                      static_cast<float>(fenster.x()), static_cast<float>(fenster.y()),
                                                      schwebe_->ist_befund});
  if (!nachricht) return false;
  schwebe_.reset();
  update();
  senden_roh(std::move(*nachricht));
  e->accept();
  return true;
}

void EditorFeld::blase_zeichnen(QPainter& maler, const texteditor::Editor& editor) {
  if (!daten_.hinweis || !schwebe_) return;
  const QRectF anker = schwebe_->rechteck.translated(ursprung());
  // The rectangle dates from the last mouse move, so the pointer's present position is checked
  // again before the bubble is drawn.
  if (!innen(anker, mapFromGlobal(QCursor::pos()))) return;
  const auto wort = spanne_text(editor.puffer, schwebe_->zeile, schwebe_->von, schwebe_->bis);
  if (!wort) return;
  const auto text = daten_.hinweis(schwebe_->zeile, *wort, schwebe_->ist_befund, schwebe_->von);
  if (!text) return;
  const QRectF sicht = rect();
  // At most 380 pixels, less in a narrow view, but never under 120: a view 300 wide gives 284, one
  // 100 wide gives 120.
  const double breite_max = std::max(120.0, std::min(380.0, sicht.width() - 16));
  QFont schrift = font();
  schrift.setPixelSize(13);
  maler.setFont(schrift);
  const QRectF masse = maler.boundingRect(QRectF(0, 0, breite_max, 10000), Qt::TextWordWrap, QString::fromStdString(*text));
  // The margins are 12 on the left and right and 9 above and below, matching the offset at which
  // the text is drawn.
  const QSizeF blase(masse.width() + 24, masse.height() + 18);
  // Starts at the mark and moves left as far as needed to keep 8 pixels free on the right. If both
  // margins cannot be kept, the left one wins.
  const double x = std::max(sicht.left() + 8, std::min(anker.left(), sicht.right() - 8 - blase.width()));
  double y = anker.bottom() + 6;
  // Without room below the mark the bubble goes above it, but not beyond the view's top.
  if (y + blase.height() > sicht.bottom()) y = std::max(sicht.top(), anker.top() - 6 - blase.height());
  const auto& farben = aktuelle_farben();
  // paintEvent has clipped the painter to the text area, while the bubble may reach into the
  // padding.
  maler.setClipping(false);
  auto rand = qfarbe(farben.rand);
  rand.setAlphaF(0.55f);
  maler.setPen(QPen(rand, 1));
  maler.setBrush(qfarbe(farben.hinweis_flaeche));
  const double radius = darstellung().familie == 0 ? 8 : 4;
  const QRectF kasten(QPointF(x, y), blase);
  oberflaeche::schatten_zeichnen(maler, kasten, oberflaeche::Radius(static_cast<float>(radius)),
                                 {oberflaeche::Farbe{0, 0, 0, 0.45f}, 0, 4, 14});
  maler.drawRoundedRect(kasten, radius, radius);
  maler.setPen(qfarbe(farben.text));
  maler.drawText(QRectF(x + 12, y + 9, masse.width() + 1, masse.height() + 1), Qt::TextWordWrap, QString::fromStdString(*text));
}

namespace {

// A style mark's background, a box with rounded corners on whole pixels. The marks lie along
// whole rows, often all of the view, so they are filled as three plain rectangles (the middle
// and the rows above and below it, short of the corners) rather than as a path.
void hintergrund_zeichnen(QPainter& maler, const QRectF& r, const QColor& farbe) {
  // QRect includes its bottom right point, hence the -1: edges at 10.4 and 20.6 give columns 10 to
  // 20, which is 11 pixels.
  const QRect k(QPoint(static_cast<int>(std::lround(r.left())), static_cast<int>(std::lround(r.top()))),
                QPoint(static_cast<int>(std::lround(r.right())) - 1, static_cast<int>(std::lround(r.bottom())) - 1));
  // Below 3 pixels a side is too short to leave out its corners, so a plain rectangle is filled.
  if (k.width() < 3 || k.height() < 3) return maler.fillRect(k, farbe);
  maler.fillRect(k.adjusted(0, 1, 0, -1), farbe);
  maler.fillRect(QRect(k.left() + 1, k.top(), k.width() - 2, 1), farbe);
  maler.fillRect(QRect(k.left() + 1, k.bottom(), k.width() - 2, 1), farbe);
}

}  // namespace

// Called twice per paint: with gezackt false for the style marks' backgrounds under the text, then
// with true for the zigzags on top of it. The caller already holds the content, and the marks stay
// locked while they are drawn.
void EditorFeld::zeichnen_marken(QPainter& maler, const texteditor::Editor& editor, QPointF o, bool gezackt) {
  const auto& liste = gezackt ? daten_.zeilen_marken : daten_.stil_marken;
  if (!liste) return;
  std::lock_guard sperre(liste->sperre);
  maler.save();
  maler.setPen(Qt::NoPen);
  for (const auto& reihe : editor.anordnung.sichtzeilen(editor.puffer)) {
    if (reihe.zeile >= liste->zeilen.size()) continue;
    for (const auto& marke : liste->zeilen[reihe.zeile]) {
      const auto x = editor.anordnung.ausdehnung(editor.puffer, reihe, marke.von, marke.bis);
      if (!x) continue;
      maler.setBrush(qfarbe(marke.farbe));
      if (!gezackt) {
        hintergrund_zeichnen(maler, QRectF(o.x() + x->first, o.y() + reihe.oben, x->second - x->first, reihe.hoehe),
                             qfarbe(marke.farbe));
        continue;
      }
      // A zigzag of short dashes, alternating in height, under the span.
      const int striche = static_cast<int>(std::ceil((x->second - x->first) * 0.5f));
      // Each dash is 2 pixels wide: a span of 11 gets 6 dashes, the last ending 1 pixel past it.
      // Their tops alternate between 3 and 4.5 pixels below the baseline.
      for (int j = 0; j < striche; ++j) {
        const float y = reihe.grundlinie + (j % 2 == 0 ? 3.0f : 4.5f);
        maler.drawRect(QRectF(o.x() + x->first + 2.0 * j, o.y() + y, 2.0, 1.2));
      }
    }
  }
  maler.restore();
}

// Takes write access for the whole paint, because layout and scrolling change the editor. The
// layout comes first, since following the cursor and drawing work on its rows.
void EditorFeld::paintEvent(QPaintEvent*) {
  if (!daten_.inhalt) return;
  auto editor = daten_.inhalt->schreiben();
  auslegen(*editor, width());
  cursor_folgen(*editor);
  schreibmaschine(*editor);
  const auto& zeilen_jetzt = editor->puffer.zeilen();
  // Notes what this paint shows, for neu_zeichnen_was_sich_aenderte to compare with after the next
  // change.
  gezeichnet_ = Gezeichnet{editor->puffer.cursor(), editor->puffer.auswahl().has_value(),
                           zeilen_jetzt.size() == 1 && zeilen_jetzt.front().text.empty(), letztes_thema_};
  caret_.reset();
  // Reported only when the text height differs from the last report, or each paint would ask the
  // parent for a new layout.
  if (schrumpft() && editor->anordnung.texthoehe() != gemeldete_hoehe_) {
    gemeldete_hoehe_ = editor->anordnung.texthoehe();
    updateGeometry();
  }
  letzter_zustand_ = status();
  const EditorOptik optik = aktuelle_optik();
  QPainter maler(this);
  maler.setRenderHint(QPainter::Antialiasing);
  if (optik.grund.alpha() > 0 || (optik.rahmen_breite > 0 && optik.rahmen.alpha() > 0)) {
    maler.setPen(optik.rahmen_breite > 0 ? QPen(optik.rahmen, optik.rahmen_breite) : QPen(Qt::NoPen));
    maler.setBrush(optik.grund);
    maler.drawRoundedRect(QRectF(rect()), optik.radius, optik.radius);
  }

  const QPointF o = ursprung();
  const QMarginsF& rand = daten_.innenabstand;
  // Keeps rows scrolled partly out of view from being painted over the padding and the border.
  maler.setClipRect(QRectF(rect()).marginsRemoved(rand));
  zeichnen_marken(maler, *editor, o, false);
  const auto& zeilen = editor->puffer.zeilen();
  const bool leer = zeilen.size() == 1 && zeilen.front().text.empty();
  if (leer && daten_.platzhalter) {
    maler.setPen(optik.platzhalter_farbe);
    maler.setFont(daten_.schrift);
    maler.drawText(QRectF(o, QRectF(rect()).marginsRemoved(rand).size()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QString::fromStdString(*daten_.platzhalter));
  } else {
    editor->anordnung.zeichnen(maler, o, optik.text_farbe);
  }
  zeichnen_marken(maler, *editor, o, true);

  blase_zeichnen(maler, *editor);
  if (!fokus_) return;
  const auto rechtecke = editor->anordnung.auswahl_rechtecke(editor->puffer);
  maler.setPen(Qt::NoPen);
  // A selection takes the place of the caret, and returning here also leaves the blink timer
  // unset.
  if (!rechtecke.empty()) {
    maler.setBrush(optik.auswahl_farbe);
    for (const auto& r : rechtecke) maler.drawRect(r.translated(o));
    return;
  }
  const auto punkt = editor->anordnung.cursor_punkt(editor->puffer);
  if (!punkt) return;
  fokus_->jetzt = Uhr::now();
  const long long e = millisekunden(fokus_->jetzt - fokus_->geaendert_um);
  const QRectF strich(o + *punkt, QSizeF(1.0, zeilenhoehe_px()));
  // The area is 2 pixels larger than the caret on every side, so a blink repaints just this spot
  // and covers smoothed edges.
  caret_ = strich.toAlignedRect().adjusted(-2, -2, 2, 2);
  // The caret shows from 0 to 499 ms after the last change, hides from 500 to 999, and so on. In
  // an inactive window it is not drawn.
  if (fokus_->fenster_aktiv && (e < 0 || (e / 500) % 2 == 0)) {
    maler.setBrush(optik.text_farbe);
    maler.drawRect(strich);
  }
  if (eingabe_vorschau_ && !eingabe_vorschau_->text.empty()) {
    QFont schrift = daten_.schrift;
    schrift.setUnderline(true);
    maler.setFont(schrift);
    maler.setPen(optik.text_farbe);
    maler.drawText(QRectF(o + *punkt, QSizeF(width(), zeilenhoehe_px())), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(eingabe_vorschau_->text));
    // The preview text is wider than the caret, so the next blink has to repaint the whole widget.
    caret_.reset();
  }
  naechstes_blinken();
}

// A look set in optik comes first, then eingabe_optik, and the text field look applies when
// neither is set.
EditorOptik EditorFeld::aktuelle_optik() const {
  if (daten_.optik) return daten_.optik(status());
  const auto& look = daten_.eingabe_optik ? daten_.eingabe_optik : EingabeOptikFn(eingabeoptik::textfeld);
  return optik_umwandeln(look(thema(), eingabe_status(status())));
}

void EditorFeld::naechstes_blinken() {
  // One timer at a time is enough, since the repaint it causes plans the next one. Without focus
  // or in an inactive window the chain ends by itself.
  if (blinken_geplant_ || !fokus_ || !fokus_->fenster_aktiv) return;
  const long long e = std::max(0LL, millisekunden(fokus_->jetzt - fokus_->geaendert_um));
  blinken_geplant_ = true;
  // The next redraw at the next 500 ms boundary is the blink; nothing else ticks for it.
  QTimer::singleShot(static_cast<int>(500 - e % 500), this, [this] {
    blinken_geplant_ = false;
    if (caret_) update(*caret_);
    else update();
  });
}

// The way out for editing and cursor actions. The count lets keyPressEvent see whether anything
// was sent, and folgen_ has the next layout scroll to the cursor even if it did not move.
void EditorFeld::melden(const texteditor::EditorHandlung& handlung) {
  if (!daten_.bei_aenderung) return;
  ++meldungen_;
  if (!std::holds_alternative<h::Rollen>(handlung)) folgen_ = true;
  senden_roh(daten_.bei_aenderung(handlung));
}

// Both times are equal, so the caret begins its visible half at once.
void EditorFeld::fokus_nehmen() {
  const auto jetzt = Uhr::now();
  fokus_ = Fokus{jetzt, jetzt, true};
}

void EditorFeld::bindung_ausfuehren(const Bindung& b) {
  using texteditor::aenderung::Entfernen;
  using texteditor::aenderung::Ruecktaste;
  using texteditor::aenderung::Text;
  using texteditor::aenderung::Tippen;
  using texteditor::aenderung::Umbruch;
  std::visit(
      [&](const auto& art) {
        using T = std::decay_t<decltype(art)>;
        if constexpr (std::is_same_v<T, bindung::FokusAbgeben>) {
          // The own state is cleared before clearFocus, whose focus-out event then finds nothing
          // left to give up.
          fokus_.reset();
          zieh_art_.reset();
          clearFocus();
        } else if constexpr (std::is_same_v<T, bindung::Kopieren> || std::is_same_v<T, bindung::Ausschneiden>) {
          const auto text = auswahl_text(*daten_.inhalt);
          // Without a selection neither clipboard nor text is touched, so cutting does not delete
          // the character after the cursor.
          if (!text) return;
          QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
          if constexpr (std::is_same_v<T, bindung::Ausschneiden>) melden(h::Aendern{Entfernen{}});
        } else if constexpr (std::is_same_v<T, bindung::Einsetzen>) {
          const QString text = QGuiApplication::clipboard()->text();
          if (!text.isEmpty()) melden(h::Aendern{Text{text.toStdString()}});
        } else if constexpr (std::is_same_v<T, bindung::Bewegen>) {
          melden(h::Bewegen{art.bewegung});
        } else if constexpr (std::is_same_v<T, bindung::Erweitern>) {
          melden(h::Erweitern{art.bewegung});
        } else if constexpr (std::is_same_v<T, bindung::WortWaehlen>) {
          melden(h::WortWaehlen{});
        } else if constexpr (std::is_same_v<T, bindung::ZeileWaehlen>) {
          melden(h::ZeileWaehlen{});
        } else if constexpr (std::is_same_v<T, bindung::AllesWaehlen>) {
          melden(h::AllesWaehlen{});
        } else if constexpr (std::is_same_v<T, bindung::Tippen>) {
          melden(h::Aendern{Tippen{art.zeichen}});
        } else if constexpr (std::is_same_v<T, bindung::Umbruch>) {
          melden(h::Aendern{Umbruch{}});
        } else if constexpr (std::is_same_v<T, bindung::Ruecktaste>) {
          melden(h::Aendern{Ruecktaste{}});
        } else if constexpr (std::is_same_v<T, bindung::Entfernen>) {
          melden(h::Aendern{Entfernen{}});
        } else if constexpr (std::is_same_v<T, bindung::Rueckgaengig>) {
          // Undo and redo send a message prepared by the owner and do nothing without one. They
          // bypass melden, so neither the count nor folgen_ changes.
          if (daten_.bei_rueckgaengig) senden_roh(*daten_.bei_rueckgaengig);
        } else if constexpr (std::is_same_v<T, bindung::Wiederholen>) {
          if (daten_.bei_wiederholen) senden_roh(*daten_.bei_wiederholen);
        } else if constexpr (std::is_same_v<T, bindung::Folge>) {
          // Parts run in their listed order and may themselves be sequences.
          for (const auto& teil : art.liste) bindung_ausfuehren(teil);
        } else if constexpr (std::is_same_v<T, bindung::Eigene>) {
          senden_roh(art.nachricht);
        }
      },
      b.art);
}

namespace {
// Both key fields receive the same Qt key. The text stays unset for keys that produce none, such
// as the arrow keys.
TastenDruck tastendruck(const QKeyEvent& e, EditorStatus status) {
  TastenDruck d;
  d.taste = e.key();
  d.taste_roh = e.key();
  d.physisch = e.nativeScanCode();
  d.modifikatoren = e.modifiers();
  if (!e.text().isEmpty()) d.text = e.text().toStdString();
  d.status = status;
  return d;
}
}  // namespace

std::optional<Bindung> EditorFeld::belegung(const QKeyEvent& e) const {
  const TastenDruck druck = tastendruck(e, status());
  // An own key binding function replaces the standard one completely, so it has to call
  // tastenbelegung itself for keys it leaves alone.
  return daten_.eigene_tastenbelegung ? daten_.eigene_tastenbelegung(druck) : tastenbelegung(druck);
}

bool EditorFeld::event(QEvent* e) {
  // Keys the editor binds (Ctrl+A, Ctrl+C …) come to it before any window shortcut.
  if (e->type() == QEvent::ShortcutOverride && daten_.bei_aenderung && daten_.inhalt) {
    // Accepting this event makes Qt deliver the key as an ordinary key press. The binding is
    // therefore looked up twice for one key, so an own function should have no side effects.
    if (belegung(*static_cast<QKeyEvent*>(e))) {
      e->accept();
      return true;
    }
  }
  return EigenesWidget::event(e);
}

void EditorFeld::keyPressEvent(QKeyEvent* e) {
  if (!daten_.bei_aenderung || !daten_.inhalt) return e->ignore();
  const auto b = belegung(*e);
  if (!b) return e->ignore();
  // Giving up the focus leaves the event ignored, so the parent widget receives the key as well.
  if (std::holds_alternative<bindung::FokusAbgeben>(b->art)) e->ignore();
  else e->accept();
  const std::size_t vorher = meldungen_;
  bindung_ausfuehren(*b);
  // Restarts the blink so the caret stays visible while typing. The binding may just have given up
  // the focus, hence the check.
  if (fokus_) fokus_->geaendert_um = Uhr::now();
  // A binding that sent an action is painted with the rebuild that follows it.
  if (meldungen_ == vorher) update();
}

void EditorFeld::mousePressEvent(QMouseEvent* e) {
  if (!daten_.bei_aenderung || !daten_.inhalt) return e->ignore();
  if (e->button() == Qt::RightButton && rechtsklick(e)) return;
  if (e->button() != Qt::LeftButton) return e->ignore();
  const QPointF punkt = e->position() - ursprung();
  const auto jetzt = Uhr::now();
  KlickArt art = KlickArt::Einfach;
  // A click within 300 ms and less than 6 pixels from the last one raises single to double and
  // double to triple. A fourth quick click counts as double again.
  if (letzter_klick_ && millisekunden(jetzt - letzter_klick_->zeit) <= 300 &&
      std::hypot(punkt.x() - letzter_klick_->punkt.x(), punkt.y() - letzter_klick_->punkt.y()) < 6) {
    art = letzter_klick_->art == KlickArt::Doppelt ? KlickArt::Dreifach : KlickArt::Doppelt;
  }
  // Comes before setFocus, so that the focus-in event finds the focus already taken.
  fokus_nehmen();
  setFocus(Qt::MouseFocusReason);
  letzter_klick_ = Klick{art, punkt, jetzt};
  zieh_art_ = art;
  if (art == KlickArt::Einfach) melden(h::Klicken{punkt});
  else if (art == KlickArt::Doppelt) melden(h::WortWaehlen{});
  else melden(h::ZeileWaehlen{});
  e->accept();
  update();
}

void EditorFeld::mouseMoveEvent(QMouseEvent* e) {
  if (!daten_.bei_aenderung) return;
  if (daten_.hinweis) schwebe_setzen(schwebe_suchen(e->position() - ursprung()));
  // Only a drag begun with a single click extends the selection; after a double or triple click
  // the chosen word or line stays. Positions outside the widget send nothing.
  if (zieh_art_ == KlickArt::Einfach && rect().contains(e->position().toPoint())) melden(h::Ziehen{e->position() - ursprung()});
}

void EditorFeld::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) zieh_art_.reset();
}

void EditorFeld::leaveEvent(QEvent*) {
  if (!daten_.bei_aenderung) return;
  if (daten_.hinweis) schwebe_setzen(std::nullopt);
  status_pruefen();
}

void EditorFeld::enterEvent(QEnterEvent*) {
  if (daten_.bei_aenderung) status_pruefen();
}

// The look follows the status: a hover that changes it shows at once.
void EditorFeld::status_pruefen() {
  // Compares with the status of the last paint; before the first paint there is nothing to
  // refresh.
  if (letzter_zustand_ && *letzter_zustand_ != status()) update();
}

// A left press anywhere outside the editor takes its focus away, also where nothing else
// would take the focus. The press itself goes on unchanged.
void EditorFeld::linksdruck(QWidget*, QPointF global) {
  if (!fokus_) return;
  const QPointF p = mapFromGlobal(global);
  const bool innen = p.x() >= 0 && p.y() >= 0 && p.x() < width() && p.y() < height();
  // A press inside is left to mousePressEvent. Outside, the same binding as from the keyboard
  // runs, so focus and drag end together.
  if (!innen) bindung_ausfuehren(Bindung{bindung::FokusAbgeben{}});
}

void EditorFeld::wheelEvent(QWheelEvent* e) {
  if (!daten_.bei_aenderung) return e->ignore();
  float d = 0;
  if (!e->pixelDelta().isNull()) {
    // Four pixels make one row. Qt counts upward turns as positive, hence the minus: a delta of
    // -10 gives 2.5 rows down.
    d = -static_cast<float>(e->pixelDelta().y()) / 4.0f;
  } else {
    const float y = static_cast<float>(e->angleDelta().y()) / 120.0f;
    // One wheel notch is 120 units and scrolls 4 rows. Smaller steps still move at least one: 30
    // units would be a quarter notch and give exactly 1.
    if (y != 0) d = -std::max(std::abs(y) * 4.0f, 1.0f) * (y > 0 ? 1.0f : -1.0f);
  }
  const float gesamt = rest_zeilen_ + d;
  const float ganz = std::trunc(gesamt);
  // The fraction is carried over to the next event, so 2.5 rows send 2 now and keep 0.5, and slow
  // touchpad moves add up.
  rest_zeilen_ = gesamt - ganz;
  if (ganz != 0) melden(h::Rollen{static_cast<long>(ganz)});
  e->accept();
}

void EditorFeld::inputMethodEvent(QInputMethodEvent* e) {
  if (!daten_.bei_aenderung || !fokus_) return e->ignore();
  // Finished text goes out as an ordinary edit. The preview below stays in the widget and never
  // enters the text.
  if (!e->commitString().isEmpty()) melden(h::Aendern{texteditor::aenderung::Text{e->commitString().toStdString()}});
  const QString vorschau = e->preeditString();
  const std::string text = vorschau.toStdString();
  std::optional<std::pair<int, int>> bereich;
  for (const auto& a : e->attributes()) {
    if (a.type != QInputMethodEvent::Selection || a.length == 0) continue;
    // The length may be negative, so start and end are put in order and then held within the
    // preview.
    const int von = std::clamp(std::min(a.start, a.start + a.length), 0, static_cast<int>(vorschau.size()));
    const int bis = std::clamp(std::max(a.start, a.start + a.length), 0, static_cast<int>(vorschau.size()));
    // Qt counts in UTF-16 units, the stored text in bytes: after the "ä" of "äb", unit 1 is byte
    // 2.
    bereich = std::pair{static_cast<int>(texteditor::byte_von_utf16(text, von)),
                        static_cast<int>(texteditor::byte_von_utf16(text, bis))};
  }
  const bool hatte = eingabe_vorschau_ && (!eingabe_vorschau_->text.empty() || eingabe_vorschau_->bereich);
  if (text.empty() && !bereich) eingabe_vorschau_.reset();
  else eingabe_vorschau_ = Vorschau{text, bereich};
  // Also repaints when a preview has just vanished, or its last text would remain on screen.
  if (hatte || eingabe_vorschau_) update();
  e->accept();
}

QVariant EditorFeld::inputMethodQuery(Qt::InputMethodQuery abfrage) const {
  if (abfrage == Qt::ImCursorRectangle && daten_.inhalt) {
    const auto editor = daten_.inhalt->lesen();
    const auto punkt = editor->anordnung.cursor_punkt(editor->puffer).value_or(QPointF());
    const QRectF bereich = QRectF(rect()).marginsRemoved(daten_.innenabstand);
    // Held within the text area, so the input method's window stays at the editor when the cursor
    // is scrolled out of view. Without a cursor point the text's origin is used.
    const QPointF p(std::clamp(punkt.x() + ursprung().x(), bereich.left(), bereich.right()),
                    std::clamp(punkt.y() + ursprung().y(), bereich.top(), bereich.bottom()));
    return QRectF(p, QSizeF(1, zeilenhoehe_px()));
  }
  return EigenesWidget::inputMethodQuery(abfrage);
}

void EditorFeld::focusInEvent(QFocusEvent* e) {
  // The window coming back keeps the editor's focus as it was; any other way in gives focus.
  // The input method opens for the widget that takes the focus (and closes when it leaves).
  if (daten_.bei_aenderung) eingabe_vorschau_ = Vorschau{};
  if (e->reason() != Qt::ActiveWindowFocusReason) {
    // A mouse press has already taken the focus by now, and its times are kept.
    if (!fokus_) fokus_nehmen();
  } else if (fokus_) {
    fokus_->fenster_aktiv = true;
    fokus_->geaendert_um = Uhr::now();
  }
  update();
}

void EditorFeld::focusOutEvent(QFocusEvent* e) {
  eingabe_vorschau_.reset();
  // When the window loses activity or a popup opens, the focus is only marked inactive, which
  // hides the caret. Any other reason ends both the focus and a running drag.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) {
    if (fokus_) fokus_->fenster_aktiv = false;
  } else {
    fokus_.reset();
    zieh_art_.reset();
  }
  update();
}

}  // namespace app

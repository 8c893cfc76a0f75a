#pragma once
// The chapter editor's widget: lays the content out and draws it (with the highlighter's marks,
// the style and finding marks, caret and selection) and turns mouse, keyboard and input-method
// events into editor actions. It never edits the content itself: every action leaves as a
// message, and the update step applies it.
#include <QElapsedTimer>
#include <QFont>
#include <QMarginsF>
#include <any>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "app/editor/inhalt.hpp"
#include "app/editor/tasten.hpp"
#include "app/markierung/markierer.hpp"
#include "plattform/oberflaeche/eigenes.hpp"
#include "plattform/oberflaeche/linksdruck.hpp"
#include "plattform/oberflaeche/optik.hpp"

namespace app {

struct EditorOptik {
  QColor grund;
  QColor rahmen;
  float rahmen_breite = 0;
  float radius = 0;
  QColor platzhalter_farbe;
  QColor text_farbe;
  QColor auswahl_farbe;
};

// A right click on a marked span: the span's text, its line and byte range, the mouse position
// in window coordinates.
struct Rechtsklick {
  std::string wort;
  std::size_t zeile = 0;
  std::size_t von = 0;
  std::size_t bis = 0;
  float x = 0;
  float y = 0;
  bool ist_befund = false;
};

// A look of the window's text inputs (eingabeoptik.hpp), called with the window's theme.
using EingabeOptikFn = std::function<oberflaeche::EditorOptik(const oberflaeche::Thema&, oberflaeche::EditorStatus)>;
EditorOptik optik_umwandeln(const oberflaeche::EditorOptik& optik);
oberflaeche::EditorStatus eingabe_status(EditorStatus status);

struct EditorFeldDaten {
  EditorInhalt* inhalt = nullptr;
  std::optional<std::string> platzhalter;
  QFont schrift;
  float zeilenhoehe = 1.3f;  // times the font's pixel size
  std::optional<float> zeilenhoehe_px;  // an absolute line height instead
  QMarginsF innenabstand;
  texteditor::Umbruch umbruch = texteditor::Umbruch::Wort;
  // A shrinking editor (the builder sets it for a shrinking height) is as tall as its text,
  // within these bounds.
  bool schrumpfen = false;
  float min_hoehe = 0;
  float max_hoehe = std::numeric_limits<float>::infinity();
  // The look: optik wins over eingabe_optik; without either, optik_textfeld.
  std::function<EditorOptik(EditorStatus)> optik;
  EingabeOptikFn eingabe_optik;
  // Without it tastenbelegung maps the keys.
  std::function<std::optional<Bindung>(const TastenDruck&)> eigene_tastenbelegung;
  // The format of a highlight kind; a different function marks the whole text again.
  Textformat (*format)(MarkenArt) = markierung_format;
  // Without it the editor is read-only.
  std::function<std::any(const texteditor::EditorHandlung&)> bei_aenderung;
  // The messages of Strg+Z and of Strg+Umschalt+Z or Strg+Y; without them the keys do nothing.
  std::optional<std::any> bei_rueckgaengig;
  std::optional<std::any> bei_wiederholen;
  std::optional<MarkiererEinstellungen> markierer_einstellungen;
  std::shared_ptr<ZeilenMarken> zeilen_marken;
  std::shared_ptr<StilMarken> stil_marken;
  // The hover text of a marked span: (line, span text, finding or not, start byte).
  std::function<std::optional<std::string>(std::size_t, std::string_view, bool, std::size_t)> hinweis;
  std::function<std::optional<std::any>(const Rechtsklick&)> bei_rechtsklick;
  // Typewriter mode: the cursor's line stays in the vertical middle.
  bool schreibmaschine = false;
};

class EditorFeld : public oberflaeche::EigenesWidget, private oberflaeche::Linksdruckhoerer {
 public:
  explicit EditorFeld(oberflaeche::Umgebung& umgebung);
  ~EditorFeld() override;
  void daten_setzen(const std::any& daten) override;

  struct Fokus {
    std::chrono::steady_clock::time_point geaendert_um;
    std::chrono::steady_clock::time_point jetzt;
    bool fenster_aktiv = true;
  };
  enum class KlickArt : std::uint8_t { Einfach, Doppelt, Dreifach };
  struct Klick {
    KlickArt art;
    QPointF punkt;
    std::chrono::steady_clock::time_point zeit;
  };
  struct Vorschau {
    std::string text;
    std::optional<std::pair<int, int>> bereich;
  };

  const std::optional<Fokus>& fokus() const { return fokus_; }
  const std::optional<Vorschau>& eingabe_vorschau() const { return eingabe_vorschau_; }

  struct Schwebe {
    std::size_t zeile = 0;
    std::size_t von = 0;
    std::size_t bis = 0;
    bool ist_befund = false;
    QRectF rechteck;  // relative to the text origin
  };
  const std::optional<Schwebe>& schwebe() const { return schwebe_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void linksdruck(QWidget* ziel, QPointF global) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery abfrage) const override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool event(QEvent* e) override;
  QSize eigene_groesse() const override;
  bool hat_hoehe_fuer_breite() const override;
  int hoehe_fuer_breite(int w) const override;

 private:
  void auslegen(texteditor::Editor& editor, int breite) const;
  void hervorheben(texteditor::Editor& editor) const;
  void schreibmaschine(texteditor::Editor& editor);
  void cursor_folgen(texteditor::Editor& editor);
  std::optional<Schwebe> schwebe_suchen(QPointF punkt) const;
  void schwebe_setzen(std::optional<Schwebe> neu);
  bool rechtsklick(QMouseEvent* e);
  void blase_zeichnen(QPainter& maler, const texteditor::Editor& editor);
  void zeichnen_marken(QPainter& maler, const texteditor::Editor& editor, QPointF ursprung, bool gezackt);
  void melden(const texteditor::EditorHandlung& h);
  void bindung_ausfuehren(const Bindung& b);
  void fokus_nehmen();
  void naechstes_blinken();
  QPointF ursprung() const;
  EditorStatus status() const;
  float zeilenhoehe_px() const;
  bool schrumpft() const;
  EditorOptik aktuelle_optik() const;
  std::optional<Bindung> belegung(const QKeyEvent& e) const;
  static bool gleich_ausgelegt(const EditorFeldDaten& a, const EditorFeldDaten& b);
  // Repaints what the text, the cursor or the selection changed since the last paint; false
  // when nothing did.
  bool neu_zeichnen_was_sich_aenderte();
  void status_pruefen();

  EditorFeldDaten daten_;
  std::optional<Fokus> fokus_;
  std::optional<Klick> letzter_klick_;
  std::optional<KlickArt> zieh_art_;
  float rest_zeilen_ = 0;
  std::optional<Vorschau> eingabe_vorschau_;
  // Read while the size is asked for, which may lay the text out.
  mutable std::optional<std::string> letztes_thema_;
  std::unique_ptr<Markierer> markierer_;
  std::optional<std::uint64_t> letzter_stand_;
  bool blinken_geplant_ = false;
  std::optional<texteditor::Position> schreibmaschinen_cursor_;
  // The cursor and edit count the view last followed, and whether an action was sent since
  // (a key that moves nothing still brings the caret back into view).
  std::optional<std::pair<texteditor::Position, std::uint64_t>> gefolgt_;
  bool folgen_ = false;
  std::optional<Schwebe> schwebe_;
  Textformat (*format_)(MarkenArt) = markierung_format;
  float gemeldete_hoehe_ = -1;
  // What the last frame showed, to tell which part of the next one changes.
  struct Gezeichnet {
    texteditor::Position cursor;
    bool auswahl = false;
    bool leer = false;  // the placeholder showed
    std::optional<std::string> thema;
  };
  std::optional<Gezeichnet> gezeichnet_;
  std::size_t meldungen_ = 0;  // actions sent so far
  std::optional<QRect> caret_;  // where the caret was drawn: the blink repaints just that
  std::optional<EditorStatus> letzter_zustand_;  // the status the last frame was drawn with
};

}  // namespace app

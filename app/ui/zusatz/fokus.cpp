#include "app/ui/zusatz/fokus.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/design/design.hpp"
#include "plattform/oberflaeche/zeichnen.hpp"

namespace app {

namespace {

// The focus frame lies over the child, so it is a child widget of its own, stacked on top and
// transparent for the mouse.
class Fokusrahmen : public QWidget {
 public:
  explicit Fokusrahmen(QWidget* besitzer) : QWidget(besitzer) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!parentWidget()->hasFocus()) return;
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const float radius = familie_von(darstellung().familie) == Designfamilie::Zandorel ? 6 : 4;
    oberflaeche::kasten_zeichnen(maler, QRectF(rect()), std::nullopt, {aktuelle_farben().akzent, 2, radius});
  }
};

// The wrapper is the one focus stop: the controls inside it would otherwise be a second one.
void ohne_fokus(oberflaeche::Lebend* w) {
  w->setFocusPolicy(Qt::NoFocus);
  if (w->focusProxy()) w->focusProxy()->setFocusPolicy(Qt::NoFocus);
  for (auto* k : w->kinder()) ohne_fokus(k);
}

bool ist_klicktaste(int taste) { return taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Space; }

}  // namespace

std::optional<std::size_t> auswahl_schritt(int taste, std::size_t anzahl, std::optional<std::size_t> aktuell) {
  int schritt = 0;
  if (taste == Qt::Key_Down || taste == Qt::Key_Right) schritt = 1;
  else if (taste == Qt::Key_Up || taste == Qt::Key_Left) schritt = -1;
  if (schritt == 0 || anzahl == 0) return std::nullopt;
  const std::size_t i = aktuell && *aktuell < anzahl ? *aktuell : 0;
  if (schritt < 0) return i == 0 ? 0 : i - 1;
  return std::min(i + 1, anzahl - 1);
}

std::optional<std::uint32_t> regler_schritt(int taste, std::uint32_t wert, std::uint32_t schritt, std::uint32_t minimum,
                                            std::uint32_t maximum) {
  if (taste == Qt::Key_Left || taste == Qt::Key_Down) return std::max(schritt > wert ? 0 : wert - schritt, minimum);
  if (taste == Qt::Key_Right || taste == Qt::Key_Up) {
    const std::uint64_t summe = std::uint64_t{wert} + schritt;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(summe, maximum));
  }
  return std::nullopt;
}

Fokussierbar::Fokussierbar(oberflaeche::Umgebung& umgebung)
    : EigenesWidget(umgebung), rahmen_(new Fokusrahmen(this)) {
  setFocusPolicy(Qt::StrongFocus);
  oberflaeche::linksdruck_hoeren(this);
}

Fokussierbar::~Fokussierbar() { oberflaeche::linksdruck_vergessen(this); }

void Fokussierbar::daten_setzen(const std::any& daten) { daten_ = std::any_cast<const FokusDaten&>(daten); }

void Fokussierbar::kinder_setzen(std::vector<oberflaeche::Lebend*> kinder) {
  for (auto* k : kinder) ohne_fokus(k);
  EigenesWidget::kinder_setzen(std::move(kinder));
  rahmen_->raise();
}

void Fokussierbar::keyPressEvent(QKeyEvent* e) {
  // A key handed to the child comes back up when the child leaves it: it goes on to the parents.
  if (weiterleiten_) return e->ignore();
  if (daten_.klick && ist_klicktaste(e->key())) return klicken();
  if (daten_.bei_taste)
    if (auto n = daten_.bei_taste(oberflaeche::tastendruck_aus(*e))) return senden_roh(std::move(*n));
  if (kinder().empty()) return e->ignore();
  weiterleiten_ = true;
  // The copy keeps the physical key: the window's shortcut lookup reads it when the key comes up.
  QKeyEvent kopie(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                  e->nativeModifiers(), e->text(), e->isAutoRepeat(), e->count());
  QApplication::sendEvent(kinder().front(), &kopie);
  weiterleiten_ = false;
}

// Enter or Space: a left press and release at the centre, wherever the mouse is.
void Fokussierbar::klicken() {
  const QPointF mitte(width() / 2.0, height() / 2.0);
  QWidget* ziel = childAt(mitte.toPoint());
  if (!ziel && !kinder().empty()) ziel = kinder().front();
  if (!ziel) return;
  const QPointF lokal = ziel->mapFrom(this, mitte);
  const QPointF global = ziel->mapToGlobal(lokal);
  QMouseEvent an(QEvent::MouseButtonPress, lokal, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(ziel, &an);
  QMouseEvent los(QEvent::MouseButtonRelease, lokal, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(ziel, &los);
}

void Fokussierbar::focusInEvent(QFocusEvent*) { rahmen_->update(); }
void Fokussierbar::focusOutEvent(QFocusEvent*) { rahmen_->update(); }

void Fokussierbar::resizeEvent(QResizeEvent* e) {
  EigenesWidget::resizeEvent(e);
  rahmen_->setGeometry(rect());
}

// A left press anywhere: inside the wrapper it takes the focus, elsewhere it gives it up. The
// press itself goes on unchanged.
void Fokussierbar::linksdruck(QWidget* ziel, QPointF global) {
  if (!isVisible()) return;
  const bool im_fenster = ziel->window() == window();
  // Only a press that reaches this widget counts: an overlay above it takes presses over its area.
  const bool getroffen = ziel == this || isAncestorOf(ziel);
  const bool innen = im_fenster && getroffen && rect().contains(mapFromGlobal(global).toPoint());
  if (innen && !hasFocus()) setFocus(Qt::MouseFocusReason);
  else if (!innen && hasFocus()) clearFocus();
}

}  // namespace app

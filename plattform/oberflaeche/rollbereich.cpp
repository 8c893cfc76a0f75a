/*
 * Wraps a QScrollArea with two self-drawn bars and decides the content's size itself. New data
 * sets the bar policies and thickness, new children swap the content, and both end in
 * inhalt_vermessen, as do resizes and layout requests of the viewport. Sizing the content moves
 * the bars' range, and the vertical bar's signals keep am_ende_ current, so a view resting at its
 * end can follow growing content.
 */
#include "plattform/oberflaeche/rollbereich.hpp"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "plattform/oberflaeche/zeichnen.hpp"

namespace oberflaeche {

Rollbalken::Rollbalken(Qt::Orientation o, Umgebung& umgebung, QWidget* eltern)
    : QScrollBar(o, eltern), umgebung_(umgebung) {
    setMouseTracking(true);
}

void Rollbalken::optik_setzen(RollbalkenOptikFn fn, float balken, float rand, float schieber) {
    fn_ = std::move(fn);
    balken_ = balken;
    rand_ = rand;
    schieber_ = schieber;
    // The wider of track and slider counts, with the margin on both sides: track 10, slider 6 and
    // margin 2 give 14.
    dicke_ = static_cast<int>(std::lround(std::max(balken, schieber) + 2 * rand));
    if (orientation() == Qt::Vertical) setFixedWidth(dicke_);
    else setFixedHeight(dicke_);
    updateGeometry();
}

QSize Rollbalken::sizeHint() const {
    const QSize s = QScrollBar::sizeHint();
    // Before the first optik_setzen there is no thickness yet, so Qt's own hint holds.
    if (dicke_ <= 0) return s;
    return orientation() == Qt::Vertical ? QSize(dicke_, s.height()) : QSize(s.width(), dicke_);
}

void Rollbalken::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const RollStatus s = zieht_ ? RollStatus::Gezogen : schwebt_ ? RollStatus::Schwebend : RollStatus::Ruhend;
    const auto o = fn_ ? fn_(umgebung_.thema, s) : standard_rollbalken(umgebung_.thema, s);
    const bool senkrecht = orientation() == Qt::Vertical;
    const double laenge = senkrecht ? height() : width();
    const double dicke = senkrecht ? width() : height();
    const double b = balken_, sb = schieber_;
    const QRectF schiene = senkrecht ? QRectF((dicke - b) / 2, 0, b, laenge) : QRectF(0, (dicke - b) / 2, laenge, b);
    kasten_zeichnen(p, schiene, o.hintergrund, o.rahmen);
    const double gesamt = maximum() - minimum() + pageStep();
    // With nothing to scroll only the track is drawn; this also keeps the divisions below from
    // dividing by zero.
    if (gesamt <= 0 || maximum() <= minimum()) return;
    // The slider's share of the track is the visible share of the content, but at least 20 pixels.
    // Track 400, page 400 and range 0 to 1200 give 400 * 400 / 1600 = 100; at value 600 it starts
    // at 300 * 600 / 1200 = 150.
    const double griff = std::max(20.0, laenge * pageStep() / gesamt);
    const double pos = (laenge - griff) * (value() - minimum()) / (maximum() - minimum());
    const QRectF schieber = senkrecht ? QRectF((dicke - sb) / 2, pos, sb, griff) : QRectF(pos, (dicke - sb) / 2, griff, sb);
    kasten_zeichnen(p, schieber, o.schieber, o.schieber_rahmen);
}

void Rollbalken::enterEvent(QEnterEvent* e) {
    schwebt_ = true;
    update();
    QScrollBar::enterEvent(e);
}

void Rollbalken::leaveEvent(QEvent* e) {
    schwebt_ = false;
    update();
    QScrollBar::leaveEvent(e);
}

void Rollbalken::mousePressEvent(QMouseEvent* e) {
    // Any press on the bar counts as dragging, even one beside the slider; the scrolling itself is
    // left to QScrollBar.
    zieht_ = true;
    QScrollBar::mousePressEvent(e);
}

void Rollbalken::mouseReleaseEvent(QMouseEvent* e) {
    zieht_ = false;
    update();
    QScrollBar::mouseReleaseEvent(e);
}

Rollbereich::Rollbereich(Umgebung& umgebung)
    : Lebend(Art::Rollbereich, umgebung), flaeche_(new QScrollArea(this)),
      senkrecht_(new Rollbalken(Qt::Vertical, umgebung, flaeche_)),
      waagrecht_(new Rollbalken(Qt::Horizontal, umgebung, flaeche_)) {
    flaeche_->setFrameShape(QFrame::NoFrame);
    // The area must leave the content's size alone, since inhalt_vermessen sets it.
    flaeche_->setWidgetResizable(false);
    flaeche_->setVerticalScrollBar(senkrecht_);
    flaeche_->setHorizontalScrollBar(waagrecht_);
    flaeche_->viewport()->setAutoFillBackground(false);
    flaeche_->setAutoFillBackground(false);
    flaeche_->viewport()->installEventFilter(this);
    flaeche_->setFocusPolicy(Qt::NoFocus);
    connect(senkrecht_, &QScrollBar::valueChanged, this, [this](int v) {
        if (daten_.richtung == Richtung::Senkrecht) am_ende_ = v >= senkrecht_->maximum();
    });
    // Growing content moves the maximum but not the value, so am_ende_ still tells where the view
    // stood before. At 500 of 500, a new maximum of 620 scrolls to 620; at 450 the view stays put
    // until the user returns to the end.
    connect(senkrecht_, &QScrollBar::rangeChanged, this, [this](int, int max) {
        if (daten_.am_ende && am_ende_) senkrecht_->setValue(max);
    });
}

std::vector<Lebend*> Rollbereich::kinder() const {
    if (!inhalt_) return {};
    return {inhalt_};
}

void Rollbereich::kinder_setzen(std::vector<Lebend*> kinder) {
    Lebend* neu = kinder.empty() ? nullptr : kinder.front();
    if (neu == inhalt_) return;
    // setWidget would delete the widget it replaces; taking it out first hands ownership back, so
    // the old content outlives the swap.
    if (inhalt_) flaeche_->takeWidget();
    inhalt_ = neu;
    if (inhalt_) {
        flaeche_->setWidget(inhalt_);
        // QScrollArea makes its widget fill its background from the palette; the content draws
        // its own look and lets whatever lies beneath show through elsewhere.
        inhalt_->setAutoFillBackground(false);
        inhalt_->show();
    }
    geaendert();
    inhalt_vermessen();
}

void Rollbereich::daten_uebernehmen(const Knoten& k) {
    const auto& d = std::get<RollbereichDaten>(k.daten);
    // Compared before daten_ is overwritten. gesetzt_ makes the first call go through even if the
    // data equals the defaults, or the policies and thickness would never be set.
    const bool gleich = gesetzt_ && d == daten_;
    daten_ = d;
    // Passed on even when the data is equal, because functions can't be compared.
    senkrecht_->fn_setzen(d.optik.fn);
    waagrecht_->fn_setzen(d.optik.fn);
    if (gleich) return;
    gesetzt_ = true;
    const bool senkrecht = d.richtung == Richtung::Senkrecht;
    flaeche_->setVerticalScrollBarPolicy(senkrecht ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    flaeche_->setHorizontalScrollBarPolicy(senkrecht ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    senkrecht_->optik_setzen(d.optik.fn, d.balken_breite, d.rand, d.schieber_breite);
    waagrecht_->optik_setzen(d.optik.fn, d.balken_breite, d.rand, d.schieber_breite);
    geaendert();
    inhalt_vermessen();
}

void Rollbereich::thema_geaendert() {
    // The bars aren't among kinder(), so a walk over the live children misses them. They read the
    // theme while painting, so a repaint is enough.
    senkrecht_->update();
    waagrecht_->update();
    update();
}

QSize Rollbereich::inhalt_groesse() const {
    const QSize s = inhalt_ ? inhalt_->sizeHint() : QSize();
    // Along the scroll direction at most 100 is asked for, however long the content; across it the
    // bar's thickness is added. Content of 300 by 2000 with a bar of 10 gives 310 by 100.
    return daten_.richtung == Richtung::Senkrecht ? QSize(s.width() + senkrecht_->width(), std::min(s.height(), 100))
                                                  : QSize(std::min(s.width(), 100), s.height() + waagrecht_->height());
}

void Rollbereich::inhalt_vermessen() {
    if (!inhalt_) return;
    const QSize raum = flaeche_->viewport()->size();
    QSize s;
    if (daten_.richtung == Richtung::Senkrecht) {
        const int w = raum.width();
        int h = inhalt_->hasHeightForWidth() ? inhalt_->heightForWidth(w) : inhalt_->sizeHint().height();
        // Filling content is stretched to the viewport but never cut: needing 200 in a viewport of
        // 500 it gets 500, needing 900 it keeps 900.
        if (inhalt_->masse().hoehe.art == Laenge::Art::Fuellen) h = std::max(h, raum.height());
        s = QSize(w, h);
    } else {
        int w = inhalt_->sizeHint().width();
        if (inhalt_->masse().breite.art == Laenge::Art::Fuellen) w = std::max(w, raum.width());
        s = QSize(w, raum.height());
    }
    // A bar that appears narrows the viewport, which leads back here through eventFilter; an
    // unchanged size ends the pass.
    if (inhalt_->size() != s) inhalt_->resize(s);
}

void Rollbereich::resizeEvent(QResizeEvent*) {
    // First, because the measuring below reads the viewport's size.
    flaeche_->setGeometry(rect());
    inhalt_vermessen();
}

bool Rollbereich::eventFilter(QObject* o, QEvent* e) {
    // The content is the viewport's child, so its layout requests arrive there. The event is only
    // watched and goes on to the viewport.
    if (o == flaeche_->viewport() && (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Resize))
        inhalt_vermessen();
    return false;
}

void Rollbereich::einrasten(float anteil) {
    QScrollBar* balken = daten_.richtung == Richtung::Senkrecht ? flaeche_->verticalScrollBar() : flaeche_->horizontalScrollBar();
    // Offsets outside 0 to 1 land on the nearer end. With a range of 0 to 1200, 0.25 scrolls to
    // 300; the range is the one known at the call.
    const float a = std::clamp(anteil, 0.0f, 1.0f);
    balken->setValue(balken->minimum() + static_cast<int>(std::lround(a * (balken->maximum() - balken->minimum()))));
}

}  // namespace oberflaeche

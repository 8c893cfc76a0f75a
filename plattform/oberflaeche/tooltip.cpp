/*
 * Shows a tip in a top-level window of its own while the pointer is over the content.
 * kinder_setzen leaves the content with Kasten and moves the tip into that window, and
 * daten_uebernehmen brings in the look, padding and gap. enterEvent sizes, places and shows the
 * window through tipp_zeigen, and leaveEvent hides it.
 */
#include "plattform/oberflaeche/tooltip.hpp"

#include <QPainter>
#include <cmath>

namespace oberflaeche {

class Tooltip::Fenster : public QWidget {
public:
    explicit Fenster(Tooltip* besitzer)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), besitzer_(besitzer) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        // Otherwise a tip lying under the pointer would take the mouse from the content, whose
        // leaveEvent would then hide it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    Lebend* inhalt = nullptr;
    BehaelterOptik optik;

    int rand() const { return static_cast<int>(std::lround(besitzer_->daten_.innenabstand)); }
    QSize wunsch() const {
        const QSize s = inhalt ? inhalt->sizeHint() : QSize();
        return s + QSize(2 * rand(), 2 * rand());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        kasten_zeichnen(p, QRectF(rect()), optik.hintergrund, optik.rahmen);
    }
    void resizeEvent(QResizeEvent*) override {
        if (inhalt) inhalt->setGeometry(rect().adjusted(rand(), rand(), -rand(), -rand()));
    }

private:
    Tooltip* besitzer_;
};

Tooltip::Tooltip(Umgebung& umgebung) : Kasten(Art::Tooltip, umgebung), fenster_(new Fenster(this)) {}

// The window is created without a parent widget, so Qt's ownership does not free it; a tip still
// parented to it is deleted along with it.
Tooltip::~Tooltip() { delete fenster_; }

std::vector<Lebend*> Tooltip::kinder() const {
    auto k = Kasten::kinder();
    if (tipp_) k.push_back(tipp_);
    return k;
}

void Tooltip::kinder_setzen(std::vector<Lebend*> kinder) {
    Lebend* tipp = kinder.size() > 1 ? kinder[1] : nullptr;
    kinder.resize(std::min<std::size_t>(kinder.size(), 1));
    Kasten::kinder_setzen(std::move(kinder));
    if (tipp == tipp_) return;
    tipp_ = tipp;
    fenster_->inhalt = tipp;
    if (tipp) {
        // Changing the parent hides a widget in Qt, so the tip must be shown again afterwards.
        tipp->setParent(fenster_);
        tipp->show();
    }
    geaendert();
}

void Tooltip::daten_uebernehmen(const Knoten& k) {
    const auto& d = std::get<TooltipDaten>(k.daten);
    daten_ = d;
    const auto o = d.optik ? d.optik.fn(umgebung().thema) : BehaelterOptik{};
    if (!(o == fenster_->optik)) {
        fenster_->optik = o;
        fenster_->update();
        geaendert();
    }
    // New data can change the padding, gap or side, so a tip already on screen is measured and
    // placed again.
    if (fenster_->isVisible()) tipp_zeigen();
}

bool Tooltip::tipp_sichtbar() const { return fenster_->isVisible(); }

void Tooltip::tipp_zeigen() {
    if (!tipp_) return;
    const QSize s = fenster_->wunsch();
    const QRect ziel(mapToGlobal(QPoint(0, 0)), size());
    const int luecke = static_cast<int>(std::lround(daten_.luecke));
    // QRect::right() is left + width - 1, hence the + 1: a target at x 100, 50 wide, with a gap of
    // 8 puts the tip at 149 + 1 + 8 = 158.
    QPoint pos = daten_.lage == TooltipLage::Rechts
                     ? QPoint(ziel.right() + 1 + luecke, ziel.center().y() - s.height() / 2)
                     : QPoint(ziel.center().x() - s.width() / 2, ziel.bottom() + 1 + luecke);
    const QRect fenster(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    // In a window from 0 to 799 a tip 200 wide starts at 600 at most. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp forbids, so a tip wider than
    // the window starts at its left edge.
    pos.setX(std::clamp(pos.x(), fenster.left(), std::max(fenster.left(), fenster.right() + 1 - s.width())));
    pos.setY(std::clamp(pos.y(), fenster.top(), std::max(fenster.top(), fenster.bottom() + 1 - s.height())));
    const QRect geo(pos, s);
    if (fenster_->geometry() != geo) fenster_->setGeometry(geo);
    if (!fenster_->isVisible()) fenster_->show();
}

void Tooltip::enterEvent(QEnterEvent*) {
    schwebt_ = true;
    tipp_zeigen();
}

void Tooltip::leaveEvent(QEvent*) {
    schwebt_ = false;
    fenster_->hide();
}

}  // namespace oberflaeche

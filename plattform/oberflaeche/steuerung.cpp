/*
 * Draws a pick list with its popup menu, a slider and a progress bar, and turns pointer and key
 * input on the first two into messages. A node's data arrives through daten_uebernehmen and stays
 * in daten_, where the paint and input handlers read it. A choice or a drag does not alter daten_:
 * it goes out through umgebung().nachricht, and the picture follows once new data comes in. The
 * pick list and its menu share menue_, which is set while the menu is open and cleared in the
 * menu's hideEvent.
 */
#include "plattform/oberflaeche/steuerung.hpp"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "plattform/oberflaeche/zeichnen.hpp"

namespace oberflaeche {

namespace {

int runden(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// The open menu of a pick list: a popup window below the field that closes on a choice,
// on Escape or on a press outside it.
class AuswahlMenue : public QWidget {
public:
    explicit AuswahlMenue(Auswahl* auswahl) : QWidget(auswahl, Qt::Popup | Qt::FramelessWindowHint), auswahl_(auswahl) {
        setAttribute(Qt::WA_TranslucentBackground);
        setMouseTracking(true);
        const auto& d = auswahl_->daten_;
        markiert_ = d.gewaehlt ? static_cast<int>(*d.gewaehlt) : 0;
        const QFontMetricsF fm(qschrift({}, d.textgroesse));
        // A row is as high as the closed field wants to be (see inhalt_groesse): a font height of
        // 20 with padding 5 and 5 gives 26 + 10 = 36.
        zeile_ = runden(fm.height() * 1.3 + auswahl_->masse().innenabstand.oben + auswahl_->masse().innenabstand.unten);
        // The 2 extra pixels are the edge of 1 above and below the rows, which painting and hit
        // testing count with too: three rows of 36 give 110.
        const int h = std::max(1, static_cast<int>(d.eintraege.size())) * zeile_ + 2;
        const QPoint unten = auswahl_->mapToGlobal(QPoint(0, auswahl_->height()));
        setGeometry(QRect(unten, QSize(auswahl_->width(), std::min(h, 400))));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const auto& d = auswahl_->daten_;
        const auto& thema = auswahl_->umgebung().thema;
        const auto o = d.listen_optik ? d.listen_optik.fn(thema) : standard_auswahl_liste(thema);
        kasten_zeichnen(p, QRectF(rect()), o.hintergrund, o.rahmen);
        p.setFont(qschrift({}, d.textgroesse));
        const auto& pad = auswahl_->masse().innenabstand;
        for (std::size_t i = 0; i < d.eintraege.size(); ++i) {
            const QRectF r(1, 1 + static_cast<double>(i) * zeile_, width() - 2, zeile_);
            const bool hervor = static_cast<int>(i) == markiert_;
            if (hervor) p.fillRect(r, qfarbe(o.gewaehlt_hintergrund));
            p.setPen(qfarbe(hervor ? o.gewaehlt_text : o.text));
            p.drawText(r.adjusted(pad.links, 0, -pad.rechts, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       QString::fromStdString(d.eintraege[i]));
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // Undoes the offset of 1 from paintEvent: with rows of 36, y = 40 gives 39 / 36 = 1, the
        // second entry.
        const int i = static_cast<int>(e->position().y() - 1) / zeile_;
        if (i != markiert_ && i >= 0 && i < static_cast<int>(auswahl_->daten_.eintraege.size())) {
            markiert_ = i;
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release outside the menu chooses nothing, such as that of the press on the field that
        // opened it.
        if (!rect().contains(e->position().toPoint())) return;
        const int i = static_cast<int>(e->position().y() - 1) / zeile_;
        if (i >= 0 && i < static_cast<int>(auswahl_->daten_.eintraege.size())) auswahl_->gewaehlt(static_cast<std::size_t>(i));
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int n = static_cast<int>(auswahl_->daten_.eintraege.size());
        // The mark stops at both ends instead of wrapping: with three entries, Down on index 2
        // stays at 2.
        if (e->key() == Qt::Key_Down && n > 0) markiert_ = std::min(markiert_ + 1, n - 1);
        else if (e->key() == Qt::Key_Up) markiert_ = std::max(markiert_ - 1, 0);
        else if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && n > 0)
            return auswahl_->gewaehlt(static_cast<std::size_t>(markiert_));
        else if (e->key() == Qt::Key_Escape) return auswahl_->schliessen();
        update();
    }
    void hideEvent(QHideEvent*) override {
        // The menu detaches from its field here, whether schliessen or Qt hid it. Deletion is
        // deferred because the hiding can start in the menu's own key or mouse handler, which
        // still has to return.
        if (auswahl_->menue_ == this) {
            auswahl_->menue_ = nullptr;
            auswahl_->update();
            deleteLater();
        }
    }

private:
    Auswahl* auswahl_;
    int markiert_ = 0;
    int zeile_ = 24;
};

Auswahl::Auswahl(Umgebung& umgebung) : Lebend(Art::Auswahl, umgebung) {
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

Auswahl::~Auswahl() {
    // Deletes the menu while the members of Auswahl still exist; QWidget would delete its children
    // only after them. Clearing menue_ first keeps a hide event from scheduling a second deletion.
    if (menue_) {
        auto* m = menue_;
        menue_ = nullptr;
        delete m;
    }
}

AuswahlStatus Auswahl::status() const {
    if (menue_) return AuswahlStatus::Offen;
    return schwebt_ ? AuswahlStatus::Schwebend : AuswahlStatus::Ruhend;
}

void Auswahl::daten_uebernehmen(const Knoten& k) {
    const auto& d = std::get<AuswahlDaten>(k.daten);
    // gesetzt_ lets the first data through even when it equals the default. Equal data is still
    // stored, so the callbacks are those of the latest node, but it costs no measuring or repaint.
    const bool gleich = gesetzt_ && d == daten_;
    daten_ = d;
    if (gleich) return;
    gesetzt_ = true;
    neu_vermessen();
    neu_zeichnen();
    if (menue_) menue_->update();
}

QSize Auswahl::inhalt_groesse() const {
    const QFontMetricsF fm(qschrift({}, daten_.textgroesse));
    // Measures the placeholder and all entries, so the width does not depend on the choice. The
    // font height added below makes room for the arrow: at 20 the inner height is 26, so arrow and
    // gap take 13 + 4 = 17.
    double w = fm.horizontalAdvance(QString::fromStdString(daten_.platzhalter));
    for (const auto& e : daten_.eintraege) w = std::max(w, fm.horizontalAdvance(QString::fromStdString(e)));
    const auto& p = masse().innenabstand;
    return {runden(std::ceil(w) + fm.height() + p.links + p.rechts), runden(fm.height() * 1.3 + p.oben + p.unten)};
}

void Auswahl::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const auto o = daten_.optik ? daten_.optik.fn(umgebung().thema, status()) : standard_auswahl(umgebung().thema, status());
    kasten_zeichnen(maler, QRectF(rect()), o.hintergrund, o.rahmen);
    if (hasFocus()) kasten_zeichnen(maler, QRectF(rect()), std::nullopt, {umgebung().thema.palette.primaer, 1.5f, o.rahmen.radius});
    const auto& p = masse().innenabstand;
    const QRectF innen = QRectF(rect()).adjusted(p.links, p.oben, -p.rechts, -p.unten);
    maler.setFont(qschrift({}, daten_.textgroesse));
    // An index past the end counts as no choice, which also guards the access to eintraege below.
    const bool leer = !daten_.gewaehlt || *daten_.gewaehlt >= daten_.eintraege.size();
    maler.setPen(qfarbe(leer ? o.platzhalter : o.text));
    const double pfeil = innen.height() * 0.5;
    maler.drawText(innen.adjusted(0, 0, -pfeil - 4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromStdString(leer ? daten_.platzhalter : daten_.eintraege[*daten_.gewaehlt]));
    QPainterPath dreieck;
    const double mx = innen.right() - pfeil / 2, my = innen.center().y();
    dreieck.moveTo(mx - pfeil / 2, my - pfeil / 4);
    dreieck.lineTo(mx + pfeil / 2, my - pfeil / 4);
    dreieck.lineTo(mx, my + pfeil / 4);
    dreieck.closeSubpath();
    maler.fillPath(dreieck, qfarbe(o.pfeil));
}

void Auswahl::enterEvent(QEnterEvent*) {
    schwebt_ = true;
    update();
}

void Auswahl::leaveEvent(QEvent*) {
    schwebt_ = false;
    update();
}

void Auswahl::oeffnen() {
    if (menue_ || daten_.eintraege.empty()) return;
    menue_ = new AuswahlMenue(this);
    menue_->show();
    update();
}

void Auswahl::schliessen() {
    // menue_ is not reset here: hide() leads to the menu's hideEvent, which does that and
    // schedules the deletion.
    if (menue_) menue_->hide();
}

void Auswahl::gewaehlt(std::size_t i) {
    // Closing comes first, so whatever handles the message already finds the pick list closed.
    schliessen();
    if (daten_.bei_wahl) umgebung().nachricht(daten_.bei_wahl.fn(i));
}

void Auswahl::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) oeffnen();
}

void Auswahl::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return oeffnen();
    Lebend::keyPressEvent(e);
}

Regler::Regler(Umgebung& umgebung) : Lebend(Art::Regler, umgebung) { setFocusPolicy(Qt::TabFocus); }

ReglerStatus Regler::status() const {
    if (zieht_) return ReglerStatus::Gezogen;
    return schwebt_ ? ReglerStatus::Schwebend : ReglerStatus::Ruhend;
}

ReglerOptik Regler::optik() const {
    return daten_.optik ? daten_.optik.fn(umgebung().thema, status()) : standard_regler(umgebung().thema, status());
}

void Regler::daten_uebernehmen(const Knoten& k) {
    const auto& d = std::get<ReglerDaten>(k.daten);
    const bool gleich = gesetzt_ && d == daten_;
    daten_ = d;
    if (gleich) return;
    gesetzt_ = true;
    neu_zeichnen();
}

double Regler::wert_bei(double x) const {
    // Reverses the handle position of paintEvent, whose centre runs from r to width - r. With
    // width 200 and r = 8, x = 100 gives 92 / 184 = 0.5, which is 5 between 0 and 10. The lower
    // bound of 1 prevents a division by zero on a narrow slider.
    const double r = optik().griff.radius;
    const double spanne = std::max(1.0, width() - 2 * r);
    double w = daten_.von + std::clamp((x - r) / spanne, 0.0, 1.0) * (daten_.bis - daten_.von);
    // Steps count from von, and rounding can pass the end: from 0 to 10 in steps of 4, 10 becomes
    // 3 * 4 = 12, which the clamp below brings back to 10.
    if (daten_.schritt > 0) w = daten_.von + std::round((w - daten_.von) / daten_.schritt) * daten_.schritt;
    return std::clamp(w, std::min(daten_.von, daten_.bis), std::max(daten_.von, daten_.bis));
}

void Regler::melden(double w) {
    // Compares with the value last received, not the one last sent.
    if (w != daten_.wert && daten_.bei_aenderung) umgebung().nachricht(daten_.bei_aenderung.fn(w));
}

void Regler::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto o = optik();
    const double r = o.griff.radius;
    const double spanne = std::max(0.0, width() - 2 * r);
    const double anteil = daten_.bis != daten_.von ? std::clamp((daten_.wert - daten_.von) / (daten_.bis - daten_.von), 0.0, 1.0) : 0;
    const double gx = r + anteil * spanne, my = height() / 2.0;
    const double sb = o.schiene_breite;
    kasten_zeichnen(p, QRectF(r, my - sb / 2, gx - r, sb), o.schiene_vor, o.schiene_rahmen);
    kasten_zeichnen(p, QRectF(gx, my - sb / 2, width() - r - gx, sb), o.schiene_nach, o.schiene_rahmen);
    const QRectF griff(gx - r, my - r, 2 * r, 2 * r);
    kasten_zeichnen(p, griff, o.griff.fuellung, {o.griff.umriss, o.griff.umriss_breite, static_cast<float>(r)});
    if (hasFocus()) kasten_zeichnen(p, griff.adjusted(-2, -2, 2, 2), std::nullopt, {umgebung().thema.palette.primaer, 1.5f, static_cast<float>(r + 2)});
}

void Regler::enterEvent(QEnterEvent*) {
    schwebt_ = true;
    update();
}

void Regler::leaveEvent(QEvent*) {
    schwebt_ = false;
    update();
}

void Regler::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return e->ignore();
    // Must precede wert_bei, which takes the handle radius from the look for the current status,
    // now the dragged one.
    zieht_ = true;
    update();
    melden(wert_bei(e->position().x()));
}

void Regler::mouseMoveEvent(QMouseEvent* e) {
    if (zieht_) melden(wert_bei(e->position().x()));
}

void Regler::mouseReleaseEvent(QMouseEvent* e) {
    if (!zieht_ || e->button() != Qt::LeftButton) return;
    zieht_ = false;
    update();
    // Sent at the end of a drag even when the value did not change.
    if (daten_.bei_loslassen) umgebung().nachricht(*daten_.bei_loslassen);
}

void Regler::keyPressEvent(QKeyEvent* e) {
    // Without a step, a key moves a hundredth of the range, 0.5 for 0 to 50. The result is clamped
    // to the range but not rounded to the step grid.
    const double schritt = daten_.schritt > 0 ? daten_.schritt : (daten_.bis - daten_.von) / 100;
    const double unten = std::min(daten_.von, daten_.bis), oben = std::max(daten_.von, daten_.bis);
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Down) return melden(std::clamp(daten_.wert - schritt, unten, oben));
    if (e->key() == Qt::Key_Right || e->key() == Qt::Key_Up) return melden(std::clamp(daten_.wert + schritt, unten, oben));
    Lebend::keyPressEvent(e);
}

void Fortschritt::daten_uebernehmen(const Knoten& k) {
    const auto& d = std::get<FortschrittDaten>(k.daten);
    const bool gleich = gesetzt_ && d == daten_;
    daten_ = d;
    if (gleich) return;
    gesetzt_ = true;
    neu_zeichnen();
}

void Fortschritt::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const auto o = daten_.optik ? daten_.optik.fn(umgebung().thema) : standard_fortschritt(umgebung().thema);
    kasten_zeichnen(p, QRectF(rect()), o.spur, o.rahmen);
    // Values outside the range show an empty or a full bar, and von equal to bis counts as 0
    // instead of dividing by zero. At width 200, 25 between 0 and 100 gives a bar of 50.
    const double anteil = daten_.bis != daten_.von ? std::clamp((daten_.wert - daten_.von) / (daten_.bis - daten_.von), 0.0f, 1.0f) : 0;
    if (anteil > 0) kasten_zeichnen(p, QRectF(0, 0, width() * anteil, height()), o.balken, {transparent, 0, o.rahmen.radius});
}

}  // namespace oberflaeche

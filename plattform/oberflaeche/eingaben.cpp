/*
 * Implements the text field and the switch-like inputs, whose values belong to the application.
 * daten_uebernehmen compares a node's data with what is held, applies the differences and asks for
 * layout or painting; user input goes the other way, as messages through umgebung().nachricht.
 * Schalter never flips its own value but waits for the next data. Textfeld lets its QLineEdit
 * change at once and corrects it when the data says otherwise.
 */
#include "plattform/oberflaeche/eingaben.hpp"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "plattform/oberflaeche/zeichnen.hpp"

namespace oberflaeche {

namespace {

int runden(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

Textfeld::Textfeld(Umgebung& umgebung) : Lebend(Art::Textfeld, umgebung), feld_(new QLineEdit(this)) {
    // Frame and background are drawn by paintEvent, so the inner field must not add its own.
    feld_->setFrame(false);
    feld_->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Focus lands on feld_, not on this widget, so its focus changes are only visible through a
    // filter.
    feld_->installEventFilter(this);
    setFocusProxy(feld_);
    setCursor(Qt::IBeamCursor);
    // textEdited fires for the user's edits but not for setText, so a value taken from the data
    // does not echo back as a message. The handler is looked up in daten_ at each call, so a
    // replaced callback needs no new connection.
    connect(feld_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (daten_.bei_eingabe) this->umgebung().nachricht(daten_.bei_eingabe.fn(t.toStdString()));
    });
    connect(feld_, &QLineEdit::returnPressed, this, [this] {
        if (daten_.bei_absenden) this->umgebung().nachricht(*daten_.bei_absenden);
    });
}

// The order ranks the states: a field without bei_eingabe is disabled even when focused, and focus
// outranks hovering.
EditorStatus Textfeld::status() const {
    if (!daten_.bei_eingabe) return EditorStatus::Deaktiviert;
    if (feld_->hasFocus()) return EditorStatus::Fokussiert;
    if (schwebt_) return EditorStatus::Schwebend;
    return EditorStatus::Ruhend;
}

EditorOptik Textfeld::aktuelle_optik() const {
    return daten_.optik ? daten_.optik.fn(umgebung().thema, status()) : standard_textfeld(umgebung().thema, status());
}

void Textfeld::optik_anwenden() {
    const auto o = aktuelle_optik();
    // Skips the palette work when the look is unchanged. Until gesetzt_ is true the look is
    // applied regardless, as gezeichnet_ holds nothing applied yet.
    if (o == gezeichnet_ && gesetzt_) return;
    gezeichnet_ = o;
    QPalette p = feld_->palette();
    // Transparent, so that the box painted underneath shows through the field.
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Window, Qt::transparent);
    p.setColor(QPalette::Text, qfarbe(o.wert));
    p.setColor(QPalette::PlaceholderText, qfarbe(o.platzhalter));
    p.setColor(QPalette::Highlight, qfarbe(o.auswahl));
    p.setColor(QPalette::HighlightedText, qfarbe(o.wert));
    feld_->setPalette(p);
    neu_zeichnen();
}

void Textfeld::thema_geaendert() { optik_anwenden(); }

void Textfeld::daten_uebernehmen(const Knoten& k) {
    const auto& d = std::get<TextfeldDaten>(k.daten);
    const QString wert = QString::fromStdString(d.wert);
    // Compares with the text on screen, not with the previous data. If the user types "ab" and the
    // application answers with "a", the field goes back to "a"; if it answers "ab", neither text
    // nor cursor is touched.
    if (!gesetzt_ || feld_->text() != wert) {
        const int cursor = feld_->cursorPosition();
        feld_->setText(wert);
        // setText moves the cursor to the end, so the old position is restored, cut to the new
        // length: 5 becomes 3 for a text of three characters.
        feld_->setCursorPosition(std::min<int>(cursor, static_cast<int>(wert.size())));
        geaendert();
    }
    if (!gesetzt_ || d.platzhalter != daten_.platzhalter) {
        feld_->setPlaceholderText(QString::fromStdString(d.platzhalter));
        geaendert();
    }
    if (!gesetzt_ || d.groesse != daten_.groesse || !(d.schrift == daten_.schrift)) {
        feld_->setFont(qschrift(d.schrift, d.groesse));
        neu_vermessen();
    }
    if (!gesetzt_ || d.geheim != daten_.geheim) {
        feld_->setEchoMode(d.geheim ? QLineEdit::Password : QLineEdit::Normal);
        geaendert();
    }
    // Only the presence of a handler matters for the read-only state; the handler itself arrives
    // with the assignment to daten_ below.
    if (!gesetzt_ || static_cast<bool>(d.bei_eingabe) != static_cast<bool>(daten_.bei_eingabe)) {
        feld_->setReadOnly(!d.bei_eingabe);
        geaendert();
    }
    const bool erstes_mal = !gesetzt_;
    // Comes after the comparisons, which need the old data, and before optik_anwenden, which reads
    // the new.
    daten_ = d;
    // Places the inner field by the padding without waiting for a real resize; the event argument
    // is not used.
    if (erstes_mal) resizeEvent(nullptr);
    optik_anwenden();
    // Set last, because optik_anwenden still has to see the first pass as such.
    gesetzt_ = true;
}

QSize Textfeld::inhalt_groesse() const {
    const auto& p = masse().innenabstand;
    const QFontMetricsF m(feld_->font());
    // The content width is a fixed 200, whatever the text. With a padding of 5 on every side and a
    // font height of 15.6, the size is 210 by 28: 16 + 2 + 10.
    return {200 + runden(p.links + p.rechts), runden(std::ceil(m.height()) + 2 + p.oben + p.unten)};
}

void Textfeld::resizeEvent(QResizeEvent*) {
    const auto& p = masse().innenabstand;
    feld_->setGeometry(rect().adjusted(runden(p.links), runden(p.oben), -runden(p.rechts), -runden(p.unten)));
}

void Textfeld::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    kasten_zeichnen(maler, QRectF(rect()), gezeichnet_.hintergrund, gezeichnet_.rahmen);
}

void Textfeld::enterEvent(QEnterEvent*) {
    schwebt_ = true;
    optik_anwenden();
}

void Textfeld::leaveEvent(QEvent*) {
    schwebt_ = false;
    optik_anwenden();
}

bool Textfeld::eventFilter(QObject* o, QEvent* e) {
    if (o == feld_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) optik_anwenden();
    // The event is only observed; returning true would keep it from the field.
    return false;
}

Schalter::Schalter(Art art, Umgebung& umgebung) : Lebend(art, umgebung) {
    // Focus comes by the Tab key, not by a click.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void Schalter::daten_uebernehmen(const Knoten& k) {
    if (const auto* d = std::get_if<KontrollkastenDaten>(&k.daten)) {
        if (gesetzt_ && *d == kasten_) {
            // Stored even when equal, so anything that == leaves out is current, yet no layout or
            // repaint follows.
            kasten_ = *d;
            return;
        }
        kasten_ = *d;
    } else {
        const auto& u = std::get<UmschalterDaten>(k.daten);
        if (gesetzt_ && u == umschalter_) {
            umschalter_ = u;
            return;
        }
        umschalter_ = u;
    }
    gesetzt_ = true;
    neu_vermessen();
    neu_zeichnen();
}

QSizeF Schalter::marke() const {
    if (art() == Art::Kontrollkasten) return {kasten_.kastengroesse, kasten_.kastengroesse};
    // A size of 20 gives a track of 36 by 20.
    return {umschalter_.groesse * 1.8, umschalter_.groesse};
}

QSize Schalter::inhalt_groesse() const {
    const QSizeF m = marke();
    double w = m.width(), h = m.height();
    if (beschriftung()) {
        const QFontMetricsF fm(qschrift({}, textgroesse()));
        w += abstand() + fm.horizontalAdvance(QString::fromStdString(*beschriftung()));
        // The label's line counts 1.3 times the font height: 15 gives 19.5, rounded up to 20
        // below, unless the mark is taller.
        h = std::max(h, fm.height() * 1.3);
    }
    const auto& p = masse().innenabstand;
    return {runden(std::ceil(w) + p.links + p.rechts), runden(std::ceil(h) + p.oben + p.unten)};
}

KastenStatus Schalter::status() const {
    const bool aktiv = art() == Art::Kontrollkasten ? static_cast<bool>(kasten_.bei_umschalten)
                                                     : static_cast<bool>(umschalter_.bei_umschalten);
    if (!aktiv) return KastenStatus::Deaktiviert;
    return schwebt_ ? KastenStatus::Schwebend : KastenStatus::Ruhend;
}

void Schalter::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const auto& p = masse().innenabstand;
    const QRectF innen = QRectF(rect()).adjusted(p.links, p.oben, -p.rechts, -p.unten);
    const QSizeF m = marke();
    // The mark sits at the left edge, centred vertically: 16 high in an inner height of 20 starts
    // 2 below the top.
    const QRectF feld(innen.left(), innen.top() + (innen.height() - m.height()) / 2, m.width(), m.height());
    std::optional<Farbe> textfarbe;
    if (art() == Art::Kontrollkasten) {
        const auto o = kasten_.optik ? kasten_.optik.fn(umgebung().thema, status(), wert())
                                     : standard_kontrollkasten(umgebung().thema, status(), wert());
        kasten_zeichnen(maler, feld, o.hintergrund, o.rahmen);
        if (wert()) {
            QPainterPath haken;
            // The tick's points are fractions of the box, so it scales along. In a box of 20 it
            // runs from (4.4, 10.4) through (8.4, 14.4) to (15.6, 6).
            haken.moveTo(feld.left() + feld.width() * 0.22, feld.top() + feld.height() * 0.52);
            haken.lineTo(feld.left() + feld.width() * 0.42, feld.top() + feld.height() * 0.72);
            haken.lineTo(feld.left() + feld.width() * 0.78, feld.top() + feld.height() * 0.3);
            maler.setPen(QPen(qfarbe(o.haken), std::max(1.5, feld.width() / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            maler.drawPath(haken);
        }
        textfarbe = o.text;
    } else {
        const auto o = umschalter_.optik ? umschalter_.optik.fn(umgebung().thema, status(), wert())
                                         : standard_umschalter(umgebung().thema, status(), wert());
        kasten_zeichnen(maler, feld, o.hintergrund, {o.hintergrund_rand, 1, static_cast<float>(feld.height() / 2)});
        // The knob keeps 2 units of distance from the track. On a track of 36 by 20 it is 16 wide
        // and starts at 2 when off and at 18 when on.
        const double d = feld.height() - 4;
        const double x = wert() ? feld.right() - 2 - d : feld.left() + 2;
        kasten_zeichnen(maler, QRectF(x, feld.top() + 2, d, d), o.vordergrund, {o.vordergrund_rand, 1, static_cast<float>(d / 2)});
        textfarbe = o.text;
    }
    // Drawn after the mark and without a fill, so the ring does not cover it.
    if (hasFocus()) kasten_zeichnen(maler, feld, std::nullopt, {umgebung().thema.palette.primaer, 1.5f, 3});
    if (beschriftung()) {
        maler.setFont(qschrift({}, textgroesse()));
        // A look without a text colour of its own falls back to the inherited one.
        maler.setPen(qfarbe(textfarbe.value_or(geerbte_textfarbe())));
        const QRectF text(feld.right() + abstand(), innen.top(), innen.right() - feld.right() - abstand(), innen.height());
        maler.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QString::fromStdString(*beschriftung()));
    }
}

void Schalter::enterEvent(QEnterEvent*) {
    schwebt_ = true;
    update();
}

void Schalter::leaveEvent(QEvent*) {
    schwebt_ = false;
    update();
}

// Sends the opposite of the current value and changes nothing here; the mark moves once new data
// arrives. Without a handler nothing happens.
void Schalter::umschalten() {
    if (art() == Art::Kontrollkasten && kasten_.bei_umschalten) umgebung().nachricht(kasten_.bei_umschalten.fn(!kasten_.angekreuzt));
    if (art() == Art::Umschalter && umschalter_.bei_umschalten) umgebung().nachricht(umschalter_.bei_umschalten.fn(!umschalter_.an));
}

void Schalter::mouseReleaseEvent(QMouseEvent* e) {
    // Counts only if the left button is released over the widget, so sliding off before letting go
    // sends nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) umschalten();
}

void Schalter::keyPressEvent(QKeyEvent* e) {
    // Space is consumed here, and other keys go on to the base class.
    if (e->key() == Qt::Key_Space) return umschalten();
    Lebend::keyPressEvent(e);
}

}  // namespace oberflaeche

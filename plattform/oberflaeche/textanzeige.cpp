#include "plattform/oberflaeche/textanzeige.hpp"

#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>
#include <cmath>

#include "plattform/oberflaeche/zeichnen.hpp"

namespace oberflaeche {

namespace {

int runden(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

Textanzeige::Textanzeige(Art art, Umgebung& umgebung) : Lebend(art, umgebung) { hoehen_.fill({-2, 0}); }

void Textanzeige::verwerfen() {
    layout_.reset();
    layout_breite_ = -2;
    natuerlich_ = {-1, -1};
    hoehen_.fill({-2, 0});
}

int Textanzeige::hoehe_bei(int breite) const {
    for (const auto& [b, h] : hoehen_)
        if (b == breite) return h;
    const int h = auslegen(breite);
    hoehen_[naechste_hoehe_] = {breite, h};
    naechste_hoehe_ = (naechste_hoehe_ + 1) % hoehen_.size();
    return h;
}

void Textanzeige::daten_uebernehmen(const Knoten& k) {
    if (const auto* t = std::get_if<TextDaten>(&k.daten)) {
        if (gesetzt_ && *t == text_) return;
        const bool nur_farbe = t->text == text_.text && t->groesse == text_.groesse &&
                               t->zeilenhoehe == text_.zeilenhoehe && t->schrift == text_.schrift &&
                               t->umbruch == text_.umbruch && gesetzt_;
        gesetzt_ = true;
        text_ = *t;
        inhalt_ = QString::fromStdString(text_.text);
        if (!nur_farbe) {
            verwerfen();
            neu_vermessen();
        }
        neu_zeichnen();
        return;
    }
    const auto& r = std::get<ReichtextDaten>(k.daten);
    if (gesetzt_ && r == reich_) return;
    gesetzt_ = true;
    reich_ = r;
    inhalt_ = QString("");
    lauf_grenzen_.clear();
    for (const auto& l : reich_.laeufe) {
        const QString s = QString::fromStdString(l.text);
        lauf_grenzen_.emplace_back(inhalt_.size(), s.size());
        inhalt_ += s;
    }
    verwerfen();
    neu_vermessen();
    neu_zeichnen();
}

void Textanzeige::formate_setzen(QTextLayout& l) const {
    if (!ist_reich()) {
        l.setFont(qschrift(text_.schrift, text_.groesse));
        return;
    }
    l.setFont(qschrift({}, reich_.groesse));
    QList<QTextLayout::FormatRange> formate;
    for (std::size_t i = 0; i < reich_.laeufe.size(); ++i) {
        const auto& lauf = reich_.laeufe[i];
        QTextCharFormat f;
        f.setFont(qschrift(lauf.schrift, lauf.groesse.value_or(reich_.groesse)));
        f.setFontUnderline(lauf.unterstrichen);
        f.setFontStrikeOut(lauf.durchgestrichen);
        if (lauf.farbe) f.setForeground(qfarbe(*lauf.farbe));
        formate.append({lauf_grenzen_[i].first, lauf_grenzen_[i].second, f});
    }
    l.setFormats(formate);
}

int Textanzeige::auslegen(int breite) const {
    if (layout_ && layout_breite_ == breite) return layout_hoehe_;
    // The text and its formats stay with the layout; each new width lays it out and shapes it anew.
    if (!layout_) {
        layout_ = std::make_unique<QTextLayout>(QString(inhalt_).replace('\n', QChar::LineSeparator));
        // Without the cache every draw and every highlight's position shapes the text again.
        layout_->setCacheEnabled(true);
        formate_setzen(*layout_);
    }
    QTextOption option;
    option.setWrapMode(breite >= 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    const auto ax = masse().ausrichtung_x;
    if (breite >= 0) option.setAlignment(ax == Ausrichtung::Mitte ? Qt::AlignHCenter : ax == Ausrichtung::Ende ? Qt::AlignRight : Qt::AlignLeft);
    layout_->setTextOption(option);
    const double zeile = grundgroesse() * zeilenhoehe();
    double y = 0;
    layout_->beginLayout();
    for (QTextLine l = layout_->createLine(); l.isValid(); l = layout_->createLine()) {
        l.setLineWidth(breite >= 0 ? breite : 1e6);
        const double h = std::max<double>(zeile, l.height());
        l.setPosition(QPointF(0, y + (h - l.height()) / 2));
        y += h;
    }
    layout_->endLayout();
    layout_breite_ = breite;
    layout_hoehe_ = runden(y);
    return layout_hoehe_;
}

QSize Textanzeige::inhalt_groesse() const {
    if (natuerlich_.width() < 0) {
        const int h = auslegen(-1);
        double w = 0;
        for (int i = 0; i < layout_->lineCount(); ++i) w = std::max(w, layout_->lineAt(i).naturalTextWidth());
        const auto& p = masse().innenabstand;
        natuerlich_ = QSize(static_cast<int>(std::ceil(w)) + runden(p.links + p.rechts), h + runden(p.oben + p.unten));
    }
    return natuerlich_;
}

// Laid out at the room it has, a wrapping text either breaks lines there, and so takes all of
// the room, or shows its own lines, whose widths are its natural width: no layout without
// wrapping is needed for it, which for a long paragraph is the larger part of a keystroke.
int Textanzeige::breite_bis(int raum) const {
    const auto& p = masse().innenabstand;
    const int begrenzt = std::isinf(masse().max_breite) ? raum : std::min(raum, runden(masse().max_breite));
    const int innen = begrenzt - runden(p.links + p.rechts);
    if (natuerlich_.width() >= 0 || !umbricht() || innen < 1 || masse().breite.art == Laenge::Art::Fest)
        return Lebend::breite_bis(raum);
    const int h = auslegen(innen);
    if (layout_->lineCount() > inhalt_.count('\n') + 1) return begrenzt;
    double w = 0;
    for (int i = 0; i < layout_->lineCount(); ++i) w = std::max(w, layout_->lineAt(i).naturalTextWidth());
    natuerlich_ = QSize(static_cast<int>(std::ceil(w)) + runden(p.links + p.rechts), h + runden(p.oben + p.unten));
    return std::min(natuerlich_.width(), begrenzt);
}

bool Textanzeige::inhalt_hat_hfw() const { return umbricht(); }

// At a width its natural lines fit in, the text has its natural height; the lines are broken
// anew only where that is not known yet.
int Textanzeige::inhalt_hfw(int w) const {
    const auto& p = masse().innenabstand;
    if (natuerlich_.width() >= 0 && w >= natuerlich_.width()) return natuerlich_.height();
    return hoehe_bei(std::max(1, w - runden(p.links + p.rechts))) + runden(p.oben + p.unten);
}

void Textanzeige::paintEvent(QPaintEvent* ereignis) {
    const auto& p = masse().innenabstand;
    const QRect innen = rect().adjusted(runden(p.links), runden(p.oben), -runden(p.rechts), -runden(p.unten));
    const int h = auslegen(umbricht() ? innen.width() : -1);
    if (!layout_) return;
    QPainter maler(this);
    maler.setRenderHint(QPainter::TextAntialiasing);
    const Farbe farbe = ist_reich() ? reich_.farbe.value_or(geerbte_textfarbe()) : text_.farbe.value_or(geerbte_textfarbe());
    maler.setPen(qfarbe(farbe));
    const auto ay = masse().ausrichtung_y;
    double y = innen.top();
    if (ay == Ausrichtung::Mitte) y += (innen.height() - h) / 2.0;
    else if (ay == Ausrichtung::Ende) y += innen.height() - h;
    double x = innen.left();
    if (!umbricht()) {
        const int w = static_cast<int>(std::ceil(layout_->lineCount() ? layout_->lineAt(0).naturalTextWidth() : 0));
        const auto ax = masse().ausrichtung_x;
        if (ax == Ausrichtung::Mitte) x += (innen.width() - w) / 2.0;
        else if (ax == Ausrichtung::Ende) x += innen.width() - w;
    }
    // Highlight backgrounds lie under the text and reach beyond it by their padding.
    for (std::size_t i = 0; ist_reich() && i < reich_.laeufe.size(); ++i) {
        const auto& hv = reich_.laeufe[i].hervorhebung;
        if (!hv) continue;
        const int von = lauf_grenzen_[i].first, bis = von + lauf_grenzen_[i].second;
        for (int z = 0; z < layout_->lineCount(); ++z) {
            const QTextLine l = layout_->lineAt(z);
            const int a = std::max(von, l.textStart()), e = std::min(bis, l.textStart() + l.textLength());
            if (a >= e) continue;
            const qreal x1 = l.cursorToX(a), x2 = l.cursorToX(e);
            QRectF r(x + x1 - hv->innenabstand.links, y + l.y() - hv->innenabstand.oben,
                     x2 - x1 + hv->innenabstand.links + hv->innenabstand.rechts,
                     l.height() + hv->innenabstand.oben + hv->innenabstand.unten);
            maler.fillRect(r, qfarbe(hv->farbe));
        }
    }
    // Only the lines in the area asked for: a long paragraph typed into repaints, and often
    // stands partly out of sight.
    layout_->draw(&maler, QPointF(x, y), {}, QRectF(ereignis->rect()));
}

}  // namespace oberflaeche

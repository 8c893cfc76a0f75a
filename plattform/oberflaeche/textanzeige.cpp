#include "plattform/oberflaeche/textanzeige.hpp"

#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <utility>

#include "plattform/oberflaeche/zeichnen.hpp"

namespace oberflaeche {

namespace {

int runden(double v) { return static_cast<int>(std::lround(v)); }

// One side of a change of runs: the text and where each run lies in it.
struct Laufseite {
    const QString& inhalt;
    const std::vector<Lauf>& laeufe;
    const std::vector<std::pair<int, int>>& grenzen;
    QStringView text(std::size_t i) const { return QStringView(inhalt).mid(grenzen[i].first, grenzen[i].second); }
};

bool gleich_gesetzt(const Lauf& a, const Lauf& b) {
    return a.schrift == b.schrift && a.groesse == b.groesse && a.farbe == b.farbe && a.hervorhebung == b.hervorhebung &&
           a.unterstrichen == b.unterstrichen && a.durchgestrichen == b.durchgestrichen;
}

// UTF-16 units at the start (or, backwards, at the end) that both sides show alike.
int gleicher_rand(const Laufseite& a, const Laufseite& b, bool vom_ende) {
    int gleich = 0;
    const std::size_t n = std::min(a.laeufe.size(), b.laeufe.size());
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t ia = vom_ende ? a.laeufe.size() - 1 - j : j, ib = vom_ende ? b.laeufe.size() - 1 - j : j;
        if (!gleich_gesetzt(a.laeufe[ia], b.laeufe[ib])) break;
        const QStringView x = a.text(ia), y = b.text(ib);
        qsizetype k = 0;
        while (k < x.size() && k < y.size() && (vom_ende ? x[x.size() - 1 - k] == y[y.size() - 1 - k] : x[k] == y[k])) ++k;
        gleich += static_cast<int>(k);
        if (k < x.size() || k < y.size()) break;
    }
    return gleich;
}

bool gleich_gestellt(const QTextLine& a, const QTextLine& b) {
    return a.textLength() == b.textLength() && a.y() == b.y() && a.height() == b.height() &&
           a.naturalTextWidth() == b.naturalTextWidth();
}

float hervorhebung_rand(const std::vector<Lauf>& laeufe) {
    float rand = 0;
    for (const auto& l : laeufe)
        if (l.hervorhebung) rand = std::max({rand, l.hervorhebung->innenabstand.oben, l.hervorhebung->innenabstand.unten});
    return rand;
}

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
    // A paragraph typed into changes a line or two; the old layout tells which lines stayed.
    const bool nur_laeufe = gesetzt_ && isVisible() && layout_ && layout_breite_ == zeichenbreite() &&
                            r.groesse == reich_.groesse && r.zeilenhoehe == reich_.zeilenhoehe && r.farbe == reich_.farbe;
    std::unique_ptr<QTextLayout> alt = nur_laeufe ? std::move(layout_) : nullptr;
    const int alt_hoehe = layout_hoehe_;
    const ReichtextDaten vorher = std::exchange(reich_, r);
    QString alt_inhalt = std::exchange(inhalt_, QString(""));
    auto alt_grenzen = std::exchange(lauf_grenzen_, {});
    gesetzt_ = true;
    grund_ = grund_waehlen(reich_);
    for (const auto& l : reich_.laeufe) {
        const QString s = QString::fromStdString(l.text);
        lauf_grenzen_.emplace_back(inhalt_.size(), s.size());
        inhalt_ += s;
    }
    verwerfen();
    neu_vermessen();
    if (alt && auslegen(zeichenbreite()) == alt_hoehe) update(geaenderter_streifen(*alt, alt_inhalt, vorher.laeufe, alt_grenzen));
    else update();
}

int Textanzeige::zeichenbreite() const { return umbricht() ? innenflaeche().width() : -1; }

QRect Textanzeige::innenflaeche() const {
    const auto& p = masse().innenabstand;
    return rect().adjusted(runden(p.links), runden(p.oben), -runden(p.rechts), -runden(p.unten));
}

QPointF Textanzeige::ursprung(const QRect& innen, int hoehe) const {
    const auto ay = masse().ausrichtung_y;
    double y = innen.top();
    if (ay == Ausrichtung::Mitte) y += (innen.height() - hoehe) / 2.0;
    else if (ay == Ausrichtung::Ende) y += innen.height() - hoehe;
    double x = innen.left();
    if (!umbricht()) {
        const int w = static_cast<int>(std::ceil(layout_->lineCount() ? layout_->lineAt(0).naturalTextWidth() : 0));
        const auto ax = masse().ausrichtung_x;
        if (ax == Ausrichtung::Mitte) x += (innen.width() - w) / 2.0;
        else if (ax == Ausrichtung::Ende) x += innen.width() - w;
    }
    return {x, y};
}

// Lines above the band start where they did and hold only text before the first change; lines
// below it end where the text ends and hold only text after the last change. Both are laid out
// at the same place as before, and so stand on the screen as they are.
QRect Textanzeige::geaenderter_streifen(const QTextLayout& alt, const QString& alt_inhalt, const std::vector<Lauf>& alt_laeufe,
                                        const std::vector<std::pair<int, int>>& alt_grenzen) const {
    const Laufseite vorher{alt_inhalt, alt_laeufe, alt_grenzen}, nachher{inhalt_, reich_.laeufe, lauf_grenzen_};
    const int anfang = gleicher_rand(vorher, nachher, false);
    const int ende = std::min<int>(gleicher_rand(vorher, nachher, true), std::min(alt_inhalt.size(), inhalt_.size()) - anfang);
    const QTextLayout& neu = *layout_;
    int oben = 0;
    for (; oben < alt.lineCount() && oben < neu.lineCount(); ++oben) {
        const QTextLine a = alt.lineAt(oben), b = neu.lineAt(oben);
        if (!gleich_gestellt(a, b) || a.textStart() != b.textStart() || a.textStart() + a.textLength() > anfang) break;
    }
    int unten_alt = alt.lineCount(), unten_neu = neu.lineCount();
    for (; unten_alt > oben && unten_neu > oben; --unten_alt, --unten_neu) {
        const QTextLine a = alt.lineAt(unten_alt - 1), b = neu.lineAt(unten_neu - 1);
        if (!gleich_gestellt(a, b) || alt_inhalt.size() - a.textStart() != inhalt_.size() - b.textStart() ||
            a.textStart() < alt_inhalt.size() - ende)
            break;
    }
    const double rand = std::max(hervorhebung_rand(alt_laeufe), hervorhebung_rand(reich_.laeufe)) + 1.0;
    const QPointF o = ursprung(innenflaeche(), layout_hoehe_);
    const double von = oben == 0 ? 0 : o.y() + neu.lineAt(oben - 1).y() + neu.lineAt(oben - 1).height() - rand;
    const double bis = unten_neu == neu.lineCount() ? height() : o.y() + neu.lineAt(unten_neu).y() + rand;
    return QRect(0, static_cast<int>(std::floor(von)), width(), static_cast<int>(std::ceil(bis - von)) + 1) & rect();
}

void Textanzeige::formate_setzen(QTextLayout& l) const {
    if (!ist_reich()) {
        l.setFont(qschrift(text_.schrift, text_.groesse));
        return;
    }
    l.setFont(qschrift(grund_.schrift, grund_.groesse));
    QList<QTextLayout::FormatRange> formate;
    for (std::size_t i = 0; i < reich_.laeufe.size(); ++i) {
        const auto& lauf = reich_.laeufe[i];
        if (im_grund(lauf)) continue;
        QTextCharFormat f;
        f.setFont(qschrift(lauf.schrift, lauf.groesse.value_or(reich_.groesse)));
        f.setFontUnderline(lauf.unterstrichen);
        f.setFontStrikeOut(lauf.durchgestrichen);
        if (lauf.farbe) f.setForeground(qfarbe(*lauf.farbe));
        formate.append({lauf_grenzen_[i].first, lauf_grenzen_[i].second, f});
    }
    l.setFormats(formate);
}

// Where a run has no colour of its own it takes the base colour when drawn; a colour is only
// the base where every run has one. Of the runs that may be the base, the one with most text is.
Textanzeige::Grundlauf Textanzeige::grund_waehlen(const ReichtextDaten& r) {
    const bool alle_farbig = std::all_of(r.laeufe.begin(), r.laeufe.end(), [](const Lauf& l) { return l.farbe.has_value(); });
    std::vector<std::pair<Grundlauf, std::size_t>> kandidaten;
    for (const auto& l : r.laeufe) {
        if (l.unterstrichen || l.durchgestrichen || (l.farbe && !alle_farbig)) continue;
        Grundlauf g{l.schrift, l.groesse.value_or(r.groesse), l.farbe};
        auto it = std::find_if(kandidaten.begin(), kandidaten.end(), [&](const auto& k) { return k.first == g; });
        if (it == kandidaten.end()) kandidaten.emplace_back(std::move(g), l.text.size());
        else it->second += l.text.size();
    }
    const auto meist = std::max_element(kandidaten.begin(), kandidaten.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
    return meist == kandidaten.end() ? Grundlauf{{}, r.groesse, {}} : meist->first;
}

bool Textanzeige::im_grund(const Lauf& l) const {
    return l.schrift == grund_.schrift && l.groesse.value_or(reich_.groesse) == grund_.groesse && l.farbe == grund_.farbe &&
           !l.unterstrichen && !l.durchgestrichen;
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
    const int h = auslegen(zeichenbreite());
    if (!layout_) return;
    QPainter maler(this);
    maler.setRenderHint(QPainter::TextAntialiasing);
    const Farbe farbe = ist_reich() ? grund_.farbe.value_or(reich_.farbe.value_or(geerbte_textfarbe()))
                                    : text_.farbe.value_or(geerbte_textfarbe());
    maler.setPen(qfarbe(farbe));
    const auto [x, y] = ursprung(innenflaeche(), h);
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

/*
 * Computes the rectangles of a widget's children from their wishes in masse() and the padding, gap
 * and alignment of the owner. Qt first asks for sizeHint and heightForWidth, then calls
 * setGeometry, which places the children through anordnen. Measuring and placing share the same
 * helpers, so that the height reported for a width matches what is later laid out. The answers are
 * cached until invalidate(), which is therefore needed after a change to the measures. kinder_ and
 * eintraege_ describe the same children and must stay in the same order.
 */
#include "plattform/oberflaeche/anordnung.hpp"

#include <QWidgetItem>
#include <algorithm>
#include <cmath>

namespace oberflaeche {

namespace {

int runden(double v) { return static_cast<int>(std::lround(v)); }

// Infinity means no maximum; it is tested first because rounding it to an integer has no defined
// result.
int hoechstens(int v, float grenze) { return std::isinf(grenze) ? v : std::min(v, runden(grenze)); }

int hoehe_bei(const Lebend* k, int breite) {
    return k->hasHeightForWidth() ? k->heightForWidth(breite) : k->sizeHint().height();
}

// The size of a child across the main axis (or in a single-child box), within the room given.
int quer(const Laenge& l, float grenze, int raum, int natuerlich) {
    switch (l.art) {
    // A fixed size ignores both the room and the maximum, so it may stick out.
    case Laenge::Art::Fest: return runden(l.wert);
    case Laenge::Art::Fuellen: return std::max(0, hoechstens(raum, grenze));
    case Laenge::Art::Schrumpfen: break;
    }
    // The maximum plays no part for a shrinking child; only the room limits it.
    return std::max(0, std::min(natuerlich, raum));
}

// A child's width across the main axis (or in a single-child box), within the room given; a
// shrinking child is asked only what it takes of that room, not its whole natural width.
int quer_breite(const Lebend* k, int raum) {
    const auto& m = k->masse();
    if (m.breite.art == Laenge::Art::Schrumpfen) return std::max(0, k->breite_bis(std::max(0, raum)));
    // The natural size of 0 is never read here, since the shrinking case has returned above.
    return quer(m.breite, m.max_breite, raum, 0);
}

int versetzt(Ausrichtung a, int raum, int groesse) {
    switch (a) {
    case Ausrichtung::Anfang: return 0;
    // A child larger than the room gets a negative offset and sticks out on both sides: room 100,
    // size 120 gives -10.
    case Ausrichtung::Mitte: return (raum - groesse) / 2;
    case Ausrichtung::Ende: return raum - groesse;
    }
    return 0;
}

struct Strecke {
    int anfang, laenge;
};

// Fixed sizes first, shrinking children at their natural size while room is left, then the
// fill portions share the rest in proportion, each within its maximum.
std::vector<Strecke> hauptachse(const std::vector<const Laenge*>& laengen, const std::vector<float>& grenzen,
                                const std::vector<int>& natuerlich, int raum, int abstand) {
    const std::size_t n = laengen.size();
    std::vector<double> groesse(n, 0);
    // The gaps come off first. Large fixed sizes can push the rest below zero, which is why it is
    // clamped wherever it is shared out.
    double rest = raum - abstand * static_cast<double>(n > 0 ? n - 1 : 0);
    double anteile = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (laengen[i]->art == Laenge::Art::Fest) rest -= groesse[i] = laengen[i]->wert;
        else if (laengen[i]->art == Laenge::Art::Fuellen) anteile += std::max(0.0f, laengen[i]->wert);
    // In list order: earlier children take their natural size first, later ones get what remains,
    // down to 0.
    for (std::size_t i = 0; i < n; ++i)
        if (laengen[i]->art == Laenge::Art::Schrumpfen) {
            groesse[i] = std::max(0.0, std::min<double>(natuerlich[i], rest));
            rest -= groesse[i];
        }
    // Room 300, gap 10, children fixed 100, shrinking 50, fill 1 and fill 2: 300 - 30 - 100 - 50
    // leaves 120, shared as 40 and 80. With no positive portion the loop is skipped, which also
    // avoids a division by zero, and the fill children stay at 0.
    for (std::size_t i = 0; i < n && anteile > 0; ++i)
        if (laengen[i]->art == Laenge::Art::Fuellen) {
            const double teil = std::max(0.0, rest) * std::max(0.0f, laengen[i]->wert) / anteile;
            // What a maximum cuts off is not passed on to the other fill children; it stays empty
            // at the end.
            groesse[i] = std::isinf(grenzen[i]) ? teil : std::min<double>(teil, grenzen[i]);
        }
    std::vector<Strecke> s(n);
    double pos = 0;
    // The ends are rounded, not the lengths, so rounding errors don't add up: three equal shares
    // of 100 without a gap become 33, 34 and 33 and end exactly at 100.
    for (std::size_t i = 0; i < n; ++i) {
        const int a = runden(pos);
        pos += groesse[i];
        s[i] = {a, runden(pos) - a};
        pos += abstand;
    }
    return s;
}

}  // namespace

Anordnung::Anordnung(Modus modus, Lebend* besitzer) : QLayout(besitzer), modus_(modus), besitzer_(besitzer) {
    // Padding and gap come from the owner's measures, so Qt's style defaults are switched off, as
    // is its habit of forcing a minimum size on the owner.
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

Anordnung::~Anordnung() {
    // Deletes only the layout items; the widgets belong to their Qt parent.
    for (auto* e : eintraege_) delete e;
}

bool Anordnung::kinder_setzen(const std::vector<Lebend*>& kinder) {
    // The order counts too: the same widgets in another order are a new list and must be stacked
    // and laid out again.
    if (kinder == kinder_) return false;
    for (auto* e : eintraege_) delete e;
    eintraege_.clear();
    kinder_ = kinder;
    for (auto* k : kinder_) {
        if (k->parentWidget() != besitzer_) k->setParent(besitzer_);
        eintraege_.push_back(new QWidgetItem(k));
        // Qt doesn't show a child added to an already visible parent by itself.
        if (besitzer_->isVisible() && k->isHidden()) k->show();
    }
    for (auto* k : kinder_) k->raise();  // later children lie above earlier ones
    invalidate();
    return true;
}

void Anordnung::addItem(QLayoutItem* item) { eintraege_.push_back(item); }
int Anordnung::count() const { return static_cast<int>(eintraege_.size()); }
QLayoutItem* Anordnung::itemAt(int i) const {
    return i >= 0 && i < count() ? eintraege_[static_cast<std::size_t>(i)] : nullptr;
}
// The caller owns the returned item. Qt also takes items out this way when a child widget is
// deleted or moved to another parent, so kinder_ has to shrink along with it or it would keep a
// dangling pointer.
QLayoutItem* Anordnung::takeAt(int i) {
    if (i < 0 || i >= count()) return nullptr;
    auto* e = eintraege_[static_cast<std::size_t>(i)];
    eintraege_.erase(eintraege_.begin() + i);
    if (i < static_cast<int>(kinder_.size())) kinder_.erase(kinder_.begin() + i);
    return e;
}

void Anordnung::invalidate() {
    // No valid width is negative, so -1 marks the cached height as empty.
    hfw_breite_ = -1;
    groesse_.reset();
    QLayout::invalidate();
}

QRect Anordnung::innen(const QRect& r) const {
    const auto& p = besitzer_->masse().innenabstand;
    return r.adjusted(runden(p.links), runden(p.oben), -runden(p.rechts), -runden(p.unten));
}

int Anordnung::abstand() const { return runden(besitzer_->masse().abstand); }

QSize Anordnung::sizeHint() const {
    if (groesse_) return *groesse_;
    const auto& p = besitzer_->masse().innenabstand;
    const int pw = runden(p.links + p.rechts), ph = runden(p.oben + p.unten);
    int w = 0, h = 0;
    const int zwischen = kinder_.empty() ? 0 : abstand() * static_cast<int>(kinder_.size() - 1);
    for (const auto* k : kinder_) {
        const QSize s = k->sizeHint();
        switch (modus_) {
        case Modus::Zeile:
        // A wrapping row reports the width it would need on a single line.
        case Modus::Umbruch: w += s.width(); h = std::max(h, s.height()); break;
        case Modus::Spalte: w = std::max(w, s.width()); h += s.height(); break;
        case Modus::Einzeln:
        case Modus::Stapel: w = std::max(w, s.width()); h = std::max(h, s.height()); break;
        }
    }
    if (modus_ == Modus::Zeile || modus_ == Modus::Umbruch) w += zwischen;
    if (modus_ == Modus::Spalte) h += zwischen;
    groesse_ = QSize(w + pw, h + ph);
    return *groesse_;
}

// No minimum, so this layout doesn't stop its owner from being made smaller than its content.
QSize Anordnung::minimumSize() const { return {0, 0}; }

bool Anordnung::hasHeightForWidth() const {
    if (modus_ == Modus::Umbruch) return true;
    return std::any_of(kinder_.begin(), kinder_.end(), [](const Lebend* k) { return k->hasHeightForWidth(); });
}

int Anordnung::heightForWidth(int w) const {
    // Only the last width is remembered, which serves repeated questions about the same width.
    if (w == hfw_breite_) return hfw_hoehe_;
    const auto& p = besitzer_->masse().innenabstand;
    const int ph = runden(p.oben + p.unten);
    const int iw = std::max(0, w - runden(p.links + p.rechts));
    int h = 0;
    switch (modus_) {
    case Modus::Spalte:
        for (const auto* k : kinder_) {
            const auto& m = k->masse();
            // A fill height counts with its natural height here, since there is no room to share
            // out yet.
            h += m.hoehe.art == Laenge::Art::Fest ? runden(m.hoehe.wert)
                                                  : hoehe_bei(k, quer_breite(k, iw));
        }
        if (!kinder_.empty()) h += abstand() * static_cast<int>(kinder_.size() - 1);
        break;
    case Modus::Zeile: {
        std::vector<const Laenge*> l;
        std::vector<float> g;
        std::vector<int> nat;
        for (const auto* k : kinder_) {
            l.push_back(&k->masse().breite);
            g.push_back(k->masse().max_breite);
            nat.push_back(k->sizeHint().width());
        }
        // The widths must be settled first, by the same division as in reihe, because a child's
        // height can depend on the width it gets.
        const auto s = hauptachse(l, g, nat, iw, abstand());
        for (std::size_t i = 0; i < kinder_.size(); ++i) {
            const auto& m = kinder_[i]->masse();
            h = std::max(h, m.hoehe.art == Laenge::Art::Fest ? runden(m.hoehe.wert) : hoehe_bei(kinder_[i], s[i].laenge));
        }
        break;
    }
    // umbruch adds the padding to the height it reports; it is taken off here because ph is added
    // again below. The height of 0 in the rectangle does no harm, since wrapping looks at the
    // width only.
    case Modus::Umbruch: umbruch(QRect(0, 0, w, 0), &h); h -= ph; break;
    case Modus::Einzeln:
    case Modus::Stapel:
        for (const auto* k : kinder_) {
            const auto& m = k->masse();
            const int kw = quer_breite(k, iw);
            h = std::max(h, m.hoehe.art == Laenge::Art::Fest ? runden(m.hoehe.wert) : hoehe_bei(k, kw));
        }
        break;
    }
    hfw_breite_ = w;
    hfw_hoehe_ = h + ph;
    return hfw_hoehe_;
}

std::vector<QRect> Anordnung::reihe(const QRect& r, bool waagrecht) const {
    const QRect in = innen(r);
    std::vector<const Laenge*> l;
    std::vector<float> g;
    std::vector<int> nat, quer_groesse;
    for (const auto* k : kinder_) {
        const auto& m = k->masse();
        if (waagrecht) {
            l.push_back(&m.breite);
            g.push_back(m.max_breite);
            nat.push_back(k->sizeHint().width());
        } else {
            // In a column the width comes first, as the natural height on the main axis follows
            // from it; it is kept for the placing below.
            const int b = quer_breite(k, in.width());
            quer_groesse.push_back(b);
            l.push_back(&m.hoehe);
            g.push_back(m.max_hoehe);
            nat.push_back(hoehe_bei(k, b));
        }
    }
    const auto s = hauptachse(l, g, nat, waagrecht ? in.width() : in.height(), abstand());
    std::vector<QRect> ergebnis;
    ergebnis.reserve(kinder_.size());
    for (std::size_t i = 0; i < kinder_.size(); ++i) {
        const auto* k = kinder_[i];
        const auto& m = k->masse();
        if (waagrecht) {
            // In a row it is the other way round: the height across is asked for at the width just
            // assigned.
            const int h = quer(m.hoehe, m.max_hoehe, in.height(), hoehe_bei(k, s[i].laenge));
            const int y = versetzt(besitzer_->masse().ausrichtung_y, in.height(), h);
            ergebnis.emplace_back(in.x() + s[i].anfang, in.y() + y, s[i].laenge, h);
        } else {
            const int b = quer_groesse[i];
            const int x = versetzt(besitzer_->masse().ausrichtung_x, in.width(), b);
            ergebnis.emplace_back(in.x() + x, in.y() + s[i].anfang, b, s[i].laenge);
        }
    }
    return ergebnis;
}

std::vector<QRect> Anordnung::umbruch(const QRect& r, int* hoehe) const {
    const QRect in = innen(r);
    const int a = abstand();
    std::vector<QRect> ergebnis;
    int x = 0, y = 0, zeile = 0;
    for (const auto* k : kinder_) {
        const auto& m = k->masse();
        const int b = quer_breite(k, in.width());
        const int h = m.hoehe.art == Laenge::Art::Fest ? runden(m.hoehe.wert) : hoehe_bei(k, b);
        // Width 100, gap 10, children 40, 40 and 30: the second ends at 90 and stays, the third
        // would start at 100 and wraps. The test for x > 0 keeps a child at the start of a line
        // there, even if it is wider than the line.
        if (x > 0 && x + b > in.width()) {
            x = 0;
            y += zeile + a;
            zeile = 0;
        }
        ergebnis.emplace_back(in.x() + x, in.y() + y, b, h);
        x += b + a;
        zeile = std::max(zeile, h);
    }
    // The last line is not closed by a wrap, so its height is added here, without a gap after it.
    if (hoehe) *hoehe = y + zeile + runden(besitzer_->masse().innenabstand.oben + besitzer_->masse().innenabstand.unten);
    return ergebnis;
}

std::vector<QRect> Anordnung::einzeln(const QRect& r) const {
    const QRect in = innen(r);
    std::vector<QRect> ergebnis;
    // The children don't affect one another: each is measured and aligned against the whole inner
    // area, so in a stack they overlap.
    for (const auto* k : kinder_) {
        const auto& m = k->masse();
        const int b = quer_breite(k, in.width());
        const int h = quer(m.hoehe, m.max_hoehe, in.height(), hoehe_bei(k, b));
        const auto& bm = besitzer_->masse();
        ergebnis.emplace_back(in.x() + versetzt(bm.ausrichtung_x, in.width(), b),
                              in.y() + versetzt(bm.ausrichtung_y, in.height(), h), b, h);
    }
    return ergebnis;
}

std::vector<QRect> Anordnung::anordnen(const QRect& r) const {
    switch (modus_) {
    case Modus::Zeile: return reihe(r, true);
    case Modus::Spalte: return reihe(r, false);
    case Modus::Umbruch: return umbruch(r, nullptr);
    case Modus::Einzeln:
    case Modus::Stapel: return einzeln(r);
    }
    return {};
}

void Anordnung::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    const auto g = anordnen(r);
    for (std::size_t i = 0; i < kinder_.size(); ++i)
        if (kinder_[i]->geometry() != g[i]) kinder_[i]->setGeometry(g[i]);
    // Called last, so that the owner finds its children at their new places.
    besitzer_->angeordnet();
}

}  // namespace oberflaeche

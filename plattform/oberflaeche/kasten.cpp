/*
 * Runs the box widgets: an Anordnung lays out their children, and their look is computed from the
 * theme and painted here. Rebuilt data enters through daten_uebernehmen, theme changes through
 * thema_geaendert. Input goes the other way, as button and mouse area turn events into messages
 * for the Umgebung. Shadows fall outside a widget's own rectangle, so the parent paints those of
 * its children and has to be updated when they change.
 */
#include "plattform/oberflaeche/kasten.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <algorithm>

namespace oberflaeche {

namespace {

Anordnung::Modus modus_fuer(Art art) {
    switch (art) {
    case Art::Spalte: return Anordnung::Modus::Spalte;
    case Art::Zeile: return Anordnung::Modus::Zeile;
    case Art::Umbruchzeile: return Anordnung::Modus::Umbruch;
    case Art::Stapel: return Anordnung::Modus::Stapel;
    default: return Anordnung::Modus::Einzeln;
    }
}

void schatten_der_kinder(QPainter& p, const Lebend* w) {
    for (const auto* k : w->kinder())
        if (auto s = k->schatten(); s && !k->isHidden()) schatten_zeichnen(p, QRectF(k->geometry()), s->first, s->second);
}

}  // namespace

Kasten::Kasten(Art art, Umgebung& umgebung)
    : Lebend(art, umgebung), anordnung_(new Anordnung(modus_fuer(art), this)) {}

void Kasten::kinder_setzen(std::vector<Lebend*> kinder) {
    if (anordnung_->kinder_setzen(kinder)) geaendert();
}

// The pure layout kinds count as permeable whatever their look. The others do so only while
// neither background nor border is visible: a border of width 1 with alpha 0 does not count.
bool Kasten::durchlaessig() const {
    switch (art()) {
    case Art::Spalte:
    case Art::Zeile:
    case Art::Umbruchzeile:
    case Art::Stapel:
    case Art::Platz: return true;
    default: break;
    }
    return !(optik_.hintergrund && optik_.hintergrund->a > 0) && !(optik_.rahmen.breite > 0 && optik_.rahmen.farbe.a > 0);
}

std::optional<std::pair<Radius, Schatten>> Kasten::schatten() const {
    if (optik_.schatten.farbe.a <= 0) return std::nullopt;
    return std::pair{optik_.rahmen.radius, optik_.schatten};
}

namespace {

// A square box of an opaque colour covers its whole rectangle: Qt then paints nothing beneath it.
bool deckt_ganz(const BehaelterOptik& o) {
    // Rounded corners or a translucent border let the parent show through, so either rules out
    // full cover; a border of width 0 does not matter, whatever its alpha.
    const bool ecken = std::all_of(o.rahmen.radius.ecken.begin(), o.rahmen.radius.ecken.end(), [](float e) { return e <= 0; });
    const bool rand = o.rahmen.breite <= 0 || o.rahmen.farbe.a >= 1;
    return o.hintergrund && o.hintergrund->a >= 1 && ecken && rand;
}

}  // namespace

void Kasten::optik_setzen(const BehaelterOptik& o) {
    if (o == optik_) return;
    // Compared before optik_ is replaced, while deckung_setzen() reads the new look and so comes
    // after. The parent draws the shadow, hence its own update below.
    const bool schatten_anders = !(o.schatten == optik_.schatten);
    optik_ = o;
    deckung_setzen();
    neu_zeichnen();
    if (schatten_anders && parentWidget()) parentWidget()->update();
}

void Kasten::daten_uebernehmen(const Knoten& k) {
    if (const auto* d = std::get_if<BehaelterDaten>(&k.daten)) {
        optik_fn_ = d->optik.fn;
        optik_setzen(optik_fn_ ? optik_fn_(umgebung().thema) : BehaelterOptik{});
    }
}

void Kasten::thema_geaendert() {
    if (optik_fn_) optik_setzen(optik_fn_(umgebung().thema));
    update();
}

void Kasten::unterlage_setzen(std::function<void(QPainter&)> zeichnen) {
    unterlage_ = std::move(zeichnen);
    deckung_setzen();
    update();
}

// Has to run after each change of unterlage_ or optik_: with the attribute set Qt does not clear
// the area first, so a box wrongly marked would show stale pixels where it paints nothing.
void Kasten::deckung_setzen() {
    const bool deckend = unterlage_ || deckt_ganz(optik_);
    if (testAttribute(Qt::WA_OpaquePaintEvent) != deckend) setAttribute(Qt::WA_OpaquePaintEvent, deckend);
}

void Kasten::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (unterlage_) unterlage_(p);
    kasten_zeichnen(p, QRectF(rect()), optik_.hintergrund, optik_.rahmen);
    // Drawn last, so the shadows lie on the box; Qt paints the child widgets after their parent
    // and so over them.
    schatten_der_kinder(p, this);
}

Knopf::Knopf(Umgebung& umgebung) : Kasten(Art::Knopf, umgebung) { setFocusPolicy(Qt::TabFocus); }

// Order decides: without a message the button is disabled even under the pointer, and gedrueckt_
// without schwebt_ still gives Ruhend.
KnopfStatus Knopf::status() const {
    if (!daten_.bei_druck) return KnopfStatus::Deaktiviert;
    if (gedrueckt_ && schwebt_) return KnopfStatus::Gedrueckt;
    if (schwebt_) return KnopfStatus::Schwebend;
    return KnopfStatus::Ruhend;
}

KnopfOptik Knopf::aktuelle_optik() const {
    return daten_.optik ? daten_.optik.fn(umgebung().thema, status()) : standard_knopf(umgebung().thema, status());
}

std::optional<std::pair<Radius, Schatten>> Knopf::schatten() const {
    const auto o = aktuelle_optik();
    if (o.schatten.farbe.a <= 0) return std::nullopt;
    return std::pair{o.rahmen.radius, o.schatten};
}

void Knopf::daten_uebernehmen(const Knoten& k) {
    const auto& d = std::get<KnopfDaten>(k.daten);
    // Read before daten_ is overwritten. A button disabled between press and release forgets the
    // press, so the release sends nothing, even if it is enabled again by then.
    const bool war_aktiv = daten_.bei_druck.has_value();
    daten_ = d;
    if (war_aktiv != d.bei_druck.has_value()) {
        geaendert();
        if (!d.bei_druck) gedrueckt_ = false;
    }
    thema_geaendert();
}

// Compares with the look last drawn, which paintEvent also records, so hover changes painted in
// between are taken into account.
void Knopf::thema_geaendert() {
    const auto o = aktuelle_optik();
    if (o == gezeichnet_) return;
    gezeichnet_ = o;
    neu_zeichnen();
    if (parentWidget() && o.schatten.farbe.a > 0) parentWidget()->update();
}

void Knopf::paintEvent(QPaintEvent*) {
    QPainter p(this);
    gezeichnet_ = aktuelle_optik();
    kasten_zeichnen(p, QRectF(rect()), gezeichnet_.hintergrund, gezeichnet_.rahmen);
    if (hasFocus()) {
        Rahmen ring{umgebung().thema.palette.primaer, 2, gezeichnet_.rahmen.radius};
        kasten_zeichnen(p, QRectF(rect()), std::nullopt, ring);
    }
}

void Knopf::enterEvent(QEnterEvent*) {
    schwebt_ = true;
    update();
}

void Knopf::leaveEvent(QEvent*) {
    schwebt_ = false;
    update();
}

void Knopf::mousePressEvent(QMouseEvent* e) {
    // An ignored event goes on to the parent widget, so a right press on a button can reach an
    // enclosing mouse area.
    if (e->button() != Qt::LeftButton || !daten_.bei_druck) return e->ignore();
    gedrueckt_ = true;
    update();
}

void Knopf::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !gedrueckt_) return e->ignore();
    gedrueckt_ = false;
    // Taken from the release position: letting go outside the button sends nothing. The message
    // comes last, when the button's own state is settled.
    schwebt_ = rect().contains(e->position().toPoint());
    update();
    if (schwebt_) druecken();
}

void Knopf::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return druecken();
    Kasten::keyPressEvent(e);
}

void Knopf::focusInEvent(QFocusEvent*) { update(); }
void Knopf::focusOutEvent(QFocusEvent*) { update(); }

// keyPressEvent calls this without a check of its own, so the missing message of a disabled button
// is caught here.
void Knopf::druecken() {
    if (daten_.bei_druck) umgebung().nachricht(*daten_.bei_druck);
}

Mausbereich::Mausbereich(Umgebung& umgebung) : Kasten(Art::Mausbereich, umgebung) {}

bool Mausbereich::durchlaessig() const {
    return !(daten_.bei_links || daten_.bei_rechts || daten_.bei_rechts_an || daten_.bei_loslassen) &&
           Kasten::durchlaessig();
}

namespace {

Qt::CursorShape qzeiger(Zeiger z) {
    switch (z) {
    case Zeiger::Standard: return Qt::ArrowCursor;
    case Zeiger::Hand: return Qt::PointingHandCursor;
    case Zeiger::Text: return Qt::IBeamCursor;
    case Zeiger::GroesseWaagrecht: return Qt::SizeHorCursor;
    case Zeiger::GroesseSenkrecht: return Qt::SizeVerCursor;
    case Zeiger::Verboten: return Qt::ForbiddenCursor;
    }
    // Reached only by a value outside the enumeration.
    return Qt::ArrowCursor;
}

}  // namespace

void Mausbereich::daten_uebernehmen(const Knoten& k) {
    const auto& d = std::get<MausbereichDaten>(k.daten);
    if (d.zeiger != daten_.zeiger) {
        if (d.zeiger) setCursor(qzeiger(*d.zeiger));
        else unsetCursor();
        geaendert();
    }
    daten_ = d;
}

void Mausbereich::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && daten_.bei_links) return umgebung().nachricht(*daten_.bei_links);
    // Takes precedence over bei_rechts and reports window coordinates: a press at (5, 6) in an
    // area whose corner lies at (100, 40) of the window sends Punkt{105, 46}.
    if (e->button() == Qt::RightButton && daten_.bei_rechts_an) {
        const QPointF p = mapTo(window(), e->position().toPoint());
        return umgebung().nachricht(daten_.bei_rechts_an.fn(Punkt{static_cast<float>(p.x()), static_cast<float>(p.y())}));
    }
    if (e->button() == Qt::RightButton && daten_.bei_rechts) return umgebung().nachricht(*daten_.bei_rechts);
    e->ignore();
}

void Mausbereich::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && daten_.bei_loslassen) return umgebung().nachricht(*daten_.bei_loslassen);
    e->ignore();
}

void Mausbereich::enterEvent(QEnterEvent*) {
    if (daten_.bei_eintritt) umgebung().nachricht(*daten_.bei_eintritt);
}

void Mausbereich::leaveEvent(QEvent*) {
    if (daten_.bei_austritt) umgebung().nachricht(*daten_.bei_austritt);
}

// Accepting ends Qt's passing of the event to the parent, so clicks and wheel turns on this widget
// do not reach what holds it.
void Undurchlaessig::mousePressEvent(QMouseEvent* e) { e->accept(); }
void Undurchlaessig::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }
void Undurchlaessig::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }
void Undurchlaessig::wheelEvent(QWheelEvent* e) { e->accept(); }

}  // namespace oberflaeche

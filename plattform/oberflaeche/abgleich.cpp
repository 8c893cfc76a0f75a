/*
 * Turns a tree of descriptions into live widgets and keeps the two in step. anwenden starts at the
 * root; abgleichen keeps a fitting widget and passes its children to kinder_abgleichen, which
 * calls back for each of them, while erzeugen builds what has no counterpart and entsorgen deletes
 * what is left over. Creation and removal raise counters in the shared Umgebung: aenderungen tells
 * a stack which layer changed, umbauten tells anwenden to lay the tab order anew.
 */
#include "plattform/oberflaeche/abgleich.hpp"

#include <QEvent>
#include <algorithm>
#include <unordered_map>

#include "plattform/oberflaeche/bild.hpp"
#include "plattform/oberflaeche/eigenes.hpp"
#include "plattform/oberflaeche/eingaben.hpp"
#include "plattform/oberflaeche/kasten.hpp"
#include "plattform/oberflaeche/rollbereich.hpp"
#include "plattform/oberflaeche/stapel.hpp"
#include "plattform/oberflaeche/steuerung.hpp"
#include "plattform/oberflaeche/textanzeige.hpp"
#include "plattform/oberflaeche/tooltip.hpp"

namespace oberflaeche {

namespace {

Lebend* neues_widget(const Knoten& k, Umgebung& u) {
    switch (k.art) {
    case Art::Spalte:
    case Art::Zeile:
    case Art::Umbruchzeile:
    case Art::Behaelter:
    case Art::Platz: return new Kasten(k.art, u);
    case Art::Stapel: return new Stapel(u);
    case Art::Knopf: return new Knopf(u);
    case Art::Mausbereich: return new Mausbereich(u);
    case Art::Undurchlaessig: return new Undurchlaessig(u);
    case Art::Tooltip: return new Tooltip(u);
    case Art::Text:
    case Art::Reichtext: return new Textanzeige(k.art, u);
    case Art::Textfeld: return new Textfeld(u);
    case Art::Kontrollkasten:
    case Art::Umschalter: return new Schalter(k.art, u);
    case Art::Auswahl: return new Auswahl(u);
    case Art::Regler: return new Regler(u);
    case Art::Fortschritt: return new Fortschritt(u);
    case Art::Rollbereich: return new Rollbereich(u);
    case Art::Bild:
    case Art::Svg: return new Bild(k.art, u);
    case Art::Eigenes: return std::get<EigenesDaten>(k.daten).erzeugen(u);
    }
    return new Kasten(Art::Platz, u);
}

bool passt(const Lebend* w, const Knoten& k) {
    if (w->art() != k.art) return false;
    if (k.art != Art::Eigenes) return true;
    const auto& d = std::get<EigenesDaten>(k.daten);
    // Elements of this kind share one Art, so the exact dynamic type decides whether the widget
    // can take the new data.
    return typeid(*w) == d.typ;
}

void kinder_abgleichen(Lebend* w, const Knoten& k, Umgebung& u) {
    const auto alte = w->kinder();
    if (alte.empty() && k.kinder.empty()) return;
    // Most children have no id; the map is only built where some have.
    std::unordered_map<std::string_view, std::size_t> nach_id;
    // Where old siblings share an id, emplace keeps the first; the later ones can't be matched and
    // are disposed of below.
    if (std::any_of(alte.begin(), alte.end(), [](const Lebend* w) { return !w->kennung().empty(); }))
        for (std::size_t i = 0; i < alte.size(); ++i)
            if (!alte[i]->kennung().empty()) nach_id.emplace(alte[i]->kennung(), i);
    // A stack hears which of its layers changed: what lies beneath a covering layer is drawn from
    // a picture that must follow them.
    Stapel* stapel = w->art() == Art::Stapel ? static_cast<Stapel*>(w) : nullptr;
    std::vector<bool> behalten(alte.size(), false);
    std::vector<Lebend*> neue;
    neue.reserve(k.kinder.size());
    for (std::size_t i = 0; i < k.kinder.size(); ++i) {
        const Knoten& kind = k.kinder[i];
        constexpr std::size_t keiner = static_cast<std::size_t>(-1);
        std::size_t platz = keiner;
        // An id finds its widget at any place among the siblings; without one only the same index
        // counts, and only if the widget there has no id either. Old ids a, b against new b, a
        // give places 1 and 0, so both widgets survive the swap.
        if (!kind.id.empty()) {
            if (auto it = nach_id.find(kind.id); it != nach_id.end()) platz = it->second;
        } else if (i < alte.size() && alte[i]->kennung().empty()) {
            platz = i;
        }
        // One widget serves one element: a second element with the same id gets a new widget.
        if (platz != keiner && behalten[platz]) platz = keiner;
        Lebend* vorher = platz != keiner ? alte[platz] : nullptr;
        // Comparing the counter before and after also catches creations and removals deep inside
        // the layer.
        const std::size_t aenderungen = u.aenderungen;
        Lebend* jetzt = abgleichen(vorher, kind, u);
        if (stapel && u.aenderungen != aenderungen) stapel->ebene_geaendert(i);
        // A widget that was replaced stays unmarked and so falls to the disposal below.
        if (platz != keiner && jetzt == vorher) behalten[platz] = true;
        neue.push_back(jetzt);
    }
    // The new list goes in before the leftovers are deleted; the other way round, w would for a
    // while list deleted widgets.
    w->kinder_setzen(neue);
    for (std::size_t i = 0; i < alte.size(); ++i)
        if (!behalten[i]) entsorgen(alte[i], u);
}

}  // namespace

Lebend* erzeugen(const Knoten& k, Umgebung& u) {
    Lebend* w = neues_widget(k, u);
    ++u.aenderungen;
    ++u.umbauten;
    w->uebernehmen(k);
    kinder_abgleichen(w, k, u);
    return w;
}

Lebend* abgleichen(Lebend* alt, const Knoten& neu, Umgebung& u) {
    if (!alt || !passt(alt, neu)) return erzeugen(neu, u);
    // An equal number skips the whole subtree. Zero means that the element carries no number, so
    // it is always compared.
    if (neu.fassung != 0 && alt->fassung() == neu.fassung) return alt;
    alt->uebernehmen(neu);
    kinder_abgleichen(alt, neu, u);
    return alt;
}

void entsorgen(Lebend* w, Umgebung& u) {
    // Reconciling runs between events, never inside a handler of the widget, so it can go now.
    ++u.aenderungen;
    ++u.umbauten;
    // Qt deletes the child widgets along with it.
    delete w;
}

Baum::Baum(QWidget* traeger) : QObject(traeger), traeger_(traeger) { traeger_->installEventFilter(this); }

Baum::~Baum() {
    // Done in the body, while umgebung_ still exists: members are destroyed only afterwards, and
    // the widgets were given it by reference.
    delete wurzel_;
    wurzel_ = nullptr;
}

namespace {

// Collects the targets depth first, in the order of the view; a hidden widget drops out with
// everything beneath it.
void fokusziele(QWidget* w, std::vector<QWidget*>& ziele) {
    if (w->isHidden()) return;
    QWidget* ziel = w->focusProxy() ? w->focusProxy() : w;
    // Testing the bit also admits StrongFocus and WheelFocus, which contain TabFocus.
    if (ziel->focusPolicy() & Qt::TabFocus) ziele.push_back(ziel);
    if (auto* l = dynamic_cast<Lebend*>(w))
        for (auto* k : l->kinder()) fokusziele(k, ziele);
}

}  // namespace

void Baum::anwenden(const Knoten& k) {
    const auto umbauten = umgebung_.umbauten;
    Lebend* neu = abgleichen(wurzel_, k, umgebung_);
    if (neu != wurzel_) {
        if (wurzel_) entsorgen(wurzel_, umgebung_);
        wurzel_ = neu;
        // Changing the parent hides a widget in Qt, hence the show() at the end; the size is set
        // before it so that the first picture already fits.
        wurzel_->setParent(traeger_);
        wurzel_->setGeometry(traeger_->rect());
        wurzel_->show();
    }
    if (umgebung_.umbauten != umbauten) tab_reihenfolge();
}

// Tab follows the order of the view, also for widgets that came in later.
void Baum::tab_reihenfolge() {
    std::vector<QWidget*> ziele;
    fokusziele(wurzel_, ziele);
    // Each call puts the second widget behind the first, so the pairs must run from front to back:
    // a, b, c gives (a, b), then (b, c).
    for (std::size_t i = 1; i < ziele.size(); ++i) QWidget::setTabOrder(ziele[i - 1], ziele[i]);
}

namespace {

void thema_verbreiten(Lebend* w) {
    w->thema_geaendert();
    for (auto* k : w->kinder()) thema_verbreiten(k);
}

}  // namespace

void Baum::thema_setzen(const Thema& t) {
    if (t == umgebung_.thema) return;
    // Stored before the widgets are told, so that the new colours are already in place when they
    // react.
    umgebung_.thema = t;
    if (wurzel_) thema_verbreiten(wurzel_);
}

Lebend* Baum::finde(const std::string& id) const {
    auto it = umgebung_.ids.find(id);
    return it == umgebung_.ids.end() ? nullptr : it->second;
}

bool Baum::eventFilter(QObject* o, QEvent* e) {
    if (o == traeger_ && e->type() == QEvent::Resize && wurzel_) wurzel_->setGeometry(traeger_->rect());
    // False lets the host handle its own events as usual.
    return false;
}

}  // namespace oberflaeche

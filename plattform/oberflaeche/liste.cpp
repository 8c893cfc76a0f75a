#include "plattform/oberflaeche/liste.hpp"

#include <QLayout>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "plattform/oberflaeche/abgleich.hpp"

namespace oberflaeche {

namespace {

void thema_verbreiten(Lebend* w) {
    w->thema_geaendert();
    for (auto* k : w->kinder()) thema_verbreiten(k);
}

// A rebuild changes the sizes inside a row at once, but the layouts around them hear of it only
// when Qt next lays out: the measures they keep are dropped, so the row is measured as it is now.
void vermessung_verwerfen(QWidget* w) {
    if (QLayout* l = w->layout()) l->invalidate();
    for (QWidget* k : w->findChildren<QWidget*>()) {
        if (QLayout* l = k->layout()) l->invalidate();
    }
}

QScrollArea* rollbereich_ueber(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* f = qobject_cast<QScrollArea*>(p)) return f;
    return nullptr;
}

}  // namespace

Liste::Liste(Umgebung& u) : EigenesWidget(u) {}

void Liste::daten_setzen(const std::any& daten) {
    const int vorher = gesamt();
    const std::vector<std::uint64_t> alte_fassungen = std::move(daten_.fassungen);
    daten_ = std::any_cast<const ListenDaten&>(daten);
    reihen_erneuern(alte_fassungen);
    oben_.clear();
    if (breite_ > 0) vermessen(breite_);
    an_rollbereich_binden();
    reihen_abgleichen();
    if (gesamt() != vorher) neu_vermessen();
}

// Each live row takes its new element at once, so that a row that changed is measured on its
// own widget; rows beyond the new end go. Every live row shows the data last set at its index.
void Liste::reihen_erneuern(const std::vector<std::uint64_t>& alte_fassungen) {
    const auto unveraendert = [&](std::size_t i) {
        return i < alte_fassungen.size() && i < daten_.fassungen.size() && alte_fassungen[i] == daten_.fassungen[i];
    };
    for (auto it = reihen_.begin(); it != reihen_.end();) {
        if (it->first >= daten_.schluessel.size()) {
            entsorgen(it->second, umgebung());
            it = reihen_.erase(it);
            continue;
        }
        if (unveraendert(it->first)) {
            ++it;
            continue;
        }
        Lebend* w = abgleichen(it->second, daten_.bauen(it->first), umgebung());
        if (w != it->second) {
            entsorgen(it->second, umgebung());
            einsetzen(w);
            it->second = w;
        }
        ++it;
    }
}

void Liste::einsetzen(Lebend* w) {
    w->setParent(this);
    w->show();
}

void Liste::thema_geaendert() {
    EigenesWidget::thema_geaendert();
    for (auto& [i, w] : reihen_) thema_verbreiten(w);
}

QSize Liste::eigene_groesse() const { return {std::max(breite_, 0), gesamt()}; }

int Liste::hoehe_fuer_breite(int w) const {
    if (w <= 0) return 0;
    vermessen(w);
    return gesamt();
}

// A new width measures every row again; otherwise only rows whose key has no height yet.
void Liste::vermessen(int breite) const {
    if (breite == breite_ && oben_.size() == daten_.schluessel.size() + 1) return;
    if (breite != breite_) hoehen_.clear();
    breite_ = breite;
    const int abstand = static_cast<int>(std::lround(daten_.abstand));
    oben_.assign(1, 0);
    for (std::size_t i = 0; i < daten_.schluessel.size(); ++i)
        oben_.push_back(oben_.back() + hoehe(i) + (i + 1 < daten_.schluessel.size() ? abstand : 0));
}

// Measured on the row's live widget, which always shows the current data, or else on a widget
// of its own that is never shown; making that is no change of the live tree, so the
// reconciler's counts stay as they were.
int Liste::hoehe(std::size_t i) const {
    const std::uint64_t schluessel = daten_.schluessel[i];
    if (auto it = hoehen_.find(schluessel); it != hoehen_.end()) return it->second;
    const auto messen = [&](const Lebend* w) {
        return w->hasHeightForWidth() ? w->heightForWidth(breite_) : w->sizeHint().height();
    };
    int h = 0;
    if (auto lebend = reihen_.find(i); lebend != reihen_.end()) {
        vermessung_verwerfen(lebend->second);
        h = messen(lebend->second);
    } else {
        Umgebung& u = umgebung();
        const auto aenderungen = u.aenderungen, umbauten = u.umbauten;
        Lebend* w = erzeugen(daten_.bauen(i), u);
        w->setParent(const_cast<Liste*>(this));
        h = messen(w);
        delete w;
        u.aenderungen = aenderungen;
        u.umbauten = umbauten;
    }
    hoehen_.emplace(schluessel, h);
    return h;
}

// The rows in the scroll area's view and half its height above and below it.
std::pair<std::size_t, std::size_t> Liste::sichtbare_reihen() const {
    const std::size_t n = daten_.schluessel.size();
    if (oben_.size() != n + 1) return {0, 0};
    int von = 0, bis = gesamt();
    if (flaeche_) {
        const QWidget* sicht = flaeche_->viewport();
        const int y = mapFrom(sicht, QPoint(0, 0)).y();
        von = y - sicht->height() / 2;
        bis = y + sicht->height() * 3 / 2;
    }
    const auto erste = std::upper_bound(oben_.begin(), oben_.end() - 1, von) - oben_.begin();
    const auto ende = std::lower_bound(oben_.begin(), oben_.end() - 1, bis) - oben_.begin();
    return {static_cast<std::size_t>(std::max<std::ptrdiff_t>(erste - 1, 0)), static_cast<std::size_t>(ende)};
}

// Rows out of range lose their widget, rows in range get one; each stands at its place.
void Liste::reihen_abgleichen() {
    const auto [von, bis] = sichtbare_reihen();
    for (auto it = reihen_.begin(); it != reihen_.end();) {
        if (it->first >= von && it->first < bis) {
            ++it;
            continue;
        }
        entsorgen(it->second, umgebung());
        it = reihen_.erase(it);
    }
    const int abstand = static_cast<int>(std::lround(daten_.abstand));
    for (std::size_t i = von; i < bis; ++i) {
        Lebend*& w = reihen_[i];
        if (!w) {
            w = erzeugen(daten_.bauen(i), umgebung());
            einsetzen(w);
        }
        const int unten = oben_[i + 1] - (i + 1 < daten_.schluessel.size() ? abstand : 0);
        const QRect r(0, oben_[i], width(), unten - oben_[i]);
        if (w->geometry() != r) w->setGeometry(r);
    }
}

void Liste::an_rollbereich_binden() {
    if (flaeche_) return;
    flaeche_ = rollbereich_ueber(this);
    if (!flaeche_) return;
    QScrollBar* balken = flaeche_->verticalScrollBar();
    connect(balken, &QScrollBar::valueChanged, this, [this] { reihen_abgleichen(); });
    connect(balken, &QScrollBar::rangeChanged, this, [this] { reihen_abgleichen(); });
}

void Liste::resizeEvent(QResizeEvent*) {
    vermessen(width());
    reihen_abgleichen();
}

void Liste::showEvent(QShowEvent*) {
    an_rollbereich_binden();
    reihen_abgleichen();
}

}  // namespace oberflaeche

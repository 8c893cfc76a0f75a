/*
 * Compares each new description with what the widget already has, so that a rebuild touches Qt
 * only where something differs, and counts the changes in the shared Umgebung. It also keeps the
 * id table there up to date and derives Qt's size hints from fixed sizes, upper limits and the
 * content.
 */
#include "plattform/oberflaeche/lebend.hpp"

#include <cmath>

namespace oberflaeche {

namespace {

int runden(float v) { return static_cast<int>(std::lround(v)); }

// An infinite limit means none and must not reach lround, which has no usable result for it. 200
// with a limit of 120.4 gives 120.
int begrenzen(int v, float grenze) { return std::isinf(grenze) ? v : std::min(v, runden(grenze)); }

}  // namespace

Lebend::Lebend(Art art, Umgebung& umgebung, QWidget* eltern) : QWidget(eltern), art_(art), umgebung_(umgebung) {
    setMouseTracking(true);
}

Lebend::~Lebend() {
    // Another widget may have taken over the id meanwhile; its entry must stay.
    if (auto it = umgebung_.ids.find(id_); !id_.empty() && it != umgebung_.ids.end() && it->second == this)
        umgebung_.ids.erase(it);
}

void Lebend::uebernehmen(const Knoten& k) {
    if (!(k.masse == masse_)) {
        masse_ = k.masse;
        neu_vermessen();
    }
    if (k.id != id_) {
        if (auto it = umgebung_.ids.find(id_); !id_.empty() && it != umgebung_.ids.end() && it->second == this)
            umgebung_.ids.erase(it);
        id_ = k.id;
        geaendert();
    }
    if (!id_.empty()) umgebung_.ids[id_] = this;
    fassung_ = k.fassung;
    daten_uebernehmen(k);
}

void Lebend::thema_geaendert() { update(); }

Farbe Lebend::geerbte_textfarbe() const {
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (const auto* l = dynamic_cast<const Lebend*>(w))
            if (auto f = l->textfarbe()) return *f;
    return umgebung_.thema.palette.text;
}

QSize Lebend::sizeHint() const {
    QSize s = inhalt_groesse();
    if (masse_.breite.art == Laenge::Art::Fest) s.setWidth(runden(masse_.breite.wert));
    if (masse_.hoehe.art == Laenge::Art::Fest) s.setHeight(runden(masse_.hoehe.wert));
    else if (inhalt_hat_hfw()) s.setHeight(heightForWidth(begrenzen(s.width(), masse_.max_breite)));
    return {begrenzen(s.width(), masse_.max_breite), begrenzen(s.height(), masse_.max_hoehe)};
}

QSize Lebend::minimumSizeHint() const {
    return {masse_.breite.art == Laenge::Art::Fest ? runden(masse_.breite.wert) : 0,
            masse_.hoehe.art == Laenge::Art::Fest ? runden(masse_.hoehe.wert) : 0};
}

bool Lebend::hasHeightForWidth() const { return masse_.hoehe.art != Laenge::Art::Fest && inhalt_hat_hfw(); }

int Lebend::heightForWidth(int w) const {
    if (masse_.hoehe.art == Laenge::Art::Fest) return runden(masse_.hoehe.wert);
    return begrenzen(inhalt_hfw(w), masse_.max_hoehe);
}

void Lebend::neu_zeichnen() {
    geaendert();
    update();
}

void Lebend::neu_vermessen() {
    geaendert();
    updateGeometry();
}

}  // namespace oberflaeche

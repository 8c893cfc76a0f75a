#include "plattform/oberflaeche/stapel.hpp"

#include <QApplication>
#include <QTimer>

namespace oberflaeche {

namespace {

// The rectangles of the widgets inside w that catch the pointer, in w's coordinates.
void feste_flaechen(const Lebend* w, const QWidget* bezug, QRegion& region) {
    for (const auto* k : w->kinder()) {
        if (k->isHidden()) continue;
        if (!k->durchlaessig()) {
            const QRect r(k->mapTo(bezug, QPoint(0, 0)), k->size());
            region += r.marginsAdded(k->ueberstand().toMargins());
        } else {
            feste_flaechen(k, bezug, region);
        }
    }
}

}  // namespace

Stapel::Stapel(Umgebung& umgebung) : Kasten(Art::Stapel, umgebung) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* vorher, QWidget* jetzt) { fokus_gewechselt(vorher, jetzt); });
}

void Stapel::daten_uebernehmen(const Knoten& k) {
    Kasten::daten_uebernehmen(k);
    angeordnet();
}

void Stapel::kinder_setzen(std::vector<Lebend*> kinder) {
    Kasten::kinder_setzen(std::move(kinder));
    deckende_ebene_waehlen();
}

// The topmost layer above the first that takes the pointer everywhere: nothing beneath it can
// be reached, so nothing beneath it changes but through a rebuild.
void Stapel::deckende_ebene_waehlen() {
    const auto ebenen = kinder();
    Kasten* neu = nullptr;
    std::size_t platz = 0;
    for (std::size_t i = ebenen.size(); i-- > 1;)
        if (auto* k = dynamic_cast<Kasten*>(ebenen[i]); k && !k->durchlaessig()) {
            neu = k;
            platz = i;
            break;
        }
    if (neu == deckend_ && platz == deckend_ebene_) return;
    if (deckend_) deckend_->unterlage_setzen({});
    deckend_ = neu;
    deckend_ebene_ = platz;
    bild_ = QPixmap();
    bild_veraltet_ = true;
    if (neu) neu->unterlage_setzen([this](QPainter& p) { unterlage_zeichnen(p); });
}

void Stapel::ebene_geaendert(std::size_t ebene) {
    if (deckend_ && ebene < deckend_ebene_) bild_verwerfen();
}

void Stapel::thema_geaendert() {
    Kasten::thema_geaendert();
    bild_verwerfen();
}

void Stapel::resizeEvent(QResizeEvent* e) {
    Kasten::resizeEvent(e);
    bild_verwerfen();
}

void Stapel::bild_verwerfen() {
    if (!deckend_) return;
    bild_veraltet_ = true;
    deckend_->update();
}

// A widget beneath the covering layer that gains or loses the keyboard draws itself anew (its
// focus ring, its caret).
void Stapel::fokus_gewechselt(QWidget* vorher, QWidget* jetzt) {
    if (!deckend_) return;
    const auto ebenen = kinder();
    for (std::size_t i = 0; i < deckend_ebene_ && i < ebenen.size(); ++i)
        for (QWidget* w : {vorher, jetzt})
            if (w && (w == ebenen[i] || ebenen[i]->isAncestorOf(w))) return bild_verwerfen();
}

// Called in the covering layer's paint event, in its coordinates: the layers beneath it as they
// would paint themselves, on the window's ground. Their layout is done by then: Qt lays out
// before it paints.
void Stapel::unterlage_zeichnen(QPainter& p) {
    const qreal dichte = deckend_->devicePixelRatioF();
    const QSize groesse = deckend_->size() * dichte;
    if (bild_veraltet_ || bild_.size() != groesse || bild_.devicePixelRatio() != dichte) {
        bild_ = QPixmap(groesse);
        bild_.setDevicePixelRatio(dichte);
        bild_.fill(palette().color(QPalette::Window));
        const QRect flaeche = deckend_->geometry();
        const auto ebenen = kinder();
        for (std::size_t i = 0; i < deckend_ebene_ && i < ebenen.size(); ++i) {
            Lebend* ebene = ebenen[i];
            // The part of the layer under the covering one, in the layer's coordinates; render
            // puts its top left corner at the offset.
            const QRect teil = flaeche.translated(-ebene->pos()) & ebene->rect();
            if (ebene->isHidden() || teil.isEmpty()) continue;
            ebene->render(&bild_, teil.topLeft() + ebene->pos() - flaeche.topLeft(), QRegion(teil), QWidget::DrawChildren);
        }
        bild_veraltet_ = false;
    }
    p.drawPixmap(0, 0, bild_);
}

void Stapel::angeordnet() {
    if (maske_geplant_) return;
    maske_geplant_ = true;
    QTimer::singleShot(0, this, [this] { masken_erneuern(); });
}

// The upper layers of a stack catch the pointer only where they show something.
void Stapel::masken_erneuern() {
    maske_geplant_ = false;
    const auto ebenen = kinder();
    for (std::size_t i = 1; i < ebenen.size(); ++i) {
        auto* ebene = ebenen[i];
        QRegion region;
        if (!ebene->durchlaessig()) region = QRegion(ebene->rect().marginsAdded(ebene->ueberstand().toMargins()));
        else feste_flaechen(ebene, ebene, region);
        const bool leer = region.isEmpty();
        if (ebene->testAttribute(Qt::WA_TransparentForMouseEvents) != leer)
            ebene->setAttribute(Qt::WA_TransparentForMouseEvents, leer);
        if (leer) {
            if (!ebene->mask().isEmpty()) ebene->clearMask();
        } else if (ebene->mask() != region) {
            ebene->setMask(region);
        }
    }
}

}  // namespace oberflaeche

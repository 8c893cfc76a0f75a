/*
 * Shows a bitmap or an SVG centred in the widget at its own proportions. New data that differs
 * from the last makes laden drop every cached form and decode again, after which layout and
 * painting are requested. Measuring and painting both start from eigene_groesse, so they agree on
 * the proportions.
 */
#include "plattform/oberflaeche/bild.hpp"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace oberflaeche {

Bild::Bild(Art art, Umgebung& umgebung) : Lebend(art, umgebung) {}

// Defined here because the unique_ptr needs the complete QSvgRenderer, which the header only
// declares.
Bild::~Bild() = default;

void Bild::daten_uebernehmen(const Knoten& k) {
    if (const auto* b = std::get_if<BildDaten>(&k.daten)) {
        // gesetzt_ lets the first data through even if it equals the default-constructed member.
        if (gesetzt_ && *b == bild_) return;
        bild_ = *b;
    } else {
        const auto& s = std::get<SvgDaten>(k.daten);
        if (gesetzt_ && s == svg_) return;
        svg_ = s;
    }
    gesetzt_ = true;
    laden();
    neu_vermessen();
    neu_zeichnen();
}

void Bild::laden() {
    bild_inhalt_ = QImage();
    svg_inhalt_.reset();
    // This cache is checked by size and pixel ratio only, so an old drawing would otherwise
    // survive a change of source.
    svg_bild_ = QPixmap();
    if (art() == Art::Svg) {
        if (svg_.bytes)
            svg_inhalt_ = std::make_unique<QSvgRenderer>(
                QByteArray(reinterpret_cast<const char*>(svg_.bytes->data()), static_cast<qsizetype>(svg_.bytes->size())));
        return;
    }
    if (!bild_.vorhanden) return;
    if (const auto* b = std::get_if<Bytes>(&bild_.quelle); b && *b) {
        bild_inhalt_.loadFromData(reinterpret_cast<const uchar*>((*b)->data()), static_cast<int>((*b)->size()));
    } else if (const auto* p = std::get_if<std::filesystem::path>(&bild_.quelle)) {
        bild_inhalt_.load(QString::fromStdString(p->string()));
    } else if (const auto* r = std::get_if<Raster>(&bild_.quelle); r && r->pixel &&
               r->pixel->size() >= static_cast<std::size_t>(r->breite) * static_cast<std::size_t>(r->hoehe) * 4) {
        // A QImage over a foreign buffer does not own it, hence the copy. A raster of 10 by 5
        // needs at least 200 bytes to get here.
        bild_inhalt_ = QImage(r->pixel->data(), r->breite, r->hoehe, r->breite * 4, QImage::Format_RGBA8888).copy();
    }
}

QSizeF Bild::eigene_groesse() const {
    if (svg_inhalt_ && svg_inhalt_->isValid()) return svg_inhalt_->defaultSize();
    return bild_inhalt_.size();
}

QSize Bild::inhalt_groesse() const { return eigene_groesse().toSize(); }

int Bild::inhalt_hfw(int w) const {
    const QSizeF s = eigene_groesse();
    if (s.width() <= 0) return 0;
    // An image of 400 by 300 at width 200 gets the height 150.
    return static_cast<int>(std::lround(w * s.height() / s.width()));
}

void Bild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF s = eigene_groesse();
    // A source that failed to decode has an empty size and paints nothing.
    if (s.isEmpty()) return;
    QSizeF ziel = s.scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF r(QPointF((width() - ziel.width()) / 2, (height() - ziel.height()) / 2), ziel);
    if (svg_inhalt_) p.drawPixmap(r.topLeft(), svg_gezeichnet(r.size().toSize(), devicePixelRatioF()));
    else p.drawImage(r, bild_inhalt_);
}

const QPixmap& Bild::svg_gezeichnet(QSize groesse, qreal pixelverhaeltnis) {
    // At 100 by 50 and a ratio of 2 the pixmap has 200 by 100 pixels, while painting on it still
    // uses logical units.
    const QSize pixel = groesse * pixelverhaeltnis;
    if (svg_bild_.size() == pixel && svg_bild_.devicePixelRatio() == pixelverhaeltnis) return svg_bild_;
    svg_bild_ = QPixmap(pixel);
    svg_bild_.setDevicePixelRatio(pixelverhaeltnis);
    svg_bild_.fill(Qt::transparent);
    QPainter p(&svg_bild_);
    p.setRenderHint(QPainter::Antialiasing);
    svg_inhalt_->render(&p, QRectF(QPointF(0, 0), QSizeF(groesse)));
    return svg_bild_;
}

}  // namespace oberflaeche

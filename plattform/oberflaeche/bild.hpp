#pragma once
// Live images: encoded bytes, a file or a raster, and SVG from bytes. Given a width, the height
// follows the image's proportions.

#include <QImage>
#include <QPixmap>
#include <memory>

#include "plattform/oberflaeche/lebend.hpp"

class QSvgRenderer;

namespace oberflaeche {

class Bild : public Lebend {
public:
    Bild(Art art, Umgebung& umgebung);
    ~Bild() override;
    QSizeF eigene_groesse() const;

protected:
    QSize inhalt_groesse() const override;
    bool inhalt_hat_hfw() const override { return true; }
    int inhalt_hfw(int w) const override;
    void daten_uebernehmen(const Knoten& k) override;
    void paintEvent(QPaintEvent*) override;

private:
    BildDaten bild_;
    SvgDaten svg_;
    bool gesetzt_ = false;
    QImage bild_inhalt_;
    std::unique_ptr<QSvgRenderer> svg_inhalt_;
    // The SVG drawn once at the size it is shown at: a repaint only copies it.
    QPixmap svg_bild_;
    void laden();
    const QPixmap& svg_gezeichnet(QSize groesse, qreal pixelverhaeltnis);
};

}  // namespace oberflaeche

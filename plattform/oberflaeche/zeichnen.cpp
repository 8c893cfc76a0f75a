/*
 * Turns the layer's own colours, radii, borders, shadows and fonts into Qt painting. abgerundet
 * supplies the outline for both boxes and shadow rings, and kasten_zeichnen fills and strokes it
 * directly. schatten_zeichnen instead renders its rings into a pixmap sized by schatten_reichweite
 * and keeps that in Qt's global pixmap cache.
 */
#include "plattform/oberflaeche/zeichnen.hpp"

#include <QFontDatabase>
#include <QPixmap>
#include <QPixmapCache>
#include <fmt/format.h>
#include <algorithm>

namespace oberflaeche {

QColor qfarbe(Farbe f) { return QColor::fromRgbF(f.r, f.g, f.b, f.a); }

// Walks clockwise from the top edge, with the radii indexed top left, top right, bottom right,
// bottom left. Qt counts arc angles counter-clockwise from three o'clock, so each corner sweeps
// -90.
QPainterPath abgerundet(const QRectF& r, const Radius& radius) {
    // No radius may pass half the shorter side, or neighbouring arcs would overlap: a 100 by 20
    // box asked for radius 30 gets 10 and ends in half circles.
    const float grenze = static_cast<float>(std::min(r.width(), r.height()) / 2);
    auto e = [&](int i) { return static_cast<qreal>(std::clamp(radius.ecken[i], 0.0f, grenze)); };
    QPainterPath pfad;
    pfad.moveTo(r.left() + e(0), r.top());
    pfad.lineTo(r.right() - e(1), r.top());
    pfad.arcTo(QRectF(r.right() - 2 * e(1), r.top(), 2 * e(1), 2 * e(1)), 90, -90);
    pfad.lineTo(r.right(), r.bottom() - e(2));
    pfad.arcTo(QRectF(r.right() - 2 * e(2), r.bottom() - 2 * e(2), 2 * e(2), 2 * e(2)), 0, -90);
    pfad.lineTo(r.left() + e(3), r.bottom());
    pfad.arcTo(QRectF(r.left(), r.bottom() - 2 * e(3), 2 * e(3), 2 * e(3)), 270, -90);
    pfad.lineTo(r.left(), r.top() + e(0));
    pfad.arcTo(QRectF(r.left(), r.top(), 2 * e(0), 2 * e(0)), 180, -90);
    pfad.closeSubpath();
    return pfad;
}

void kasten_zeichnen(QPainter& p, const QRectF& r, const std::optional<Farbe>& hintergrund, const Rahmen& rahmen) {
    const bool mit_rand = rahmen.breite > 0 && rahmen.farbe.a > 0;
    if (!(hintergrund && hintergrund->a > 0) && !mit_rand) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (hintergrund && hintergrund->a > 0) p.fillPath(abgerundet(r, rahmen.radius), qfarbe(*hintergrund));
    if (mit_rand) {
        // A pen paints half its width on either side of the path, so the path moves inwards by
        // that half to keep the border inside the box. With width 2 and radius 8 the path is inset
        // by 1 and its radius becomes 7, which keeps the outer edge at 8.
        const qreal h = rahmen.breite / 2.0;
        Radius innen = rahmen.radius;
        for (auto& e : innen.ecken) e = std::max(0.0f, e - rahmen.breite / 2);
        p.setPen(QPen(qfarbe(rahmen.farbe), rahmen.breite));
        p.setBrush(Qt::NoBrush);
        p.drawPath(abgerundet(r.adjusted(h, h, -h, -h), innen));
    }
    p.restore();
}

// The offset shifts the blur's reach from one side to the other and no side goes below zero: blur
// 12 with a vertical offset of 4 gives 8 above, 16 below and 12 left and right.
QMarginsF schatten_reichweite(const Schatten& s) {
    if (s.farbe.a <= 0) return {};
    const qreal b = s.unschaerfe;
    return {std::max(0.0, b - s.versatz_x), std::max(0.0, b - s.versatz_y), std::max(0.0, b + s.versatz_x),
            std::max(0.0, b + s.versatz_y)};
}

namespace {

// A blur approximated by rings of falling opacity; enough for soft window shadows.
void ringe_zeichnen(QPainter& p, const QRectF& r, const Radius& radius, const Schatten& s) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF kern = r.translated(s.versatz_x, s.versatz_y);
    // One ring per 3 units of blur, between 3 and 12: blur 20 gives 6, and 36 or more gives 12.
    // Without blur a single ring of the box's own size remains.
    const int stufen = s.unschaerfe > 0 ? std::clamp(static_cast<int>(s.unschaerfe / 3), 3, 12) : 1;
    // Runs from the widest ring to the narrowest; they overlap, so opacity builds up towards the
    // middle. With 6 rings and alpha 0.5 the outermost gets about 0.03 and the innermost about
    // 0.16.
    for (int i = stufen; i >= 1; --i) {
        const qreal t = static_cast<qreal>(i) / stufen;
        const qreal weite = s.unschaerfe * t / 2;
        Radius rr = radius;
        for (auto& e : rr.ecken) e += static_cast<float>(weite);
        QColor c = qfarbe(s.farbe);
        c.setAlphaF(static_cast<float>(s.farbe.a * (1.0 - t * 0.85) / stufen * 2.2));
        p.setBrush(c);
        p.drawPath(abgerundet(kern.adjusted(-weite, -weite, weite, weite), rr));
    }
}

}  // namespace

// The rings are drawn once per size and look into a picture of their own, which every later
// paint only copies: each repaint of a region beneath a dialog asks for its shadow again.
void schatten_zeichnen(QPainter& p, const QRectF& r, const Radius& radius, const Schatten& s) {
    if (s.farbe.a <= 0) return;
    // Rounded out to whole pixels, with one more on each side as room for antialiased edges.
    const QRect aussen = r.marginsAdded(schatten_reichweite(s)).toAlignedRect().adjusted(-1, -1, 1, 1);
    const qreal dichte = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // Keeps the fraction of a pixel the box starts at. It is part of the key because it changes
    // the edges, whereas a move by whole pixels finds the same picture again.
    const QPointF lage = r.topLeft() - QPointF(aussen.topLeft());
    // Everything that affects the picture has to be in this key, or a shadow with another look
    // would be served from the cache.
    const QString schluessel = QString::fromStdString(
        fmt::format("schatten {} {} {} {} {} {} {} {} {} {} {} {} {} {} {}", lage.x(), lage.y(), r.width(), r.height(),
                    radius.ecken[0], radius.ecken[1], radius.ecken[2], radius.ecken[3], s.farbe.r, s.farbe.g,
                    s.farbe.b, s.farbe.a, s.versatz_x, s.versatz_y, s.unschaerfe) +
        fmt::format(" {}", dichte));
    QPixmap bild;
    if (!QPixmapCache::find(schluessel, &bild)) {
        // The pixmap is sized in device pixels, 120 by 80 at ratio 1.5 becoming 180 by 120;
        // setting the ratio before painting lets the rings use logical coordinates.
        bild = QPixmap((QSizeF(aussen.size()) * dichte).toSize());
        bild.setDevicePixelRatio(dichte);
        bild.fill(Qt::transparent);
        QPainter maler(&bild);
        ringe_zeichnen(maler, QRectF(lage, r.size()), radius, s);
        maler.end();
        QPixmapCache::insert(schluessel, bild);
    }
    p.drawPixmap(aussen.topLeft(), bild);
}

QFont qschrift(const Schrift& s, float groesse) {
    QFont f;
    switch (s.familie) {
    case Schrift::Familie::Standard: break;
    case Schrift::Familie::Benannt: {
        QStringList familien{QString::fromStdString(s.name)};
        for (const auto& w : s.weitere) familien.append(QString::fromStdString(w));
        f.setFamilies(familien);
        // A generic name at the chain's end is no family Qt finds by name: its style hint is.
        for (const auto& w : s.weitere) {
            if (w == "serif") f.setStyleHint(QFont::Serif);
            else if (w == "sans-serif") f.setStyleHint(QFont::SansSerif);
            else if (w == "monospace") f.setStyleHint(QFont::Monospace);
        }
        break;
    }
    case Schrift::Familie::Sans: f = QFontDatabase::systemFont(QFontDatabase::GeneralFont); f.setStyleHint(QFont::SansSerif); f.setFamilies({"sans-serif"}); break;
    case Schrift::Familie::Serif: f.setStyleHint(QFont::Serif); f.setFamilies({"serif"}); break;
    case Schrift::Familie::Mono: f = QFontDatabase::systemFont(QFontDatabase::FixedFont); break;
    }
    // Size, weight and slant come after the switch because some cases replace the whole font. Qt
    // needs a pixel size above zero: 13.5 rounds to 14, and 0 becomes 1.
    f.setPixelSize(std::max(1, static_cast<int>(groesse + 0.5f)));
    f.setWeight(static_cast<QFont::Weight>(s.gewicht));
    f.setItalic(s.kursiv);
    if (s.dehnung != 100) f.setStretch(s.dehnung);
    return f;
}

}  // namespace oberflaeche

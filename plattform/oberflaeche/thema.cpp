/*
 * Derives a theme from six colours. thema_anlegen first decides from the background's luminance
 * whether the theme is dark, then blends the background towards the text colour for the background
 * and secondary steps, and passes the other colours to stufen, which pairs each shade with black
 * or white text.
 */
#include "plattform/oberflaeche/thema.hpp"

#include <algorithm>

namespace oberflaeche {

float helligkeit(Farbe f) { return 0.2126f * f.r + 0.7152f * f.g + 0.0722f * f.b; }

namespace {

// Black or white, whichever stands out more on the shade.
Farbe lesbar_auf(Farbe f) { return helligkeit(f) > 0.5f ? schwarz : weiss; }

Paar paar(Farbe f) { return {f, lesbar_auf(f)}; }

Farbe aufhellen(Farbe f, float um) {
    return {std::min(f.r + um, 1.0f), std::min(f.g + um, 1.0f), std::min(f.b + um, 1.0f), f.a};
}

Farbe abdunkeln(Farbe f, float um) {
    return {std::max(f.r - um, 0.0f), std::max(f.g - um, 0.0f), std::max(f.b - um, 0.0f), f.a};
}

// Weak shades lean towards the background, strong ones away from it.
Stufen stufen(Farbe grund, Farbe hintergrund, bool dunkel) {
    return {paar(grund), paar(mischen(grund, hintergrund, 0.4f)),
            paar(dunkel ? aufhellen(grund, 0.1f) : abdunkeln(grund, 0.1f))};
}

}  // namespace

Thema thema_anlegen(std::string name, const Palette& p) {
    ErweitertePalette e;
    // The weights add up to 1, so a grey keeps its own value: 0.125 on all channels gives 0.125
    // and a dark theme, while exactly 0.5 counts as light.
    e.dunkel = helligkeit(p.hintergrund) < 0.5f;
    auto stufe = [&](float t) { return Paar{mischen(p.hintergrund, p.text, t), p.text}; };
    e.hintergrund = {Paar{p.hintergrund, p.text}, stufe(0.15f), stufe(0.4f), stufe(0.6f)};
    e.primaer = stufen(p.primaer, p.hintergrund, e.dunkel);
    e.sekundaer = {stufe(0.5f), stufe(0.25f), stufe(0.7f)};
    e.erfolg = stufen(p.erfolg, p.hintergrund, e.dunkel);
    e.warnung = stufen(p.warnung, p.hintergrund, e.dunkel);
    e.gefahr = stufen(p.gefahr, p.hintergrund, e.dunkel);
    return {std::move(name), p, e};
}

}  // namespace oberflaeche

/*
 * Derives the standard looks from the theme's graded colours: primary shades for accented parts,
 * background shades for surfaces and most borders, secondary shades for placeholders and the
 * slider's far track. The functions keep no state, so the same theme and status give the same
 * look. What a function doesn't set keeps the default from the record, such as a border width of
 * 0.
 */
#include "plattform/oberflaeche/optik.hpp"

namespace oberflaeche {

// Nothing set: no text or background colour, a transparent border of width 0 and pixel snapping
// on.
BehaelterOptik standard_behaelter(const Thema&) { return {}; }

KnopfOptik standard_knopf(const Thema& t, KnopfStatus s) {
    const auto& p = t.erweitert.primaer;
    KnopfOptik o;
    // Deaktiviert has no branch and falls through to the resting shade.
    o.hintergrund = s == KnopfStatus::Schwebend   ? p.stark.farbe
                    : s == KnopfStatus::Gedrueckt ? p.schwach.farbe
                                                  : p.basis.farbe;
    // The text colour belongs to the base shade and stays the same when the background turns
    // stronger or weaker.
    o.text = p.basis.text;
    o.rahmen.radius = 2;
    return o;
}

KnopfOptik standard_textknopf(const Thema& t, KnopfStatus s) {
    KnopfOptik o;
    o.text = s == KnopfStatus::Schwebend || s == KnopfStatus::Gedrueckt ? t.erweitert.primaer.stark.farbe
                                                                        : t.palette.text;
    return o;
}

AuswahlOptik standard_auswahl(const Thema& t, AuswahlStatus s) {
    const auto& h = t.erweitert.hintergrund;
    AuswahlOptik o;
    o.text = t.palette.text;
    o.platzhalter = t.erweitert.sekundaer.basis.farbe;
    o.pfeil = t.palette.text;
    o.hintergrund = h.basis.farbe;
    // Hovered and open share the accent border; only the resting one is neutral.
    o.rahmen = {s == AuswahlStatus::Ruhend ? h.stark.farbe : t.erweitert.primaer.stark.farbe, 1, 2};
    return o;
}

AuswahlListeOptik standard_auswahl_liste(const Thema& t) {
    const auto& h = t.erweitert.hintergrund;
    // In member order: background, border with square corners, text, chosen text, then chosen
    // background and a default shadow.
    return {h.basis.farbe, {h.stark.farbe, 1, 0}, t.palette.text, t.erweitert.primaer.basis.text,
            t.erweitert.primaer.basis.farbe, {}};
}

ReglerOptik standard_regler(const Thema& t, ReglerStatus s) {
    const auto& p = t.erweitert.primaer;
    ReglerOptik o;
    o.schiene_vor = p.basis.farbe;
    o.schiene_nach = t.erweitert.sekundaer.basis.farbe;
    o.schiene_rahmen.radius = 2;
    // Hovering and dragging look alike. The track width isn't set here and stays at 4.
    o.griff = {7, s == ReglerStatus::Ruhend ? p.basis.farbe : p.stark.farbe, 0, transparent};
    return o;
}

EditorOptik standard_textfeld(const Thema& t, EditorStatus s) {
    const auto& h = t.erweitert.hintergrund;
    EditorOptik o;
    o.hintergrund = h.basis.farbe;
    o.rahmen = {h.stark.farbe, 1, 2};
    o.platzhalter = t.erweitert.sekundaer.basis.farbe;
    o.wert = h.basis.text;
    o.auswahl = t.erweitert.primaer.schwach.farbe;
    switch (s) {
    case EditorStatus::Ruhend: break;
    case EditorStatus::Schwebend: o.rahmen.farbe = h.basis.text; break;
    case EditorStatus::Fokussiert: o.rahmen.farbe = t.erweitert.primaer.stark.farbe; break;
    case EditorStatus::Deaktiviert:
        o.hintergrund = h.schwach.farbe;
        // The order matters: the value takes the placeholder colour before the placeholder gets
        // its new one. Swapped, both would end up in the same shade.
        o.wert = o.platzhalter;
        o.platzhalter = h.staerkste.farbe;
        break;
    }
    return o;
}

FortschrittOptik standard_fortschritt(const Thema& t) {
    // The border has no width, but its record still carries the corner radius of 2.
    return {t.erweitert.hintergrund.stark.farbe, t.erweitert.primaer.basis.farbe, {transparent, 0, 2}};
}

KastenOptik standard_kontrollkasten(const Thema& t, KastenStatus s, bool angekreuzt) {
    const auto& p = t.erweitert.primaer;
    const auto& h = t.erweitert.hintergrund;
    KastenOptik o;
    const bool schwebt = s == KastenStatus::Schwebend;
    o.hintergrund = angekreuzt ? (schwebt ? p.stark.farbe : p.basis.farbe) : (schwebt ? h.schwach.farbe : h.basis.farbe);
    o.haken = p.basis.text;
    o.rahmen = {angekreuzt ? p.basis.farbe : h.stark.farbe, 1, 2};
    // Comes last so that it overrides the ticked and unticked backgrounds alike; the border still
    // tells the two apart.
    if (s == KastenStatus::Deaktiviert) o.hintergrund = h.schwach.farbe;
    return o;
}

UmschalterOptik standard_umschalter(const Thema& t, KastenStatus s, bool an) {
    const auto& p = t.erweitert.primaer;
    const auto& h = t.erweitert.hintergrund;
    UmschalterOptik o;
    o.hintergrund = an ? p.basis.farbe : h.stark.farbe;
    o.hintergrund_rand = transparent;
    o.vordergrund = an ? p.basis.text : h.basis.farbe;
    // The weight is 0.15 when off and 0 when on. A disabled toggle takes the resting colours.
    if (s == KastenStatus::Schwebend) o.vordergrund = mischen(o.vordergrund, t.palette.text, an ? 0.0f : 0.15f);
    o.vordergrund_rand = transparent;
    return o;
}

RollbalkenOptik standard_rollbalken(const Thema& t, RollStatus s) {
    const auto& h = t.erweitert.hintergrund;
    RollbalkenOptik o;
    o.hintergrund = transparent;
    o.rahmen.radius = 2;
    // Hovering and dragging share the strongest shade.
    o.schieber = s == RollStatus::Ruhend ? h.stark.farbe : h.staerkste.farbe;
    o.schieber_rahmen.radius = 2;
    return o;
}

}  // namespace oberflaeche

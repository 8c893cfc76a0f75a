/*
 * Computes the look of containers, buttons, selection lists, sliders and editors from the design
 * in force. Nearly every function ignores the Thema it receives and takes its colours from
 * aktuelle_farben and its corner radii from je_familie, because the Thema is built from only six
 * of the design's colours. Looks with extra parameters come in pairs: one overload computes the
 * look, the other wraps it in a function for the toolkit that captures the parameters by value.
 * Such a function still reads the design on each call, so it follows a change of family or
 * brightness.
 */
#include "app/design/optik.hpp"

#include <algorithm>

namespace app {

namespace {

using oberflaeche::mit_alpha;
using oberflaeche::Rahmen;
using oberflaeche::Schatten;
using oberflaeche::transparent;

// Goes through familie_von, so the switches below meet only the three named families.
Designfamilie familie() { return familie_von(darstellung().familie); }

// A value per family: Zandorel, Breeze, Fluent.
float je_familie(float z, float b, float f) {
    switch (familie()) {
    case Designfamilie::Breeze: return b;
    case Designfamilie::Fluent: return f;
    case Designfamilie::Zandorel: break;
    }
    return z;
}

Rahmen kein_rand(float radius) { return {transparent, 0, radius}; }

// The small builders behaelter and knopf keep the field order in one place. A std::nullopt for
// text or background leaves that property unset, which differs from passing transparent.
BehaelterOptik behaelter(std::optional<Farbe> text, std::optional<Farbe> hintergrund, Rahmen rahmen,
                         Schatten schatten = {}) {
    BehaelterOptik o;
    o.text = text;
    o.hintergrund = hintergrund;
    o.rahmen = rahmen;
    o.schatten = schatten;
    return o;
}

KnopfOptik knopf(std::optional<Farbe> hintergrund, Farbe text, Rahmen rahmen, Schatten schatten = {}) {
    KnopfOptik o;
    o.hintergrund = hintergrund;
    o.text = text;
    o.rahmen = rahmen;
    o.schatten = schatten;
    return o;
}

bool schwebt(KnopfStatus s) { return s == KnopfStatus::Schwebend; }
// Hover and pressed together, for looks that treat both alike; schwebt tests hover alone.
bool aktiv(KnopfStatus s) { return s == KnopfStatus::Schwebend || s == KnopfStatus::Gedrueckt; }

// Adds 0.06 to each channel and caps it at 1, so a channel already at the top stays there and a
// bright colour can shift slightly in hue. The result is fully opaque whatever the alpha of c; the
// same holds for the two functions below.
Farbe angehoben(Farbe c) { return {std::min(c.r + 0.06f, 1.0f), std::min(c.g + 0.06f, 1.0f), std::min(c.b + 0.06f, 1.0f), 1}; }
Farbe abgedunkelt(Farbe c) { return {c.r * 0.82f, c.g * 0.82f, c.b * 0.82f, 1}; }
// t is the share of akzent: 0.30 gives 30 percent akzent and 70 percent knopf, 0 gives knopf
// alone. With t between 0 and 1 no channel can leave the range of its inputs, so no cap is needed.
Farbe gemischt(Farbe knopf, Farbe akzent, float t) {
    return {akzent.r * t + knopf.r * (1 - t), akzent.g * t + knopf.g * (1 - t), akzent.b * t + knopf.b * (1 - t), 1};
}

}  // namespace

// Maps a radius designed for Zandorel onto the steps of the other families. Small radii stay as
// they are; 6 becomes 4 in Breeze and in Fluent, 10 becomes 5 in Breeze and 8 in Fluent.
float radius_fuer_familie(float r) {
    switch (familie()) {
    case Designfamilie::Breeze: return r <= 3 ? r : r <= 8 ? 4 : 5;
    case Designfamilie::Fluent: return r <= 4 ? r : r <= 8 ? 4 : 8;
    case Designfamilie::Zandorel: break;
    }
    return r;
}

BehaelterOptik optik_flaeche(const Thema&) {
    const auto& f = aktuelle_farben();
    return behaelter(f.text, f.flaeche, kein_rand(0));
}

BehaelterOptik optik_leiste(const Thema&) {
    const auto& f = aktuelle_farben();
    return behaelter(f.text, f.leiste, kein_rand(0));
}

BehaelterOptik optik_hintergrund(const Thema&) {
    const auto& f = aktuelle_farben();
    return behaelter(f.text, f.hintergrund, kein_rand(0));
}

BehaelterOptik optik_dialog(const Thema&) {
    const auto& f = aktuelle_farben();
    return behaelter(f.text, f.flaeche, {mit_alpha(f.rand, 0.55f), 1, je_familie(14, 5, 8)},
                     {mit_alpha(oberflaeche::schwarz, 0.55f), 0, 12, 40});
}

BehaelterOptik optik_dialog_fuss(const Thema&) {
    const auto& f = aktuelle_farben();
    // Must be the same three radii as in optik_dialog, or the rounded corners of the foot no
    // longer follow those of the dialog around it. The other two corners stay square.
    const float r = je_familie(14, 5, 8);
    return behaelter(std::nullopt, f.leiste, {transparent, 0, oberflaeche::Radius(0, 0, r, r)});
}

BehaelterOptik optik_karte(const Thema&) {
    const auto& f = aktuelle_farben();
    return behaelter(f.text, f.karte, {mit_alpha(f.rand, 0.55f), 1, je_familie(10, 5, 8)});
}

BehaelterOptik optik_menue(const Thema&) {
    const auto& f = aktuelle_farben();
    return behaelter(f.text, f.flaeche, {f.rand, 1, je_familie(12, 5, 8)},
                     {mit_alpha(oberflaeche::schwarz, 0.60f), 0, 8, 32});
}

BehaelterOptik optik_hinweis(const Thema&) {
    const auto& f = aktuelle_farben();
    return behaelter(f.text, f.hinweis_flaeche, {f.rand, 1, je_familie(6, 4, 4)});
}

BehaelterOptik optik_eingelassen(const Thema&) {
    const auto& f = aktuelle_farben();
    return behaelter(f.text, f.eingelassen, {f.rand, 1, je_familie(6, 4, 4)});
}

BehaelterOptik optik_gruppe(const Thema&) {
    const auto& f = aktuelle_farben();
    return behaelter(std::nullopt, f.eingelassen, {mit_alpha(f.rand, 0.55f), 1, je_familie(8, 4, 4)});
}

// Black in light designs too, since it darkens what lies beneath it.
BehaelterOptik optik_abdunkeln(const Thema&) {
    return behaelter(std::nullopt, mit_alpha(oberflaeche::schwarz, 0.55f), kein_rand(0));
}

BehaelterOptik optik_trennlinie(const Thema&) {
    return behaelter(std::nullopt, mit_alpha(aktuelle_farben().rand, 0.55f), kein_rand(0));
}

// White and with radius 6 in every design, dark ones included.
BehaelterOptik optik_weisse_karte(const Thema&) { return behaelter(std::nullopt, oberflaeche::weiss, kein_rand(6)); }

// One colour serves twice: at full strength for the text and at 16 percent for the ground.
BehaelterOptik optik_plakette(const Thema&, Farbe c) {
    return behaelter(c, mit_alpha(c, 0.16f), kein_rand(je_familie(9, 5, 8)));
}
// Captures the colour by value, so the returned function may outlive the caller's variable. A
// colour taken from the palette stays the one from the time of this call, while the radius follows
// the family.
oberflaeche::BehaelterOptikFn optik_plakette(Farbe c) {
    return [c](const Thema& t) { return optik_plakette(t, c); };
}

// An invalid entry shows only in the border, which turns to gefahr. The radius is used as given,
// whereas optik_rahmenfeld adapts it to the family.
BehaelterOptik optik_farbfeld(const Thema&, Farbe c, bool gueltig, float radius) {
    const auto& f = aktuelle_farben();
    return behaelter(std::nullopt, c, {gueltig ? f.rand : f.gefahr, 1, radius});
}
oberflaeche::BehaelterOptikFn optik_farbfeld(Farbe c, bool gueltig, float radius) {
    return [=](const Thema& t) { return optik_farbfeld(t, c, gueltig, radius); };
}

BehaelterOptik optik_rahmenfeld(const Thema&, Farbe c, float radius) {
    return behaelter(std::nullopt, c, {mit_alpha(aktuelle_farben().rand, 0.55f), 1, radius_fuer_familie(radius)});
}
oberflaeche::BehaelterOptikFn optik_rahmenfeld(Farbe c, float radius) {
    return [=](const Thema& t) { return optik_rahmenfeld(t, c, radius); };
}

BehaelterOptik optik_textmarker(const Thema&, int art) {
    // The clamp keeps the index within 0 to 4: -1 uses entry 0 and 9 uses entry 4. Adding a marker
    // colour means raising the upper limit as well, or the new entry is never reached.
    const Farbe c = textmarker_farben[static_cast<std::size_t>(std::clamp(art, 0, 4))];
    return behaelter(std::nullopt, mit_alpha(c, darstellung().hell ? 0.55f : 0.40f), kein_rand(3));
}
oberflaeche::BehaelterOptikFn optik_textmarker(int art) {
    return [art](const Thema& t) { return optik_textmarker(t, art); };
}

BehaelterOptik optik_farbflaeche(const Thema&, Farbe c, float alpha, float radius) {
    return behaelter(std::nullopt, mit_alpha(c, alpha), kein_rand(radius));
}
oberflaeche::BehaelterOptikFn optik_farbflaeche(Farbe c, float alpha, float radius) {
    return [=](const Thema& t) { return optik_farbflaeche(t, c, alpha, radius); };
}

KnopfOptik optik_knopf_primaer(const Thema&, KnopfStatus s) {
    const auto& f = aktuelle_farben();
    // Breeze tints the ordinary button colour instead of filling with primaer: 30 percent akzent
    // at rest, 42 on hover, 55 when pressed. The ground stays near knopf, so the label uses text
    // and not auf_primaer.
    if (familie() == Designfamilie::Breeze) {
        const float t = s == KnopfStatus::Schwebend ? 0.42f : s == KnopfStatus::Gedrueckt ? 0.55f : 0.30f;
        return knopf(gemischt(f.knopf, f.akzent, t), f.text, {f.akzent, 1, 4});
    }
    const Farbe grund = s == KnopfStatus::Schwebend   ? angehoben(f.primaer)
                        : s == KnopfStatus::Gedrueckt ? abgedunkelt(f.primaer)
                                                      : f.primaer;
    return knopf(grund, f.auf_primaer, kein_rand(familie() == Designfamilie::Fluent ? 4 : 6));
}

// Breeze signals hover by the border alone and keeps the ground, while the other two change the
// ground. When pressed, Breeze takes akzent_flaeche, the others gedrueckt, and Fluent also dims
// the label.
KnopfOptik optik_knopf(const Thema&, KnopfStatus s) {
    const auto& f = aktuelle_farben();
    const bool breeze = familie() == Designfamilie::Breeze;
    Farbe grund = f.knopf;
    if (s == KnopfStatus::Schwebend && !breeze) grund = f.schwebend;
    if (s == KnopfStatus::Gedrueckt) grund = breeze ? f.akzent_flaeche : f.gedrueckt;
    const Farbe text = familie() == Designfamilie::Fluent && s == KnopfStatus::Gedrueckt ? f.text_leise : f.text;
    return knopf(grund, text, {breeze && aktiv(s) ? f.akzent : f.rand, 1, je_familie(6, 4, 4)});
}

// At rest only label and border carry the danger colour. On hover and press it fills the ground,
// so the label must switch to auf_primaer to remain readable.
KnopfOptik optik_gefahr(const Thema&, KnopfStatus s) {
    const auto& f = aktuelle_farben();
    return knopf(aktiv(s) ? mit_alpha(f.gefahr, 0.85f) : f.knopf, aktiv(s) ? f.auf_primaer : f.gefahr,
                 {mit_alpha(f.gefahr, 0.60f), 1, je_familie(6, 4, 4)});
}

KnopfOptik optik_verweis(const Thema&, KnopfStatus s) {
    const auto& f = aktuelle_farben();
    return knopf(aktiv(s) ? f.akzent_flaeche : transparent, f.akzent, kein_rand(4));
}

KnopfOptik optik_suchknopf(const Thema&, KnopfStatus s) {
    const auto& f = aktuelle_farben();
    return knopf(f.hintergrund, f.text_leise, {aktiv(s) ? f.akzent : f.rand, 1, je_familie(8, 4, 4)});
}

KnopfOptik optik_kasten(const Thema&, KnopfStatus s) {
    const auto& f = aktuelle_farben();
    const Farbe grund = s == KnopfStatus::Schwebend ? f.karte_hervor : s == KnopfStatus::Gedrueckt ? f.gedrueckt : f.karte;
    return knopf(grund, f.text, {f.rand, 1, je_familie(8, 4, 4)});
}

// These colours are fixed and ignore the palette, so the button looks alike in dark and light; the
// family changes only the radius.
KnopfOptik optik_unterstuetzen(const Thema&, KnopfStatus s) {
    using oberflaeche::farbe_hex;
    const Farbe grund = s == KnopfStatus::Schwebend   ? farbe_hex(0xffe84d)
                        : s == KnopfStatus::Gedrueckt ? farbe_hex(0xe6c600)
                                                      : farbe_hex(0xffdd00);
    return knopf(grund, oberflaeche::schwarz, {oberflaeche::schwarz, 2, je_familie(8, 4, 4)});
}

// The current tab keeps its ground on hover, because aktuell is tested first. A pressed tab that
// is not current looks as it does at rest, since schwebt covers hover alone.
KnopfOptik optik_reiter(const Thema&, KnopfStatus s, bool aktuell) {
    const auto& f = aktuelle_farben();
    const Farbe grund = aktuell ? f.karte_hervor : schwebt(s) ? f.schwebend : transparent;
    const Schatten schatten = aktuell ? Schatten{mit_alpha(oberflaeche::schwarz, 0.25f), 0, 1, 2} : Schatten{};
    return knopf(grund, aktuell ? f.text : f.text_leise, kein_rand(je_familie(6, 4, 4)), schatten);
}
oberflaeche::KnopfOptikFn optik_reiter(bool aktuell) {
    return [aktuell](const Thema& t, KnopfStatus s) { return optik_reiter(t, s, aktuell); };
}

// The border is 1 wide in either case and only its colour changes, from transparent to akzent.
KnopfOptik optik_menuetitel(const Thema&, KnopfStatus s, bool gewaehlt) {
    const auto& f = aktuelle_farben();
    const Farbe grund = gewaehlt ? f.hinweis_flaeche : schwebt(s) ? f.schwebend : transparent;
    return knopf(grund, gewaehlt ? f.text : f.text_leise, {gewaehlt ? f.akzent : transparent, 1, je_familie(6, 4, 4)});
}
oberflaeche::KnopfOptikFn optik_menuetitel(bool gewaehlt) {
    return [gewaehlt](const Thema& t, KnopfStatus s) { return optik_menuetitel(t, s, gewaehlt); };
}

// Unlike tabs and menu titles, hover wins over the mark for the ground, so a marked button still
// reacts to the pointer; its label stays in akzent and keeps the mark visible.
KnopfOptik optik_kleiner_knopf(const Thema&, KnopfStatus s, bool markiert) {
    const auto& f = aktuelle_farben();
    const Farbe grund = schwebt(s) ? f.schwebend : markiert ? f.akzent_flaeche : transparent;
    return knopf(grund, markiert ? f.akzent : f.text_leise, kein_rand(je_familie(6, 4, 4)));
}
oberflaeche::KnopfOptikFn optik_kleiner_knopf(bool markiert) {
    return [markiert](const Thema& t, KnopfStatus s) { return optik_kleiner_knopf(t, s, markiert); };
}

// The order of the tests is the precedence: the mark hides hover, and the border appears only for
// one of these two.
KnopfOptik optik_umrandet(const Thema&, KnopfStatus s, bool markiert) {
    const auto& f = aktuelle_farben();
    const float r = je_familie(6, 4, 4);
    if (markiert) return knopf(f.akzent_flaeche, f.text, {f.akzent, 1, r});
    if (schwebt(s)) return knopf(f.schwebend, f.text, {f.rand, 1, r});
    return knopf(transparent, f.text, kein_rand(r));
}
oberflaeche::KnopfOptikFn optik_umrandet(bool markiert) {
    return [markiert](const Thema& t, KnopfStatus s) { return optik_umrandet(t, s, markiert); };
}

KnopfOptik optik_kartenzeile(const Thema&, KnopfStatus s, bool markiert) {
    const auto& f = aktuelle_farben();
    const Farbe grund = markiert ? f.hinweis_flaeche : schwebt(s) ? f.karte : transparent;
    return knopf(grund, f.text, markiert ? Rahmen{f.akzent, 1, je_familie(6, 4, 4)} : kein_rand(je_familie(6, 4, 4)));
}
oberflaeche::KnopfOptikFn optik_kartenzeile(bool markiert) {
    return [markiert](const Thema& t, KnopfStatus s) { return optik_kartenzeile(t, s, markiert); };
}

KnopfOptik optik_menueeintrag(const Thema&, KnopfStatus s, bool ausgewaehlt) {
    const auto& f = aktuelle_farben();
    const Designfamilie fam = familie();
    const float r = fam == Designfamilie::Zandorel ? 7 : 4;
    // Selection is settled before the button status, so a selected entry does not change when
    // pressed, and only Fluent gives it a different ground on hover. Breeze marks it with a border
    // as well.
    if (ausgewaehlt) {
        switch (fam) {
        case Designfamilie::Breeze: return knopf(f.akzent_flaeche, f.text, {f.akzent, 1, r});
        case Designfamilie::Fluent: return knopf(schwebt(s) ? f.karte_hervor : f.hinweis_flaeche, f.text, kein_rand(r));
        case Designfamilie::Zandorel: break;
        }
        return knopf(f.akzent_flaeche, f.text, kein_rand(r));
    }
    if (s == KnopfStatus::Gedrueckt) return knopf(f.gedrueckt, f.text, kein_rand(r));
    // After this line only hover is left, so the two returns below need no further test.
    if (!schwebt(s)) return knopf(transparent, f.text, kein_rand(r));
    if (fam == Designfamilie::Breeze) return knopf(mit_alpha(f.akzent, 0.12f), f.text, {mit_alpha(f.akzent, 0.50f), 1, r});
    return knopf(f.schwebend, f.text, kein_rand(r));
}
oberflaeche::KnopfOptikFn optik_menueeintrag(bool ausgewaehlt) {
    return [ausgewaehlt](const Thema& t, KnopfStatus s) { return optik_menueeintrag(t, s, ausgewaehlt); };
}

// Every status other than Ruhend, an opened list for instance, gets the akzent border.
AuswahlOptik optik_auswahl(const Thema&, AuswahlStatus s) {
    const auto& f = aktuelle_farben();
    return {f.text, f.text_leise, f.text_leise, f.karte,
            {s == AuswahlStatus::Ruhend ? f.rand : f.akzent, 1, je_familie(6, 4, 4)}};
}

// At rest both ground and border are transparent, so only the text shows; every other status
// brings in a filled ground and a faint border.
AuswahlOptik optik_auswahl_flach(const Thema&, AuswahlStatus s) {
    const auto& f = aktuelle_farben();
    const bool ruhend = s == AuswahlStatus::Ruhend;
    return {f.text, f.text_leise, f.text_leise, ruhend ? transparent : f.schwebend,
            {ruhend ? transparent : mit_alpha(f.rand, 0.55f), 1, je_familie(6, 4, 4)}};
}

AuswahlListeOptik optik_auswahl_liste(const Thema&) {
    const auto& f = aktuelle_farben();
    // auf_primaer and primaer belong together as label and ground; replacing only one can cost the
    // contrast, above all in dark Fluent.
    return {f.flaeche, {f.rand, 1, je_familie(6, 4, 4)}, f.text, f.auf_primaer, f.primaer, {}};
}

ReglerOptik optik_regler(const Thema&, ReglerStatus s) {
    const auto& f = aktuelle_farben();
    // This local hides the function aktiv above, which takes a KnopfStatus and could not be used
    // for a slider anyway.
    const bool aktiv = s != ReglerStatus::Ruhend;
    ReglerOptik o;
    o.schiene_breite = 4;
    // Half the rail's width of 4, which makes its ends fully round; change both together.
    o.schiene_rahmen = kein_rand(2);
    o.schiene_nach = f.rand;
    switch (familie()) {
    case Designfamilie::Zandorel:
        o.schiene_vor = f.akzent;
        o.griff = {8, aktiv ? f.akzent : f.primaer, 0, transparent};
        break;
    case Designfamilie::Breeze:
        o.schiene_vor = f.primaer;
        o.griff = {9, f.knopf, 1, aktiv ? f.akzent : f.rand};
        break;
    case Designfamilie::Fluent:
        o.schiene_vor = f.primaer;
        // The border narrows from 5 to 4 as soon as the slider is not at rest, so more of the
        // primaer fill shows. Its colour depends on brightness because the palette has no slot for
        // it.
        o.griff = {10, f.primaer, aktiv ? 4.0f : 5.0f,
                   darstellung().hell ? oberflaeche::weiss : oberflaeche::farbe_hex(0x454545)};
        break;
    }
    return o;
}

// The status is ignored, so focus and hover do not alter the editor. Ground and border are
// invisible, which lets the surface below show through.
EditorOptik optik_editor(const Thema&, EditorStatus) {
    const auto& f = aktuelle_farben();
    EditorOptik o;
    o.hintergrund = transparent;
    o.rahmen = kein_rand(0);
    o.platzhalter = f.text_leise;
    o.wert = f.text;
    o.auswahl = mit_alpha(f.primaer, 0.45f);
    return o;
}

// This and optik_fortschritt are the two looks that use the Thema: they pass it on to the
// toolkit's standard look instead of reading the palette here.
EditorOptik optik_textfeld(const Thema& t, EditorStatus s) { return oberflaeche::standard_textfeld(t, s); }

FortschrittOptik optik_fortschritt(const Thema& t) { return oberflaeche::standard_fortschritt(t); }

}  // namespace app

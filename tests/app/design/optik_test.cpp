// The widget looks per family and status.

#include <gtest/gtest.h>

#include "app/design/optik.hpp"

using namespace app;
using oberflaeche::farbe_hex;
using oberflaeche::mit_alpha;
using oberflaeche::transparent;

namespace {

// Each test picks a design with familie() before it asks for a look. The looks are then compared
// with the colour set of that same design, so most expectations name a role such as akzent rather
// than a fixed colour.
class Optik : public ::testing::Test {
protected:
    // The design must be applied before the theme is fetched: thema is a copy and would otherwise
    // still hold the previous family's colours. Applying a design elsewhere leaves this copy
    // stale.
    void familie(const char* stil, bool hell = false) {
        Designwahl w;
        w.stil = stil;
        w.hell = hell;
        design_anwenden(w);
        thema = aktuelles_thema();
    }
    // Asks for the current set at each call, so it follows familie(). Colours needed across a
    // change of family have to be copied first.
    const Designfarben& f() const { return aktuelle_farben(); }
    oberflaeche::Thema thema;
};

}  // namespace

TEST_F(Optik, PrimaerknopfJeFamilie) {
    familie("zandorel");
    auto z = optik_knopf_primaer(thema, KnopfStatus::Ruhend);
    EXPECT_EQ(z.hintergrund, f().primaer);
    EXPECT_EQ(z.text, f().auf_primaer);
    EXPECT_EQ(z.rahmen.breite, 0);
    EXPECT_EQ(z.rahmen.radius, oberflaeche::Radius(6));
    EXPECT_TRUE(z.pixel_einrasten);
    const Farbe p = f().primaer;
    // Hovering adds 0.06 to the channel and caps it at 1, so 0.50 becomes 0.56 and 0.97 becomes 1.
    auto schwebend = *optik_knopf_primaer(thema, KnopfStatus::Schwebend).hintergrund;
    EXPECT_FLOAT_EQ(schwebend.r, std::min(p.r + 0.06f, 1.0f));
    auto gedrueckt = *optik_knopf_primaer(thema, KnopfStatus::Gedrueckt).hintergrund;
    // Pressing darkens by a factor instead of a fixed step: 0.50 becomes 0.41, and the value
    // cannot fall below zero.
    EXPECT_FLOAT_EQ(gedrueckt.b, p.b * 0.82f);
    // Compares the whole look, so a disabled button may not differ from a resting one in text,
    // border or radius either.
    EXPECT_EQ(optik_knopf_primaer(thema, KnopfStatus::Deaktiviert), z);

    familie("breeze");
    auto b = optik_knopf_primaer(thema, KnopfStatus::Ruhend);
    const Farbe k = f().knopf, a = f().akzent;
    // Breeze does not fill the button with the primary colour but mixes the accent into the
    // ordinary button colour, 30 percent at rest and 55 percent when pressed. For an accent
    // channel of 1.0 over a button channel of 0.5 that is 0.65 and 0.775.
    EXPECT_FLOAT_EQ(b.hintergrund->g, a.g * 0.30f + k.g * 0.70f);
    EXPECT_EQ(b.text, f().text);
    EXPECT_EQ(b.rahmen.farbe, a);
    EXPECT_EQ(b.rahmen.breite, 1);
    EXPECT_EQ(b.rahmen.radius, oberflaeche::Radius(4));
    EXPECT_EQ(optik_knopf_primaer(thema, KnopfStatus::Deaktiviert), b);
    EXPECT_FLOAT_EQ(optik_knopf_primaer(thema, KnopfStatus::Gedrueckt).hintergrund->r, a.r * 0.55f + k.r * 0.45f);

    familie("fluent");
    EXPECT_EQ(optik_knopf_primaer(thema, KnopfStatus::Ruhend).rahmen.radius, oberflaeche::Radius(4));
}

TEST_F(Optik, NeutralerUndGefahrknopf) {
    familie("breeze");
    // Breeze shows hovering on the border alone and keeps the fill; the fill changes only on the
    // press.
    EXPECT_EQ(optik_knopf(thema, KnopfStatus::Schwebend).hintergrund, f().knopf);
    EXPECT_EQ(optik_knopf(thema, KnopfStatus::Schwebend).rahmen.farbe, f().akzent);
    EXPECT_EQ(optik_knopf(thema, KnopfStatus::Gedrueckt).hintergrund, f().akzent_flaeche);
    familie("fluent");
    // Fluent does the reverse of Breeze: hovering changes the fill, and a press dims the text
    // while the border keeps its ordinary colour.
    EXPECT_EQ(optik_knopf(thema, KnopfStatus::Schwebend).hintergrund, f().schwebend);
    EXPECT_EQ(optik_knopf(thema, KnopfStatus::Gedrueckt).text, f().text_leise);
    EXPECT_EQ(optik_knopf(thema, KnopfStatus::Gedrueckt).rahmen.farbe, f().rand);
    familie("zandorel");
    auto g = optik_gefahr(thema, KnopfStatus::Schwebend);
    // The danger button is filled only while in use: on hover the danger colour becomes the
    // background and the text switches to auf_primaer to stay readable on it. At rest the danger
    // colour is in the text and, fainter, in the border.
    EXPECT_EQ(g.hintergrund, mit_alpha(f().gefahr, 0.85f));
    EXPECT_EQ(g.text, f().auf_primaer);
    EXPECT_EQ(optik_gefahr(thema, KnopfStatus::Ruhend).text, f().gefahr);
    EXPECT_EQ(optik_gefahr(thema, KnopfStatus::Ruhend).rahmen.farbe, mit_alpha(f().gefahr, 0.6f));
    // This button has a fixed colour of its own here, not one from the design's set.
    EXPECT_EQ(optik_unterstuetzen(thema, KnopfStatus::Gedrueckt).hintergrund, farbe_hex(0xe6c600));
    EXPECT_EQ(optik_unterstuetzen(thema, KnopfStatus::Ruhend).rahmen.breite, 2);
    EXPECT_EQ(optik_suchknopf(thema, KnopfStatus::Schwebend).rahmen.farbe, f().akzent);
    EXPECT_EQ(optik_kasten(thema, KnopfStatus::Gedrueckt).hintergrund, f().gedrueckt);
    // The background is present but fully transparent, which is a different value from having no
    // background at all.
    EXPECT_EQ(optik_verweis(thema, KnopfStatus::Ruhend).hintergrund, transparent);
}

TEST_F(Optik, BehaelterJeFamilie) {
    struct Fall {
        const char* stil;
        float dialog, karte, menue, hinweis;
    };
    // The radii per family, in the order dialog, card, menu, hint. Breeze and Fluent use one
    // radius for the first three, Zandorel a different one for each.
    for (const Fall fall : {Fall{"zandorel", 14, 10, 12, 6}, Fall{"breeze", 5, 5, 5, 4}, Fall{"fluent", 8, 8, 8, 4}}) {
        familie(fall.stil);
        auto d = optik_dialog(thema);
        EXPECT_EQ(d.rahmen.radius, oberflaeche::Radius(fall.dialog)) << fall.stil;
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the macro.
        EXPECT_EQ(d.schatten, (oberflaeche::Schatten{mit_alpha(oberflaeche::schwarz, 0.55f), 0, 12, 40}));
        EXPECT_EQ(d.rahmen.farbe, mit_alpha(f().rand, 0.55f));
        EXPECT_EQ(optik_karte(thema).rahmen.radius, oberflaeche::Radius(fall.karte));
        EXPECT_EQ(optik_menue(thema).rahmen.radius, oberflaeche::Radius(fall.menue));
        EXPECT_EQ(optik_hinweis(thema).rahmen.radius, oberflaeche::Radius(fall.hinweis));
        auto fuss = optik_dialog_fuss(thema);
        // The footer repeats the dialog's radius in the last two corners only, 0, 0, 14, 14 for
        // Zandorel. A different number would make it stick out of, or fall short of, the dialog's
        // rounded edge.
        EXPECT_EQ(fuss.rahmen.radius, oberflaeche::Radius(0, 0, fall.dialog, fall.dialog));
        EXPECT_FALSE(fuss.text);
    }
    // From here on the checks run once, with the design the loop applied last, which is Fluent.
    EXPECT_EQ(optik_menue(thema).schatten, (oberflaeche::Schatten{mit_alpha(oberflaeche::schwarz, 0.6f), 0, 8, 32}));
    EXPECT_EQ(optik_abdunkeln(thema).hintergrund, mit_alpha(oberflaeche::schwarz, 0.55f));
    EXPECT_EQ(optik_flaeche(thema).hintergrund, f().flaeche);
    EXPECT_EQ(optik_leiste(thema).hintergrund, f().leiste);
    EXPECT_EQ(optik_trennlinie(thema).hintergrund, mit_alpha(f().rand, 0.55f));
}

TEST_F(Optik, MarkierteKnoepfeVerfeinernNurDasSchweben) {
    familie("zandorel");
    // These functions take whether the element is marked and return the actual style function,
    // which is then called with theme and status. A widget can thus keep the marked state inside
    // its style.
    EXPECT_EQ(optik_reiter(true)(thema, KnopfStatus::Ruhend).hintergrund, f().karte_hervor);
    EXPECT_EQ(optik_reiter(true)(thema, KnopfStatus::Ruhend).schatten.unschaerfe, 2);
    EXPECT_EQ(optik_reiter(false)(thema, KnopfStatus::Schwebend).hintergrund, f().schwebend);
    // An unmarked tab reacts to hovering alone; pressed, it falls back to its resting look in
    // every field.
    EXPECT_EQ(optik_reiter(false)(thema, KnopfStatus::Gedrueckt), optik_reiter(false)(thema, KnopfStatus::Ruhend));
    EXPECT_EQ(optik_reiter(false)(thema, KnopfStatus::Ruhend).text, f().text_leise);
    EXPECT_EQ(optik_menuetitel(true)(thema, KnopfStatus::Ruhend).rahmen.farbe, f().akzent);
    EXPECT_EQ(optik_kleiner_knopf(true)(thema, KnopfStatus::Schwebend).hintergrund, f().schwebend);
    EXPECT_EQ(optik_kleiner_knopf(true)(thema, KnopfStatus::Ruhend).text, f().akzent);
    // The unmarked button has a border width of 0 at rest, so its border colour matters only in a
    // status that also draws one.
    EXPECT_EQ(optik_umrandet(false)(thema, KnopfStatus::Schwebend).rahmen.farbe, f().rand);
    EXPECT_EQ(optik_umrandet(false)(thema, KnopfStatus::Ruhend).rahmen.breite, 0);
    EXPECT_EQ(optik_kartenzeile(false)(thema, KnopfStatus::Schwebend).hintergrund, f().karte);
}

TEST_F(Optik, MenueeintragJeFamilie) {
    familie("fluent");
    // The last argument marks the entry. In Fluent a marked entry still answers to hovering,
    // whereas in Zandorel and Breeze it looks the same hovered as at rest, which the whole-value
    // comparisons below hold fast.
    EXPECT_EQ(optik_menueeintrag(thema, KnopfStatus::Ruhend, true).hintergrund, f().hinweis_flaeche);
    EXPECT_EQ(optik_menueeintrag(thema, KnopfStatus::Schwebend, true).hintergrund, f().karte_hervor);
    familie("zandorel");
    EXPECT_EQ(optik_menueeintrag(thema, KnopfStatus::Schwebend, true), optik_menueeintrag(thema, KnopfStatus::Ruhend, true));
    EXPECT_EQ(optik_menueeintrag(thema, KnopfStatus::Ruhend, false).rahmen.radius, oberflaeche::Radius(7));
    EXPECT_EQ(optik_menueeintrag(thema, KnopfStatus::Gedrueckt, false).hintergrund, f().gedrueckt);
    familie("breeze");
    EXPECT_EQ(optik_menueeintrag(thema, KnopfStatus::Schwebend, true), optik_menueeintrag(thema, KnopfStatus::Ruhend, true));
    EXPECT_EQ(optik_menueeintrag(thema, KnopfStatus::Ruhend, true).rahmen.farbe, f().akzent);
    auto schwebend = optik_menueeintrag(thema, KnopfStatus::Schwebend, false);
    // An unmarked Breeze entry under the pointer gets a light tint of the accent with a stronger
    // line of the same colour around it, both by opacity, so the menu's own background still shows
    // through.
    EXPECT_EQ(schwebend.hintergrund, mit_alpha(f().akzent, 0.12f));
    EXPECT_EQ(schwebend.rahmen.farbe, mit_alpha(f().akzent, 0.5f));
    EXPECT_EQ(schwebend.rahmen.radius, oberflaeche::Radius(4));
}

TEST_F(Optik, AuswahlUndRegler) {
    familie("zandorel");
    EXPECT_EQ(optik_auswahl(thema, AuswahlStatus::Ruhend).rahmen.farbe, f().rand);
    EXPECT_EQ(optik_auswahl(thema, AuswahlStatus::Schwebend).rahmen.farbe, f().akzent);
    // An open list keeps the accent border it had on hover, so it stays marked when the pointer
    // moves into the list.
    EXPECT_EQ(optik_auswahl(thema, AuswahlStatus::Offen).rahmen.farbe, f().akzent);
    EXPECT_EQ(optik_auswahl_flach(thema, AuswahlStatus::Ruhend).hintergrund, transparent);
    // The flat variant has no background at rest and takes the same faint line as dialogs and
    // dividers once it is open.
    EXPECT_EQ(optik_auswahl_flach(thema, AuswahlStatus::Offen).rahmen.farbe, mit_alpha(f().rand, 0.55f));
    EXPECT_EQ(optik_auswahl_liste(thema).gewaehlt_hintergrund, f().primaer);
    // In Zandorel the slider's status shows in the handle's fill: primary colour at rest, accent
    // while dragged.
    auto z = optik_regler(thema, ReglerStatus::Gezogen);
    EXPECT_EQ(z.schiene_vor, f().akzent);
    EXPECT_EQ(z.griff.radius, 8);
    EXPECT_EQ(z.griff.fuellung, f().akzent);
    EXPECT_EQ(optik_regler(thema, ReglerStatus::Ruhend).griff.fuellung, f().primaer);
    familie("breeze");
    EXPECT_EQ(optik_regler(thema, ReglerStatus::Schwebend).griff.umriss, f().akzent);
    EXPECT_EQ(optik_regler(thema, ReglerStatus::Ruhend).schiene_vor, f().primaer);
    familie("fluent", true);
    // The Fluent handle wears a thick ring whose colour depends on the light flag, white here and
    // a dark grey below. Hovering narrows the ring from 5 to 4.
    EXPECT_EQ(optik_regler(thema, ReglerStatus::Ruhend).griff.umriss, oberflaeche::weiss);
    EXPECT_EQ(optik_regler(thema, ReglerStatus::Ruhend).griff.umriss_breite, 5);
    EXPECT_EQ(optik_regler(thema, ReglerStatus::Schwebend).griff.umriss_breite, 4);
    familie("fluent", false);
    EXPECT_EQ(optik_regler(thema, ReglerStatus::Ruhend).griff.umriss, farbe_hex(0x454545));
    EXPECT_EQ(optik_editor(thema, EditorStatus::Fokussiert).auswahl, mit_alpha(f().primaer, 0.45f));
    // The standard input look follows the theme's graded shades.
    EXPECT_EQ(optik_textfeld(thema, EditorStatus::Fokussiert).rahmen.farbe, thema.erweitert.primaer.stark.farbe);
    EXPECT_EQ(optik_fortschritt(thema).balken, thema.palette.primaer);
}

TEST_F(Optik, RadiusFuerFamilieUndFestgehalteneWerte) {
    struct Fall {
        float r, z, b, f;
    };
    // Radius asked for, then the result in Zandorel, Breeze and Fluent. Zandorel returns these
    // values unchanged. The others are no single cap: Breeze turns 6 into 4 and 10 into 5, Fluent
    // 6 into 4 and 10 into 8, and 3 stays 3 everywhere.
    for (const Fall fall : {Fall{6, 6, 4, 4}, Fall{10, 10, 5, 8}, Fall{3, 3, 3, 3}}) {
        familie("zandorel");
        // The function gets no theme and takes the family from the shared state, so familie() has
        // to run before each call.
        EXPECT_EQ(radius_fuer_familie(fall.r), fall.z);
        familie("breeze");
        EXPECT_EQ(radius_fuer_familie(fall.r), fall.b);
        familie("fluent");
        EXPECT_EQ(radius_fuer_familie(fall.r), fall.f);
    }
    familie("zandorel", true);
    // The marker colour is the same on light and dark; only its opacity drops, from 0.55 to 0.40.
    EXPECT_EQ(optik_textmarker(2)(thema).hintergrund, mit_alpha(farbe_hex(0x60a5fa), 0.55f));
    familie("zandorel", false);
    EXPECT_EQ(optik_textmarker(2)(thema).hintergrund, mit_alpha(farbe_hex(0x60a5fa), 0.40f));
    // One colour makes the whole badge: full strength for the text, 16 percent of it for the
    // background.
    auto plakette = optik_plakette(farbe_hex(0x112233))(thema);
    EXPECT_EQ(plakette.text, farbe_hex(0x112233));
    EXPECT_EQ(plakette.hintergrund, mit_alpha(farbe_hex(0x112233), 0.16f));
    EXPECT_EQ(plakette.rahmen.radius, oberflaeche::Radius(9));
    // The flag chooses the border: false gives the danger colour, true the ordinary one. The
    // colour shown in the field has no part in it.
    EXPECT_EQ(optik_farbfeld(farbe_hex(0x123456), false, 3)(thema).rahmen.farbe, f().gefahr);
    EXPECT_EQ(optik_farbfeld(farbe_hex(0x123456), true, 3)(thema).rahmen.farbe, f().rand);
    familie("breeze");
    // The radius passed in goes through the family's mapping, so 10 arrives as 5 in Breeze.
    EXPECT_EQ(optik_rahmenfeld(farbe_hex(0x123456), 10)(thema).rahmen.radius, oberflaeche::Radius(5));
    EXPECT_EQ(optik_farbflaeche(farbe_hex(0x123456), 0.3f, 7)(thema).hintergrund, mit_alpha(farbe_hex(0x123456), 0.3f));
    // This card keeps a radius of 6 in Breeze, although radius_fuer_familie(6) gives 4 there, so
    // its radius does not come from that mapping.
    EXPECT_EQ(optik_weisse_karte(thema).rahmen.radius, oberflaeche::Radius(6));
}

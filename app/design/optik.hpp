#pragma once
// The named looks of the window's widgets. Each reads only Darstellung and the current design's
// colours (aktuelle_farben), so a design change reaches every widget at the next redraw. The
// theme argument is there so that a look can be handed to a widget as it is.

#include <array>

#include "app/design/design.hpp"
#include "plattform/oberflaeche/optik.hpp"

namespace app {

using oberflaeche::AuswahlListeOptik;
using oberflaeche::AuswahlOptik;
using oberflaeche::AuswahlStatus;
using oberflaeche::BehaelterOptik;
using oberflaeche::EditorOptik;
using oberflaeche::EditorStatus;
using oberflaeche::FortschrittOptik;
using oberflaeche::KnopfOptik;
using oberflaeche::KnopfStatus;
using oberflaeche::ReglerOptik;
using oberflaeche::ReglerStatus;
using oberflaeche::Thema;

// Container looks.
BehaelterOptik optik_flaeche(const Thema&);
BehaelterOptik optik_leiste(const Thema&);
BehaelterOptik optik_hintergrund(const Thema&);
BehaelterOptik optik_dialog(const Thema&);
BehaelterOptik optik_dialog_fuss(const Thema&);
BehaelterOptik optik_karte(const Thema&);
BehaelterOptik optik_menue(const Thema&);
BehaelterOptik optik_hinweis(const Thema&);
BehaelterOptik optik_eingelassen(const Thema&);
BehaelterOptik optik_gruppe(const Thema&);
BehaelterOptik optik_abdunkeln(const Thema&);
BehaelterOptik optik_trennlinie(const Thema&);
BehaelterOptik optik_weisse_karte(const Thema&);

// Container looks with captured values; the second form is the closure a view hands over.
BehaelterOptik optik_plakette(const Thema&, Farbe c);
oberflaeche::BehaelterOptikFn optik_plakette(Farbe c);
BehaelterOptik optik_farbfeld(const Thema&, Farbe c, bool gueltig, float radius);
oberflaeche::BehaelterOptikFn optik_farbfeld(Farbe c, bool gueltig, float radius);
BehaelterOptik optik_rahmenfeld(const Thema&, Farbe c, float radius);
oberflaeche::BehaelterOptikFn optik_rahmenfeld(Farbe c, float radius);
BehaelterOptik optik_textmarker(const Thema&, int art);
oberflaeche::BehaelterOptikFn optik_textmarker(int art);
BehaelterOptik optik_farbflaeche(const Thema&, Farbe c, float alpha, float radius);
oberflaeche::BehaelterOptikFn optik_farbflaeche(Farbe c, float alpha, float radius);

// Button looks.
KnopfOptik optik_knopf_primaer(const Thema&, KnopfStatus);
KnopfOptik optik_knopf(const Thema&, KnopfStatus);
KnopfOptik optik_gefahr(const Thema&, KnopfStatus);
KnopfOptik optik_verweis(const Thema&, KnopfStatus);
KnopfOptik optik_suchknopf(const Thema&, KnopfStatus);
KnopfOptik optik_kasten(const Thema&, KnopfStatus);
KnopfOptik optik_unterstuetzen(const Thema&, KnopfStatus);

// Button looks with a captured flag (current, chosen, marked, selected).
KnopfOptik optik_reiter(const Thema&, KnopfStatus, bool aktuell);
oberflaeche::KnopfOptikFn optik_reiter(bool aktuell);
KnopfOptik optik_menuetitel(const Thema&, KnopfStatus, bool gewaehlt);
oberflaeche::KnopfOptikFn optik_menuetitel(bool gewaehlt);
KnopfOptik optik_kleiner_knopf(const Thema&, KnopfStatus, bool markiert);
oberflaeche::KnopfOptikFn optik_kleiner_knopf(bool markiert);
KnopfOptik optik_umrandet(const Thema&, KnopfStatus, bool markiert);
oberflaeche::KnopfOptikFn optik_umrandet(bool markiert);
KnopfOptik optik_kartenzeile(const Thema&, KnopfStatus, bool markiert);
oberflaeche::KnopfOptikFn optik_kartenzeile(bool markiert);
KnopfOptik optik_menueeintrag(const Thema&, KnopfStatus, bool ausgewaehlt);
oberflaeche::KnopfOptikFn optik_menueeintrag(bool ausgewaehlt);

// Pick lists, slider, text editors, progress bar.
AuswahlOptik optik_auswahl(const Thema&, AuswahlStatus);
AuswahlOptik optik_auswahl_flach(const Thema&, AuswahlStatus);
AuswahlListeOptik optik_auswahl_liste(const Thema&);
ReglerOptik optik_regler(const Thema&, ReglerStatus);
EditorOptik optik_editor(const Thema&, EditorStatus);
EditorOptik optik_textfeld(const Thema&, EditorStatus);
FortschrittOptik optik_fortschritt(const Thema&);

// The marker colours, the same in every design.
inline constexpr std::array<Farbe, 5> textmarker_farben{
    oberflaeche::farbe_hex(0xfacc15), oberflaeche::farbe_hex(0xfb923c), oberflaeche::farbe_hex(0x60a5fa),
    oberflaeche::farbe_hex(0xa78bfa), oberflaeche::farbe_hex(0x2dd4bf)};

// Adapts a requested corner radius to the family's character.
float radius_fuer_familie(float r);

}  // namespace app

/*
 * Gives the widgets plain value records for their appearance, function types that build such a
 * record from the theme and, where the widget has states, its status, and a standard function for
 * each record. The scroll bar shows the path: at each paint it works out its status, calls its
 * look function, or the standard one if none is set, and draws from the record it gets back.
 * Records compare member by member, while the std::function types have no such comparison. Several
 * standard looks fill records by position, so the order of members is part of the contract.
 */
#pragma once
// The look records of the layer's widgets and the statuses their look functions are called with.
// Sizes are logical pixels.

#include <array>
#include <functional>
#include <optional>

#include "plattform/oberflaeche/farbe.hpp"
#include "plattform/oberflaeche/thema.hpp"

namespace oberflaeche {

// Corner radii: top left, top right, bottom right, bottom left.
struct Radius {
    std::array<float, 4> ecken{0, 0, 0, 0};
    Radius() = default;
    // Implicit on purpose of use: `radius = 2` rounds all four corners, and a Rahmen written as
    // {farbe, 1, 2} gets width 1 and radius 2 at every corner. Making it explicit would break both
    // forms.
    Radius(float alle) : ecken{alle, alle, alle, alle} {}
    Radius(float ol, float or_, float ur, float ul) : ecken{ol, or_, ur, ul} {}
    bool operator==(const Radius&) const = default;
};

struct Rahmen {
    Farbe farbe = transparent;
    float breite = 0;
    Radius radius;
    bool operator==(const Rahmen&) const = default;
};

struct Schatten {
    Farbe farbe = transparent;
    float versatz_x = 0, versatz_y = 0;
    float unschaerfe = 0;
    bool operator==(const Schatten&) const = default;
};

struct BehaelterOptik {
    std::optional<Farbe> text;  // inherited by the texts inside when set
    // Unset is a state of its own, different from a colour set to transparent.
    std::optional<Farbe> hintergrund;
    Rahmen rahmen;
    Schatten schatten;
    bool pixel_einrasten = true;
    bool operator==(const BehaelterOptik&) const = default;
};

struct KnopfOptik {
    // standard_textknopf leaves this unset, standard_knopf fills it for each status.
    std::optional<Farbe> hintergrund;
    Farbe text = schwarz;
    Rahmen rahmen;
    Schatten schatten;
    bool pixel_einrasten = true;
    bool operator==(const KnopfOptik&) const = default;
};

struct AuswahlOptik {
    Farbe text, platzhalter, pfeil, hintergrund;
    Rahmen rahmen;
    bool operator==(const AuswahlOptik&) const = default;
};

struct AuswahlListeOptik {
    // Filled by position in standard_auswahl_liste. Four members share the type Farbe, so swapping
    // two of them would still compile and silently exchange their colours.
    Farbe hintergrund;
    Rahmen rahmen;
    Farbe text, gewaehlt_text, gewaehlt_hintergrund;
    Schatten schatten;
    bool operator==(const AuswahlListeOptik&) const = default;
};

struct Griff {
    // A default only: standard_regler replaces the whole handle and uses 7.
    float radius = 8;
    Farbe fuellung;
    float umriss_breite = 0;
    Farbe umriss = transparent;
    bool operator==(const Griff&) const = default;
};

struct ReglerOptik {
    Farbe schiene_vor, schiene_nach;  // before and after the handle
    float schiene_breite = 4;
    Rahmen schiene_rahmen;
    Griff griff;
    bool operator==(const ReglerOptik&) const = default;
};

struct EditorOptik {
    Farbe hintergrund = transparent;
    Rahmen rahmen;
    Farbe platzhalter, wert, auswahl;
    bool operator==(const EditorOptik&) const = default;
};

struct FortschrittOptik {
    // Also filled by position: the track colour has to stay ahead of the bar colour.
    Farbe spur, balken;
    Rahmen rahmen;
    bool operator==(const FortschrittOptik&) const = default;
};

struct KastenOptik {  // check box
    Farbe hintergrund;
    Farbe haken;
    Rahmen rahmen;
    std::optional<Farbe> text;
    bool operator==(const KastenOptik&) const = default;
};

struct UmschalterOptik {
    Farbe hintergrund, hintergrund_rand, vordergrund, vordergrund_rand;
    std::optional<Farbe> text;
    bool operator==(const UmschalterOptik&) const = default;
};

struct RollbalkenOptik {
    Farbe hintergrund = transparent;
    Rahmen rahmen;
    Farbe schieber;
    Rahmen schieber_rahmen;
    bool operator==(const RollbalkenOptik&) const = default;
};

enum class KnopfStatus { Ruhend, Schwebend, Gedrueckt, Deaktiviert };
enum class AuswahlStatus { Ruhend, Schwebend, Offen };
enum class ReglerStatus { Ruhend, Schwebend, Gezogen };
enum class EditorStatus { Ruhend, Schwebend, Fokussiert, Deaktiviert };
// Shared by check box and toggle. Whether the box is ticked or the toggle is on is no status but a
// separate bool, so each of the three statuses exists in both positions.
enum class KastenStatus { Ruhend, Schwebend, Deaktiviert };
// Dragging outranks hovering: the scroll bar reports Gezogen while pressed, even with the pointer
// over it.
enum class RollStatus { Ruhend, Schwebend, Gezogen };

using BehaelterOptikFn = std::function<BehaelterOptik(const Thema&)>;
using KnopfOptikFn = std::function<KnopfOptik(const Thema&, KnopfStatus)>;
using AuswahlOptikFn = std::function<AuswahlOptik(const Thema&, AuswahlStatus)>;
using AuswahlListeOptikFn = std::function<AuswahlListeOptik(const Thema&)>;
using ReglerOptikFn = std::function<ReglerOptik(const Thema&, ReglerStatus)>;
using EditorOptikFn = std::function<EditorOptik(const Thema&, EditorStatus)>;
using FortschrittOptikFn = std::function<FortschrittOptik(const Thema&)>;
using KastenOptikFn = std::function<KastenOptik(const Thema&, KastenStatus, bool angekreuzt)>;
using UmschalterOptikFn = std::function<UmschalterOptik(const Thema&, KastenStatus, bool an)>;
using RollbalkenOptikFn = std::function<RollbalkenOptik(const Thema&, RollStatus)>;

// The standard looks, drawn from the theme's graded shades.
BehaelterOptik standard_behaelter(const Thema&);
KnopfOptik standard_knopf(const Thema&, KnopfStatus);
// Differs from standard_knopf in setting the text colour alone; background, border and shadow keep
// the record's defaults.
KnopfOptik standard_textknopf(const Thema&, KnopfStatus);  // the plain text-button look
AuswahlOptik standard_auswahl(const Thema&, AuswahlStatus);
AuswahlListeOptik standard_auswahl_liste(const Thema&);
ReglerOptik standard_regler(const Thema&, ReglerStatus);
EditorOptik standard_textfeld(const Thema&, EditorStatus);
FortschrittOptik standard_fortschritt(const Thema&);
KastenOptik standard_kontrollkasten(const Thema&, KastenStatus, bool angekreuzt);
UmschalterOptik standard_umschalter(const Thema&, KastenStatus, bool an);
RollbalkenOptik standard_rollbalken(const Thema&, RollStatus);

}  // namespace oberflaeche

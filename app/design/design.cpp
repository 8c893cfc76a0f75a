/*
 * Holds the six colour tables and the one appearance record that decides which of them is in
 * force. Settings enter through design_anwenden, which turns text keys into small codes, limits
 * the numbers to usable ranges and writes the result into the static record behind darstellung().
 * aktuelle_farben and aktuelles_thema read that record afresh on each call, so a change shows the
 * next time a look or theme is computed. When the style key names no family, the desktop's
 * environment variables decide.
 */
#include "app/design/design.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "kern/text/unicode.hpp"

namespace app {

namespace {

using oberflaeche::farbe_hex;

// Designated initialisers must follow the declaration order of Designfarben, so a new colour needs
// the same position in the struct and in all six tables. A slot left out would still compile and
// silently take the default Farbe.
constexpr Designfarben zandorel_dunkel{
    .akzent = farbe_hex(0x87aed0), .primaer = farbe_hex(0x3e688e), .auf_primaer = farbe_hex(0xffffff),
    .akzent_flaeche = farbe_hex(0x2c3a49), .hintergrund = farbe_hex(0x1e2329), .flaeche = farbe_hex(0x252b33),
    .leiste = farbe_hex(0x21262d), .karte = farbe_hex(0x2d343d), .karte_hervor = farbe_hex(0x363e49),
    .hinweis_flaeche = farbe_hex(0x2f3c4e), .rand = farbe_hex(0x424b58), .text = farbe_hex(0xe2e6ec),
    .text_leise = farbe_hex(0xaab1bc), .erfolg = farbe_hex(0x74b088), .warnung = farbe_hex(0xd9a562),
    .gefahr = farbe_hex(0xe07068), .eingelassen = farbe_hex(0x181c22), .schwebend = farbe_hex(0x38404b),
    .gedrueckt = farbe_hex(0x21262d), .knopf = farbe_hex(0x323a44)};
constexpr Designfarben zandorel_hell{
    .akzent = farbe_hex(0x285880), .primaer = farbe_hex(0x2c5c84), .auf_primaer = farbe_hex(0xffffff),
    .akzent_flaeche = farbe_hex(0xdee6f0), .hintergrund = farbe_hex(0xfbfaf7), .flaeche = farbe_hex(0xf3f2ee),
    .leiste = farbe_hex(0xecebe6), .karte = farbe_hex(0xedece8), .karte_hervor = farbe_hex(0xe5e4df),
    .hinweis_flaeche = farbe_hex(0xdfe6ee), .rand = farbe_hex(0xd6d4ce), .text = farbe_hex(0x222428),
    .text_leise = farbe_hex(0x5c6068), .erfolg = farbe_hex(0x28764c), .warnung = farbe_hex(0xa06014),
    .gefahr = farbe_hex(0xb4322a), .eingelassen = farbe_hex(0xeeede8), .schwebend = farbe_hex(0xe6e5e0),
    .gedrueckt = farbe_hex(0xdcdbd6), .knopf = farbe_hex(0xf0efeb)};
constexpr Designfarben breeze_dunkel{
    .akzent = farbe_hex(0x3daee9), .primaer = farbe_hex(0x1e5c80), .auf_primaer = farbe_hex(0xfcfcfc),
    .akzent_flaeche = farbe_hex(0x243845), .hintergrund = farbe_hex(0x141618), .flaeche = farbe_hex(0x202326),
    .leiste = farbe_hex(0x1b1e20), .karte = farbe_hex(0x292c30), .karte_hervor = farbe_hex(0x31363b),
    .hinweis_flaeche = farbe_hex(0x20323e), .rand = farbe_hex(0x464b51), .text = farbe_hex(0xfcfcfc),
    .text_leise = farbe_hex(0xa1a9b1), .erfolg = farbe_hex(0x27ae60), .warnung = farbe_hex(0xf67400),
    .gefahr = farbe_hex(0xed5c6a), .eingelassen = farbe_hex(0x181a1c), .schwebend = farbe_hex(0x31363b),
    .gedrueckt = farbe_hex(0x1e2124), .knopf = farbe_hex(0x292c30)};
constexpr Designfarben breeze_hell{
    .akzent = farbe_hex(0x18689c), .primaer = farbe_hex(0x1c6ca0), .auf_primaer = farbe_hex(0xfcfcfc),
    .akzent_flaeche = farbe_hex(0xd6e9f4), .hintergrund = farbe_hex(0xffffff), .flaeche = farbe_hex(0xeff0f1),
    .leiste = farbe_hex(0xe3e5e7), .karte = farbe_hex(0xfcfcfc), .karte_hervor = farbe_hex(0xe8eaec),
    .hinweis_flaeche = farbe_hex(0xdaecf7), .rand = farbe_hex(0xbcc0c4), .text = farbe_hex(0x232629),
    .text_leise = farbe_hex(0x58626c), .erfolg = farbe_hex(0x1c8748), .warnung = farbe_hex(0xbe5a00),
    .gefahr = farbe_hex(0xc83242), .eingelassen = farbe_hex(0xf7f7f8), .schwebend = farbe_hex(0xdeecf6),
    .gedrueckt = farbe_hex(0xd0e4f2), .knopf = farbe_hex(0xfcfcfc)};
// Here primaer is as light as akzent, so auf_primaer is black; the other five tables pair primaer
// with white or near-white. Text on a primaer ground should therefore use auf_primaer, not a fixed
// white.
constexpr Designfarben fluent_dunkel{
    .akzent = farbe_hex(0x60cdff), .primaer = farbe_hex(0x60cdff), .auf_primaer = farbe_hex(0x000000),
    .akzent_flaeche = farbe_hex(0x28353b), .hintergrund = farbe_hex(0x272727), .flaeche = farbe_hex(0x202020),
    .leiste = farbe_hex(0x1c1c1c), .karte = farbe_hex(0x2b2b2b), .karte_hervor = farbe_hex(0x323232),
    .hinweis_flaeche = farbe_hex(0x383838), .rand = farbe_hex(0x404040), .text = farbe_hex(0xffffff),
    .text_leise = farbe_hex(0xc8c8c8), .erfolg = farbe_hex(0x6ccb5f), .warnung = farbe_hex(0xfce100),
    .gefahr = farbe_hex(0xff99a4), .eingelassen = farbe_hex(0x1c1c1c), .schwebend = farbe_hex(0x323232),
    .gedrueckt = farbe_hex(0x282828), .knopf = farbe_hex(0x2d2d2d)};
constexpr Designfarben fluent_hell{
    .akzent = farbe_hex(0x005fb8), .primaer = farbe_hex(0x005fb8), .auf_primaer = farbe_hex(0xffffff),
    .akzent_flaeche = farbe_hex(0xdbe4ed), .hintergrund = farbe_hex(0xf9f9f9), .flaeche = farbe_hex(0xf3f3f3),
    .leiste = farbe_hex(0xeeeeee), .karte = farbe_hex(0xfbfbfb), .karte_hervor = farbe_hex(0xf5f5f5),
    .hinweis_flaeche = farbe_hex(0xeaeaea), .rand = farbe_hex(0xe0e0e0), .text = farbe_hex(0x1a1a1a),
    .text_leise = farbe_hex(0x606060), .erfolg = farbe_hex(0x0f7b0f), .warnung = farbe_hex(0x9d5d00),
    .gefahr = farbe_hex(0xc42b1c), .eingelassen = farbe_hex(0xf6f6f6), .schwebend = farbe_hex(0xeaeaea),
    .gedrueckt = farbe_hex(0xe5e5e5), .knopf = farbe_hex(0xfbfbfb)};

float begrenzt(float wert, float unten, float oben) {
    if (wert < unten) wert = unten;
    if (wert > oben) wert = oben;
    return wert;
}

// Compares the whole piece without regard to ASCII case and without the locale: "KDE" and "kde"
// match, "KDE4" fails on its length.
bool ist_kde(std::string_view stueck) {
    if (stueck.size() != 3) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        char c = stueck[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != "kde"[i]) return false;
    }
    return true;
}

}  // namespace

// Reads the byte with comparisons instead of a cast, so an unknown value such as 7 becomes
// Zandorel and not an enum value without a name.
Designfamilie familie_von(std::uint8_t wert) {
    if (wert == 1) return Designfamilie::Breeze;
    if (wert == 2) return Designfamilie::Fluent;
    return Designfamilie::Zandorel;
}

// Returns a reference to a constant table that lives as long as the program, so callers may keep
// it; it does not follow a later change of design. Zandorel leaves the switch and shares the final
// return with values outside the enum.
const Designfarben& designfarben(Designfamilie familie, bool hell) {
    switch (familie) {
    case Designfamilie::Breeze: return hell ? breeze_hell : breeze_dunkel;
    case Designfamilie::Fluent: return hell ? fluent_hell : fluent_dunkel;
    case Designfamilie::Zandorel: break;
    }
    return hell ? zandorel_hell : zandorel_dunkel;
}

// The record is created on the first call with the defaults from the header, so it can be read
// before any settings have been applied.
Darstellung& darstellung() {
    static Darstellung d;
    return d;
}

Designfamilie familie_vom_desktop() {
    const char* roh = std::getenv("XDG_CURRENT_DESKTOP");
    std::string_view desktop = roh ? std::string_view(roh) : std::string_view();
    // Text that is not valid UTF-8 counts as an unset variable; the KDE_FULL_SESSION test below
    // still runs.
    if (!kern::ist_gueltiges_utf8(desktop)) desktop = {};
    std::size_t anfang = 0;
    while (true) {
        // Walks the colon-separated list piece by piece. For "ubuntu:KDE" the first piece is
        // "ubuntu", then anfang becomes 7 and the rest, "KDE", matches. After a trailing colon
        // anfang equals the length, which substr still accepts and answers with an empty piece.
        const std::size_t ende = desktop.find(':', anfang);
        if (ist_kde(desktop.substr(anfang, ende == std::string_view::npos ? std::string_view::npos : ende - anfang)))
            return Designfamilie::Breeze;
        if (ende == std::string_view::npos) break;
        anfang = ende + 1;
    }
    // Only the presence of the variable counts, not its value.
    if (std::getenv("KDE_FULL_SESSION")) return Designfamilie::Breeze;
    return Designfamilie::Zandorel;
}

// The keys are matched exactly, in lower case. An empty or unknown key is not an error but asks
// the desktop.
Designfamilie familie_aus_stil(const std::string& stil) {
    if (stil == "zandorel") return Designfamilie::Zandorel;
    if (stil == "breeze") return Designfamilie::Breeze;
    if (stil == "fluent") return Designfamilie::Fluent;
    return familie_vom_desktop();
}

// The desktop lookup happens here and its outcome is stored, so drawing code never touches the
// environment. An unknown schriftart, the empty default included, gives 1 (serif). Numbers out of
// range move to the nearest limit: a zeilenabstand of 1.0 becomes 1.2 and one of 3.0 becomes 2.0.
void design_anwenden(const Designwahl& w) {
    Darstellung& d = darstellung();
    d.hell = w.hell;
    d.familie = static_cast<std::uint8_t>(familie_aus_stil(w.stil));
    d.schriftart = w.schriftart == "sans" ? 0 : w.schriftart == "mono" ? 2 : 1;
    d.zeilenabstand = begrenzt(w.zeilenabstand, 1.2f, 2.0f);
    d.schreibmaschine = w.schreibmaschine;
    d.inspektor_breite = begrenzt(w.inspektor_breite, 240, 720);
    d.schriftgroesse = begrenzt(w.schriftgroesse, 10, 32);
    d.spaltenbreite = begrenzt(w.spaltenbreite, 480, 1600);
}

const Designfarben& aktuelle_farben() {
    const Darstellung& d = darstellung();
    return designfarben(familie_von(d.familie), d.hell);
}

std::string thema_name(Designfamilie familie, bool hell) {
    switch (familie) {
    case Designfamilie::Breeze: return hell ? "Breeze hell" : "Breeze dunkel";
    case Designfamilie::Fluent: return hell ? "Fluent hell" : "Fluent dunkel";
    case Designfamilie::Zandorel: break;
    }
    return hell ? "Zandorel Papier" : "Zandorel Dämmerung";
}

// The six colours are passed by position: background, text, primary, success, warning, danger.
// Swapping two would compile, as they share one type. Name and colours come from the same record
// and so describe the same design.
oberflaeche::Thema aktuelles_thema() {
    const Darstellung& d = darstellung();
    const Designfarben& f = aktuelle_farben();
    return oberflaeche::thema_anlegen(thema_name(familie_von(d.familie), d.hell),
                                      {f.hintergrund, f.text, f.primaer, f.erfolg, f.warnung, f.gefahr});
}

}  // namespace app

#pragma once
// The three design families in dark and light, the process-wide appearance `Darstellung`, the
// step that derives it from the settings, and the window theme built from the current design.

#include <cstdint>
#include <string>

#include "plattform/oberflaeche/thema.hpp"

namespace app {

using oberflaeche::Farbe;

enum class Designfamilie : std::uint8_t { Zandorel = 0, Breeze = 1, Fluent = 2 };

// A stored family byte: 1 Breeze, 2 Fluent, anything else Zandorel.
Designfamilie familie_von(std::uint8_t wert);

// One design's colours, in slot order.
struct Designfarben {
    Farbe akzent, primaer, auf_primaer, akzent_flaeche, hintergrund, flaeche, leiste, karte, karte_hervor,
        hinweis_flaeche, rand, text, text_leise, erfolg, warnung, gefahr, eingelassen, schwebend, gedrueckt, knopf;
};

const Designfarben& designfarben(Designfamilie familie, bool hell);

// The appearance in force. Written by design_waehlen (and the inspector's drag), read by every
// look and view; only ever touched on the window thread.
struct Darstellung {
    std::uint8_t familie = 0;
    bool hell = false;
    bool schreibmaschine = false;
    std::uint8_t schriftart = 1;  // 0 sans-serif, 1 serif, 2 monospace (app/main/schriften)
    float schriftgroesse = 17;
    float zeilenabstand = 1.55f;
    float spaltenbreite = 700;
    float inspektor_breite = 316;
};

Darstellung& darstellung();

// The settings fields the design step reads.
struct Designwahl {
    std::string stil;
    bool hell = false;
    bool schreibmaschine = false;
    std::string schriftart = {};
    float schriftgroesse = 17;
    float zeilenabstand = 1.55f;
    float spaltenbreite = 700;
    float inspektor_breite = 316;
};

void design_anwenden(const Designwahl& wahl);

// Sets every field of Darstellung from the settings record (any record with the fields stil,
// hell, schreibmaschine, schriftart, schriftgroesse, zeilenabstand, spaltenbreite, inspektor_breite).
template <class Einstellungen>
void design_waehlen(const Einstellungen& e) {
    design_anwenden({e.stil, e.hell, e.schreibmaschine, e.schriftart, e.schriftgroesse, e.zeilenabstand,
                     e.spaltenbreite, e.inspektor_breite});
}

// The family a settings key names; every other key means the choice from the desktop.
Designfamilie familie_aus_stil(const std::string& stil);
// From XDG_CURRENT_DESKTOP and KDE_FULL_SESSION: Breeze on KDE, else Zandorel.
Designfamilie familie_vom_desktop();

const Designfarben& aktuelle_farben();

std::string thema_name(Designfamilie familie, bool hell);
oberflaeche::Thema aktuelles_thema();

// The theme function handed to the runtime; it ignores the application state.
template <class Anwendung>
oberflaeche::Thema thema(const Anwendung&) {
    return aktuelles_thema();
}

}  // namespace app

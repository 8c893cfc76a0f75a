#pragma once
// A window theme: a name and six colours, and the graded shades derived from them that the
// layer's standard looks (text input, progress bar, scroll bar, check box, toggler) use.

#include <string>

#include "plattform/oberflaeche/farbe.hpp"

namespace oberflaeche {

struct Palette {
    Farbe hintergrund, text, primaer, erfolg, warnung, gefahr;
    bool operator==(const Palette&) const = default;
};

// A shade and the text colour that reads on it.
struct Paar {
    Farbe farbe, text;
    bool operator==(const Paar&) const = default;
};

struct Hintergrundstufen {
    Paar basis, schwach, stark, staerkste;
    bool operator==(const Hintergrundstufen&) const = default;
};

struct Stufen {
    Paar basis, schwach, stark;
    bool operator==(const Stufen&) const = default;
};

struct ErweitertePalette {
    Hintergrundstufen hintergrund;
    Stufen primaer, sekundaer, erfolg, warnung, gefahr;
    bool dunkel = true;
    bool operator==(const ErweitertePalette&) const = default;
};

struct Thema {
    std::string name;
    Palette palette;
    ErweitertePalette erweitert;
    bool operator==(const Thema&) const = default;
};

// Derives the graded shades from the six colours.
Thema thema_anlegen(std::string name, const Palette& palette);

// Relative luminance (sRGB weights on the channels as given).
float helligkeit(Farbe f);

}  // namespace oberflaeche

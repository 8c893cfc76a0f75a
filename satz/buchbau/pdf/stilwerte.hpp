#pragma once
// Style fields turned into Typst expressions for the book template. Every reader falls back to
// the default it is given when a field is empty or unreadable, so an empty style gives the
// template's base look; nothing here fails.
#include <string>
#include <string_view>

#include "satz/buchbau/mod/satzstil.hpp"

namespace satz {

// The element's field, trimmed; empty for an absent element or an unknown field.
std::string stil_wert(const Satzstil& stil, std::string_view element, std::string_view feld);

// Only "ja" and "nein" (any case, blanks around) count; anything else keeps the default.
bool stil_schalter(const Satzstil& stil, std::string_view element, std::string_view feld, bool standard);

// The field's colour in the variant's Typst form, else the default (already in Typst form).
std::string stil_farbe(const Satzstil& stil, bool grau, std::string_view element, std::string_view feld,
                       std::string_view standard);

// The element's font families before the template's list `variable`, or `variable` alone.
std::string stil_schriften(const Satzstil& stil, std::string_view element, std::string_view variable);

// The heading text function: content and a named colour `farbe` with the default colour.
std::string ueberschrift_stil(const Satzstil& stil, bool grau, std::string_view element, std::string_view farbe,
                              float groesse);

// A built-in "#rrggbb": rgb("…") unchanged in colour, luma(n) in the greyscale print.
std::string typst_farbe(std::string_view hex, bool grau);

// The shortest decimal text that reads back as the same float, never with an exponent.
std::string zahl_text(float zahl);

// The field as a number, or the default.
float stil_zahl(const Satzstil& stil, std::string_view element, std::string_view feld, float standard);

// The field as a length in points ("10.5pt"), or the default.
std::string stil_laenge(const Satzstil& stil, std::string_view element, std::string_view feld, float standard);

// The element's frame: "none" for a width of 0, else "w pt + colour".
std::string stil_strich(const Satzstil& stil, bool grau, std::string_view element, float breite,
                        std::string_view farbe);

// Where a frame goes by the element's `rand_seite`: all sides, none, or the left bar.
std::string stil_seite(const Satzstil& stil, std::string_view element, std::string_view strich);

}  // namespace satz

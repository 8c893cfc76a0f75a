#pragma once
// Small builders the timeline's two tabs and its version view share: quiet text, the word-change
// badge with its bar, the tab button and a word count in words.
#include <cstdint>
#include <string>

#include "app/shell/nachricht.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// The quiet text colour, line height 1.3, the default face.
oberflaeche::Element<Nachricht> leiser_text(std::string text, float groesse);

// "+12" in the success colour, "−3" in the danger colour, "±0" quiet, with a bar below whose
// width grows with the square root of the change against the scale; empty when not known.
oberflaeche::Element<Nachricht> wortdifferenz_anzeige(bool bekannt, std::int64_t differenz, std::uint64_t skala);

// The bar's width: max(√(|differenz| / skala) · 34, 3), 0 for no change or no scale.
float balkenbreite(std::int64_t differenz, std::uint64_t skala);

// One tab button of the panel's header, drawn as current when `aktuell` is set.
oberflaeche::Element<Nachricht> reiter_knopf(bool aktuell, std::string beschriftung, Nachricht n);

// "1 Wort", "0 Wörter", "1 234 Wörter".
std::string woerter_text(std::uint64_t woerter);

}  // namespace app

#pragma once
// The right side of the timeline's versions tab: the clean-up dialog while a plan waits for
// confirmation, else the chosen version set against the current text with its controls, else a
// hint to choose one. And the styled text of a comparison.
#include <cstdint>
#include <string>
#include <vector>

#include "app/shell/zeitleiste/zeitleiste.hpp"
#include "kern/diff.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> stand_ansicht(const Zeitleiste& z);

// Which pieces of a change are drawn: all, those of the stored version (kinds 0 and 1), or
// those of the current text (kinds 0 and 2).
enum class Spannenfilter : std::uint8_t { Alle = 0, Gewaehlt = 1, Jetzt = 2 };

// One span per kept piece in the editor's face, size 14: what would come back underlined on a
// green ground, what would be lost struck through on a red one. Where both are kept and meet
// without white space, a plain blank goes between them, so the run reads as words.
std::vector<oberflaeche::Lauf> aenderungs_spannen(const std::vector<kern::Stueck>& stuecke, Spannenfilter filter);

// Read-only rich text, size 14, line height 1.5.
oberflaeche::Element<Nachricht> spannen_text(std::vector<oberflaeche::Lauf> spannen);
oberflaeche::Element<Nachricht> nur_lesen_text(std::string text);

// The status line of the chosen version.
std::string stand_status(const Zeitleiste& z);

}  // namespace app

#pragma once
// What the side panel says about a style analysis: the grade's name, the explanation for a
// chapter too short to rate, and the value of each style helper.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kern/stil/analyse.hpp"

namespace kern {

// "Lebendig und menschlich" (1) … "Steril, klingt nach Maschine" (4), "Zu wenig Text" (0).
std::string_view note_name(std::uint8_t note);

std::string zu_wenig_text_hinweis(const StilAnalyse& analyse);

// The value text of style helper `index` (0 to 4, the order of stilhelfer_schluessel), or
// nothing for an unrated text.
std::optional<std::string> stilhelfer_wert(std::size_t index, const StilAnalyse& analyse);

}  // namespace kern

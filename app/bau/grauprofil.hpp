#pragma once
// The output device profile of the PDF/X copy: a grey printer profile (device class "prtr",
// colour space GRAY, ICC version 2 as PDF/X-3 reads it) for black ink on uncoated offset paper.
#include <expected>
#include <string>
#include <string_view>

namespace app {

// The printing condition the profile describes; the output intent names it in the same words.
inline constexpr std::string_view GRAUDRUCK_BEDINGUNG = "Offset printing, uncoated paper, black and white";

// The profile's bytes: the tone curve of black ink with the dot gain of uncoated paper, relative
// to the paper white (D50).
std::expected<std::string, std::string> grauprofil();

}  // namespace app

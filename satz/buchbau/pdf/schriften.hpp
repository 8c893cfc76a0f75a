#pragma once
// Which of the template's font candidates the typesetter offers. The known-font set is asked of
// the engine once per process: one compile that names every candidate, whose "unknown font
// family" warnings name the missing ones. Names are compared without regard to case.
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace satz {

inline constexpr std::string_view serifen_kandidaten[] = {"Noto Serif", "Liberation Serif", "DejaVu Serif",
                                                          "Libertinus Serif"};
inline constexpr std::string_view sans_kandidaten[] = {"Noto Sans", "Liberation Sans", "DejaVu Sans", "Fira Sans"};
inline constexpr std::string_view mono_kandidaten[] = {"DejaVu Sans Mono", "Liberation Mono"};

// The lower-cased family names the typesetter offers.
using Schriftbestand = std::set<std::string, std::less<>>;

// The candidates found in the set, in candidate order; all of them when none is found.
std::vector<std::string> vorhandene_schriften(std::span<const std::string_view> kandidaten,
                                              const Schriftbestand& bestand);

// The same against the process-wide set, built on first use.
std::vector<std::string> vorhandene_schriften(std::span<const std::string_view> kandidaten);

// A Typst array of the available candidates: ("A", "B",).
std::string schriftliste_typst(std::span<const std::string_view> kandidaten);

// The candidates the engine reports missing, read from its warnings.
Schriftbestand fehlende_schriften(std::span<const std::string> warnungen);

}  // namespace satz

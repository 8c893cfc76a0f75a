#pragma once
// The recording rules applied after every edit; they only ever add.
#include <cstdint>
#include <string_view>

#include "kern/statistik/statistik.hpp"

namespace kern {

// A pause shorter than this is writing time; a longer one begins a new session.
inline constexpr std::uint64_t pausengrenze_sekunden = 300;

// The change of the word count on that day (creating the day's entry also when it is 0).
void tag_woerter_erfassen(Statistik& statistik, Datum datum, std::uint64_t vorher, std::uint64_t nachher);

// A short pause after an earlier edit is writing time of the day; otherwise a session begins.
void tag_zeit_erfassen(Statistik& statistik, Datum datum, bool frueher_erfasst, std::uint64_t pause);

// The change of the word count and the writing time on the chapter's entry.
void kapitel_zeit_erfassen(Statistik& statistik, const std::string& kapitel, std::uint64_t vorher, std::uint64_t nachher,
                           bool frueher_erfasst, std::uint64_t pause);

}  // namespace kern

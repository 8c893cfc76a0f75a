#pragma once
// What the statistics page reads: a day's values, the streak, sums over days and the grid
// of the last weeks.
#include <array>
#include <cstdint>
#include <vector>

#include "kern/statistik/statistik.hpp"

namespace kern {

// A copy of the day's values, all 0 for a day without an entry.
Tag tag_werte(const Statistik& statistik, Datum datum);

// Days in a row with net words above 0, ending today, or yesterday while today has none yet.
std::uint32_t streak_tage(const Statistik& statistik, Datum heute);

// Sums over the days today − i for von ≤ i < bis; a sum beyond the type's range stops at its end.
std::int64_t woerter_im_zeitraum(const Statistik& statistik, Datum heute, std::uint32_t von, std::uint32_t bis);
std::uint64_t sekunden_im_zeitraum(const Statistik& statistik, Datum heute, std::uint32_t von, std::uint32_t bis);
std::uint64_t hinzu_im_zeitraum(const Statistik& statistik, Datum heute, std::uint32_t von, std::uint32_t bis);

struct Rasterzelle {
  Datum datum;
  std::int64_t wert;  // net words; −1 for a date after today

  bool operator==(const Rasterzelle&) const = default;
};

using Rasterwoche = std::array<Rasterzelle, 7>;  // Monday first

// n weeks, oldest first, the last being the week that begins on the given Monday.
std::vector<Rasterwoche> aktivitaet_raster(const Statistik& statistik, Datum montag, Datum heute, std::uint32_t wochen);

}  // namespace kern

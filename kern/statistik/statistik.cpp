/*
 * Supplies the day key, the local date and the net word count that recording and evaluation share.
 */
#include "kern/statistik/statistik.hpp"

#include <algorithm>
#include <ctime>
#include <limits>

#include <fmt/format.h>

namespace kern {

std::string tagesschluessel(Datum datum) {
  // Zero padding makes the text order of the keys the calendar order.
  return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(datum.year()), static_cast<unsigned>(datum.month()),
                     static_cast<unsigned>(datum.day()));
}

Datum lokales_datum(std::chrono::system_clock::time_point zeitpunkt) {
  const std::time_t t = std::chrono::system_clock::to_time_t(zeitpunkt);
  std::tm lokal{};
  ::localtime_r(&t, &lokal);
  // tm_year counts from 1900 and tm_mon from 0: March 2025 arrives as 125 and 2.
  return Datum{std::chrono::year{lokal.tm_year + 1900}, std::chrono::month{static_cast<unsigned>(lokal.tm_mon + 1)},
               std::chrono::day{static_cast<unsigned>(lokal.tm_mday)}};
}

// Differences beyond the signed range (only a damaged file holds such counts) stop at its ends.
std::int64_t netto(const Tag& tag) {
  constexpr auto grenze = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (tag.hinzu >= tag.entfernt) return static_cast<std::int64_t>(std::min(tag.hinzu - tag.entfernt, grenze));
  // Capping before the cast keeps the negation in range; the lowest result is the negative of the
  // maximum.
  return -static_cast<std::int64_t>(std::min(tag.entfernt - tag.hinzu, grenze));
}

}  // namespace kern

/*
 * Answers read-only questions about a statistics record. Streak, range sums and week grid all look
 * days up through tag_werte, so a date without an entry counts as zeros instead of failing. None
 * of it reads the clock: the caller passes today's date, and every other date is derived from it
 * or from the given Monday.
 */
#include "kern/statistik/auswertung.hpp"

#include <limits>

namespace kern {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Goes through sys_days because a year_month_day has no day arithmetic: 1 March 2025 less 1 day is
// 28 February 2025.
Datum tage_vorher(Datum datum, std::int64_t n) { return Datum{sys_days{datum} - days{n}}; }

// Sums that would leave the type's range stop at its end: a damaged file may hold counts near it.
template <typename Summe>
Summe begrenzt_addieren(Summe summe, Summe wert) {
  Summe ergebnis;
  if (!__builtin_add_overflow(summe, wert, &ergebnis)) return ergebnis;
  // The sign of the addend tells which end was passed; for unsigned sums it is never negative, so
  // they stop at the maximum.
  return wert < 0 ? std::numeric_limits<Summe>::min() : std::numeric_limits<Summe>::max();
}

template <typename Summe, typename Wert>
Summe zeitraum_summe(const Statistik& statistik, Datum heute, std::uint32_t von, std::uint32_t bis, Wert&& wert) {
  // An empty or reversed range skips the loop and gives 0; von 0 and bis 7 cover today and the six
  // days before.
  Summe summe = 0;
  for (std::uint32_t i = von; i < bis; ++i)
    summe = begrenzt_addieren<Summe>(summe, wert(tag_werte(statistik, tage_vorher(heute, i))));
  return summe;
}

}  // namespace

Tag tag_werte(const Statistik& statistik, Datum datum) {
  auto eintrag = statistik.tage.find(tagesschluessel(datum));
  return eintrag == statistik.tage.end() ? Tag{} : eintrag->second;
}

std::uint32_t streak_tage(const Statistik& statistik, Datum heute) {
  // With no net words today or yesterday the walk stops at once and the result is 0.
  Datum tag = netto(tag_werte(statistik, heute)) > 0 ? heute : tage_vorher(heute, 1);
  std::uint32_t anzahl = 0;
  // Every counted day has an entry, so the walk ends within the number of entries.
  while (netto(tag_werte(statistik, tag)) > 0) {
    ++anzahl;
    tag = tage_vorher(tag, 1);
  }
  return anzahl;
}

std::int64_t woerter_im_zeitraum(const Statistik& statistik, Datum heute, std::uint32_t von, std::uint32_t bis) {
  return zeitraum_summe<std::int64_t>(statistik, heute, von, bis, [](const Tag& t) { return netto(t); });
}

std::uint64_t sekunden_im_zeitraum(const Statistik& statistik, Datum heute, std::uint32_t von, std::uint32_t bis) {
  return zeitraum_summe<std::uint64_t>(statistik, heute, von, bis, [](const Tag& t) { return t.sekunden; });
}

std::uint64_t hinzu_im_zeitraum(const Statistik& statistik, Datum heute, std::uint32_t von, std::uint32_t bis) {
  return zeitraum_summe<std::uint64_t>(statistik, heute, von, bis, [](const Tag& t) { return t.hinzu; });
}

std::vector<Rasterwoche> aktivitaet_raster(const Statistik& statistik, Datum montag, Datum heute, std::uint32_t wochen) {
  std::vector<Rasterwoche> raster;
  raster.reserve(wochen);
  // Tests before decrementing, so the unsigned counter ends cleanly at 0: for 3 weeks w is 2, 1,
  // 0, and the weeks begin 14, 7 and 0 days before montag.
  for (std::uint32_t w = wochen; w-- > 0;) {
    const sys_days anfang = sys_days{montag} - days{7 * static_cast<std::int64_t>(w)};
    Rasterwoche woche;
    for (int i = 0; i < 7; ++i) {
      const Datum datum{anfang + days{i}};
      woche[static_cast<std::size_t>(i)] = {datum, sys_days{datum} > sys_days{heute} ? -1 : netto(tag_werte(statistik, datum))};
    }
    raster.push_back(woche);
  }
  return raster;
}

}  // namespace kern

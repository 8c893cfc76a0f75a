/*
 * Follows writing statistics from single edits to their evaluation. The low-level functions add
 * word differences and pauses to a day or a chapter; the bookkeeping calls them with the time and
 * word count it remembers from the previous edit. Opening a volume or showing a chapter resets
 * that memory, so it has to happen before the next edit is recorded. The evaluation then derives
 * streaks, sums over periods and an activity grid, with dates and clock times passed in to keep
 * results repeatable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

#include "kern/statistik/auswertung.hpp"
#include "kern/statistik/buchfuehrung.hpp"
#include "kern/statistik/erfassen.hpp"

using namespace kern;
using namespace std::chrono_literals;
using std::chrono::March;

namespace {
const Datum heute = 2025y / March / 7;
// Far enough from the clock's zero point that a test can also step backwards from it.
const auto anfang = std::chrono::steady_clock::time_point{} + 1000h;

// The detour through sys_days makes day arithmetic cross month and year ends correctly.
Datum vor(int tage) { return Datum{std::chrono::sys_days{heute} - std::chrono::days{tage}}; }
}  // namespace

TEST(Tagesschluessel, VierstelligesJahrZweistelligerMonatUndTag) {
  EXPECT_EQ(tagesschluessel(heute), "2025-03-07");
  EXPECT_EQ(tagesschluessel(2024y / std::chrono::December / 31), "2024-12-31");
}

TEST(Erfassen, WoerterHinzuOderEntferntAberNieWeniger) {
  Statistik s;
  // An edit that leaves the count unchanged still creates the day's entry, with all zeros.
  tag_woerter_erfassen(s, heute, 100, 100);
  EXPECT_EQ(s.tage.at("2025-03-07"), (Tag{0, 0, 0, 0}));
  // Only the net difference of one edit is visible: 100 to 98 books 2 removed words and none
  // added. The next step adds 12 without reducing the 2.
  tag_woerter_erfassen(s, heute, 100, 98);   // five words deleted, three typed
  tag_woerter_erfassen(s, heute, 98, 110);
  EXPECT_EQ(s.tage.at("2025-03-07"), (Tag{12, 2, 0, 0}));
  // False means there was no earlier edit, so no time is booked, only 6 removed words. The second
  // call adds 5 words and the 60 seconds of its pause.
  kapitel_zeit_erfassen(s, "kap-01", 10, 4, false, 0);
  kapitel_zeit_erfassen(s, "kap-01", 4, 9, true, 60);
  EXPECT_EQ(s.kapitel.at("kap-01"), (KapitelZeit{60, 5, 6}));
}

TEST(Erfassen, PauseUnterFuenfMinutenIstSchreibzeitSonstNeueSitzung) {
  Statistik s;
  // Without an earlier edit the pause of 5 is ignored and a session starts. A pause of 299 seconds
  // counts as writing; at exactly 300 a new session starts and the pause is not booked.
  tag_zeit_erfassen(s, heute, false, 5);
  tag_zeit_erfassen(s, heute, true, 299);
  EXPECT_EQ(s.tage.at("2025-03-07"), (Tag{0, 0, 299, 1}));
  tag_zeit_erfassen(s, heute, true, 300);
  EXPECT_EQ(s.tage.at("2025-03-07"), (Tag{0, 0, 299, 2}));
  kapitel_zeit_erfassen(s, "k", 0, 0, true, 300);
  kapitel_zeit_erfassen(s, "k", 0, 0, true, 299);
  EXPECT_EQ(s.kapitel.at("k").sekunden, 299u);
}

TEST(Buchfuehrung, ErsteBearbeitungNachDemOeffnenBeginntEineSitzung) {
  Schreibbuchfuehrung b;
  b.letzte_bearbeitung = anfang;  // an edit of the volume opened before
  // Opening must forget the earlier edit. Otherwise the next one, a second later, would book that
  // second and start no session.
  band_geoeffnet(b, Statistik{}, 50);
  bearbeitung_erfassen(b, heute, anfang + 1s, "kap-01", 53);
  EXPECT_EQ(b.statistik.tage.at("2025-03-07"), (Tag{3, 0, 0, 1}));
  EXPECT_EQ(b.statistik.kapitel.at("kap-01"), (KapitelZeit{0, 3, 0}));
  EXPECT_TRUE(b.geaendert);
  EXPECT_EQ(b.woerter, 53u);

  // The words fall from 53 to 50, so 3 count as removed, and the session continues because the
  // pause is below 300 seconds.
  bearbeitung_erfassen(b, heute, anfang + 1s + 299900ms, "kap-01", 50);  // 299.9 s count as 299
  EXPECT_EQ(b.statistik.tage.at("2025-03-07"), (Tag{3, 3, 299, 1}));
  EXPECT_EQ(b.statistik.kapitel.at("kap-01"), (KapitelZeit{299, 3, 3}));

  // The previous edit was at 300.9 s, so the pause is 699.1 s: a new session without added time.
  bearbeitung_erfassen(b, heute, anfang + 1000s, "kap-01", 50);
  EXPECT_EQ(b.statistik.tage.at("2025-03-07"), (Tag{3, 3, 299, 2}));

  // Sets the starting count for the newly shown chapter. Without it, the next edit would compare 8
  // with the 50 words of kap-01 and book 42 removed words.
  kapitel_gezeigt(b, 7);
  bearbeitung_erfassen(b, heute, anfang + 1010s, "kap-02", 8);
  EXPECT_EQ(b.statistik.kapitel.at("kap-02"), (KapitelZeit{10, 1, 0}));
}

// Steady typing books its time: 18 edits 0.4 s apart are 6.8 s of writing, whole seconds booked
// as the fractions make them, the rest carried past a break.
TEST(Buchfuehrung, BruchteileVonSekundenSammelnSich) {
  Schreibbuchfuehrung b;
  band_geoeffnet(b, Statistik{}, 0);
  auto jetzt = anfang;
  bearbeitung_erfassen(b, heute, jetzt, "k", 1);
  // The 17 pauses add up to 6.8 s, of which 6 are booked and 0.8 carried. Truncating each pause on
  // its own would give 0.
  for (std::uint64_t w = 2; w <= 18; ++w) bearbeitung_erfassen(b, heute, jetzt += 400ms, "k", w);
  EXPECT_EQ(b.statistik.tage.at("2025-03-07").sekunden, 6u);
  EXPECT_EQ(b.statistik.kapitel.at("k").sekunden, 6u);
  // The long break books nothing and keeps the carried 0.8 s. The following 0.2 s complete the
  // seventh second.
  bearbeitung_erfassen(b, heute, jetzt += 600s, "k", 19);
  bearbeitung_erfassen(b, heute, jetzt += 200ms, "k", 20);
  EXPECT_EQ(b.statistik.tage.at("2025-03-07"), (Tag{20, 0, 7, 2}));
  EXPECT_EQ(b.statistik.kapitel.at("k").sekunden, 7u);
  // One millisecond below the limit still continues the session and books 299 whole seconds.
  bearbeitung_erfassen(b, heute, jetzt += 299999ms, "k", 21);
  EXPECT_EQ(b.statistik.tage.at("2025-03-07"), (Tag{21, 0, 7 + 299, 2}));
}

TEST(Buchfuehrung, ZurueckgegangeneUhrGibtPauseNull) {
  Schreibbuchfuehrung b;
  band_geoeffnet(b, Statistik{}, 0);
  bearbeitung_erfassen(b, heute, anfang, "k", 1);
  // A negative pause is treated as zero: the words count, the session goes on and no time is
  // subtracted.
  bearbeitung_erfassen(b, heute, anfang - 10s, "k", 2);
  EXPECT_EQ(b.statistik.tage.at("2025-03-07"), (Tag{2, 0, 0, 1}));
}

TEST(Auswertung, StreakZeitraeumeUndTageswerte) {
  Statistik s;
  s.tage[tagesschluessel(heute)] = Tag{0, 0, 60, 1};
  s.tage[tagesschluessel(vor(1))] = Tag{10, 0, 120, 1};
  s.tage[tagesschluessel(vor(2))] = Tag{5, 0, 30, 1};
  // Ten words were added but forty removed. The net result is negative, so this day ends the
  // streak despite its added words.
  s.tage[tagesschluessel(vor(3))] = Tag{10, 40, 5, 1};
  s.tage[tagesschluessel(vor(4))] = Tag{7, 0, 0, 1};
  // Today has no words yet, which does not break the streak: it counts yesterday and the day
  // before. Once today gains a word, it becomes the third day.
  EXPECT_EQ(streak_tage(s, heute), 2u);
  s.tage[tagesschluessel(heute)].hinzu = 1;
  EXPECT_EQ(streak_tage(s, heute), 3u);
  EXPECT_EQ(streak_tage(Statistik{}, heute), 0u);

  // The two numbers are days back from today, the first included and the second not, so 3 to 3 is
  // empty. For 1 to 4 the seconds are 120 + 30 + 5 = 155.
  EXPECT_EQ(woerter_im_zeitraum(s, heute, 0, 1), 1);
  EXPECT_EQ(woerter_im_zeitraum(s, heute, 0, 7), 1 + 10 + 5 - 30 + 7);
  EXPECT_EQ(woerter_im_zeitraum(s, heute, 3, 3), 0);
  EXPECT_EQ(sekunden_im_zeitraum(s, heute, 1, 4), 155u);
  EXPECT_EQ(hinzu_im_zeitraum(s, heute, 0, 30), 33u);
  EXPECT_EQ(tag_werte(s, vor(20)), Tag{});
}

// A damaged file may hold counts near the top of the range: net words and sums stop at the ends
// of their types instead of wrapping round to the other sign.
TEST(Auswertung, ExtremeZaehlerLaufenNichtUeber) {
  constexpr auto riesig = std::numeric_limits<std::uint64_t>::max();
  constexpr auto hoechstens = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(netto(Tag{riesig, 0, 0, 0}), hoechstens);
  EXPECT_EQ(netto(Tag{0, riesig, 0, 0}), -hoechstens);
  // Both counters exceed the signed range, yet their difference is exact, so the subtraction must
  // come before the limit is applied.
  EXPECT_EQ(netto(Tag{riesig, riesig - 3, 0, 0}), 3);
  Statistik s;
  s.tage[tagesschluessel(heute)] = Tag{riesig, 0, riesig, 0};
  s.tage[tagesschluessel(vor(1))] = Tag{riesig, 0, riesig, 0};
  EXPECT_EQ(woerter_im_zeitraum(s, heute, 0, 7), hoechstens);
  EXPECT_EQ(sekunden_im_zeitraum(s, heute, 0, 7), riesig);
  EXPECT_EQ(hinzu_im_zeitraum(s, heute, 0, 7), riesig);
  s.tage[tagesschluessel(heute)] = Tag{0, riesig, 0, 0};
  s.tage[tagesschluessel(vor(1))] = Tag{0, riesig, 0, 0};
  // A single day stops at the negated maximum, one above the minimum. Adding two such days would
  // pass the lower end, so the sum stops at the minimum itself.
  EXPECT_EQ(woerter_im_zeitraum(s, heute, 0, 7), std::numeric_limits<std::int64_t>::min());
}

TEST(Auswertung, RasterMitZukunftAlsMinusEins) {
  Statistik s;
  s.tage["2025-03-07"] = Tag{20, 5, 0, 1};
  s.tage["2025-02-24"] = Tag{3, 0, 0, 1};
  const Datum montag = 2025y / March / 3;  // 7 March 2025 is a Friday
  // Each entry is a week from Monday to Sunday, oldest first, and the given Monday starts the last
  // one. Index 4 is therefore Friday with 20 - 5 = 15, and index 24 begins on 24 February. Days
  // after today hold -1, which separates them from past days without writing, which hold 0.
  const auto raster = aktivitaet_raster(s, montag, heute, 26);
  ASSERT_EQ(raster.size(), 26u);
  EXPECT_EQ(raster.back()[0].datum, montag);
  EXPECT_EQ(raster.back()[4], (Rasterzelle{heute, 15}));
  EXPECT_EQ(raster.back()[5].wert, -1);
  EXPECT_EQ(raster.back()[6], (Rasterzelle{2025y / March / 9, -1}));
  EXPECT_EQ(raster[24][0], (Rasterzelle{2025y / std::chrono::February / 24, 3}));
  EXPECT_EQ(raster.front()[0].datum, Datum{std::chrono::sys_days{montag} - std::chrono::weeks{25}});
  EXPECT_EQ(raster.front()[0].wert, 0);
}

TEST(LokalesDatum, IstDerKalendertagDerOrtszeit) {
  const char* vorher = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer from getenv; afterwards the pointer only
  // tells whether the variable existed.
  const std::string alt = vorher ? vorher : "";
  ::setenv("TZ", "Europe/Berlin", 1);
  ::tzset();
  const auto zeitpunkt = std::chrono::sys_days{2025y / March / 6} + 23h + 30min;  // 00:30 in Berlin
  // 23:30 UTC is already the next day in Berlin, one hour ahead in winter. An hour earlier it is
  // still the 6th there. These checks do not abort the test, so the time zone below is restored
  // even if one fails.
  EXPECT_EQ(lokales_datum(zeitpunkt), heute);
  EXPECT_EQ(lokales_datum(zeitpunkt - 1h), 2025y / March / 6);
  if (vorher) ::setenv("TZ", alt.c_str(), 1);
  else ::unsetenv("TZ");
  ::tzset();
}

// The labels of a stored version: its date against today in the local zone, its size, its day
// range; and the writing sessions its neighbours form.
#include <gtest/gtest.h>

#include <ctime>

#include "app/shell/zeitleiste/stand_beschriftung.hpp"
#include "app/shell/zeitleiste/zeitleiste.hpp"

namespace {

// Compares labels and session ranges with fixed expected values. lokal builds its times in the
// machine's own zone, so the expected clock times hold wherever the tests run; staende turns such
// times into stored versions for the session tests.
kern::Zeitpunkt lokal(int jahr, int monat, int tag, int stunde, int minute) {
  std::tm tm{};
  tm.tm_year = jahr - 1900;
  tm.tm_mon = monat - 1;
  tm.tm_mday = tag;
  tm.tm_hour = stunde;
  tm.tm_min = minute;
  // -1 lets mktime work out whether summer time applies; a fixed 0 would shift the June times by
  // an hour in zones that have it.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// Each case carries its own present moment, since the one for yesterday needs a time just after
// midnight.
struct Datumsfall {
  kern::Zeitpunkt zeit, jetzt;
  const char* text;
  const char* abschnitt;
};

TEST(StandBeschriftung, DatumUndAbschnittGegenHeute) {
  const auto jetzt = lokal(2025, 6, 14, 10, 0);  // a Saturday
  // Calendar days count, not hours: two minutes across midnight already make "gestern". Six days
  // back still gives the weekday, seven does not, and 31 days back is "Älter". A later day keeps
  // its plain date but falls under "Heute".
  const std::vector<Datumsfall> faelle{
      {lokal(2025, 6, 14, 9, 5), jetzt, "heute, 09:05", "Heute"},
      {lokal(2025, 6, 13, 23, 59), lokal(2025, 6, 14, 0, 1), "gestern, 23:59", "Gestern"},
      {lokal(2025, 6, 12, 17, 40), jetzt, "Donnerstag, 12.06., 17:40", "Diese Woche"},
      {lokal(2025, 6, 8, 8, 0), jetzt, "Sonntag, 08.06., 08:00", "Diese Woche"},
      {lokal(2025, 6, 7, 8, 0), jetzt, "07.06., 08:00", "Letzte 30 Tage"},
      {lokal(2025, 5, 14, 8, 0), jetzt, "14.05., 08:00", "Älter"},
      {lokal(2024, 1, 3, 8, 0), jetzt, "03.01.2024, 08:00", "Älter"},
      {lokal(2025, 6, 16, 8, 0), jetzt, "16.06., 08:00", "Heute"},
  };
  for (const Datumsfall& f : faelle) {
    EXPECT_EQ(app::datum_text(f.zeit, f.jetzt), f.text);
    EXPECT_EQ(app::tagesabschnitt(f.zeit, f.jetzt), f.abschnitt) << f.text;
  }
}

TEST(StandBeschriftung, Groesse) {
  // Zero still shows 1 KB. Halves go to the even number: 1536 bytes are 1.5 and give 2, 2560 are
  // 2.5 and also give 2. MB begins at exactly 1,048,576 bytes.
  const std::vector<std::pair<std::uint64_t, const char*>> faelle{
      {0, "1 KB"},          {1535, "1 KB"},          {1536, "2 KB"},           {2560, "2 KB"},
      {1'047'552, "1023 KB"}, {1'048'575, "1024 KB"}, {1'048'576, "1,0 MB"}, {2'516'582, "2,4 MB"},
  };
  for (const auto& [bytes, text] : faelle) EXPECT_EQ(app::standgroesse_text(bytes), text) << bytes;
}

std::vector<kern::Stand> staende(std::vector<kern::Zeitpunkt> zeiten) {
  std::vector<kern::Stand> s;
  for (auto z : zeiten) s.push_back(kern::Stand{.pfad = {}, .zeit = z, .name = std::nullopt, .wortzahl = std::nullopt});
  return s;
}

TEST(StandBeschriftung, Schreibsitzungen) {
  using app::Sitzung;
  using std::chrono::seconds;
  // 11:20 comes 31 minutes after 10:49; the three before are one stretch with short pauses.
  EXPECT_EQ(app::sitzungen_bilden(staende({lokal(2025, 6, 14, 11, 20), lokal(2025, 6, 14, 10, 49),
                                           lokal(2025, 6, 14, 10, 20), lokal(2025, 6, 14, 10, 0)})),
            (std::vector<Sitzung>{{0, 1}, {1, 4}}));
  const auto t = lokal(2025, 6, 14, 12, 0);
  // A pause of exactly 30 minutes splits, one second less does not. The ranges are half open: {0,
  // 2} covers indices 0 and 1.
  EXPECT_EQ(app::sitzungen_bilden(staende({t, t - seconds(1800)})), (std::vector<Sitzung>{{0, 1}, {1, 2}}));
  EXPECT_EQ(app::sitzungen_bilden(staende({t, t - seconds(1799)})), (std::vector<Sitzung>{{0, 2}}));
  // Equal times and a list out of order never split.
  EXPECT_EQ(app::sitzungen_bilden(staende({t, t, t + seconds(600)})), (std::vector<Sitzung>{{0, 3}}));
  EXPECT_TRUE(app::sitzungen_bilden({}).empty());
  // The 4000 s pause splits and the 100 s one does not, so index 2 lies in the session of indices
  // 1 and 2.
  EXPECT_EQ(app::sitzung_von(staende({t, t - seconds(4000), t - seconds(4100)}), 2), (Sitzung{1, 3}));
}

}  // namespace

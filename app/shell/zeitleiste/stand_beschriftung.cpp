/*
 * Turns the times and sizes of stored versions into German labels. Distances are counted in local
 * calendar days, not in spans of 24 hours: at 00:10 a version from 23:50 is already "gestern".
 * datum_text labels a single version and tagesabschnitt the group it falls into, both from the
 * same day count.
 */
#include "app/shell/zeitleiste/stand_beschriftung.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <ctime>
#include <string_view>

#include "kern/text/dezimal.hpp"

namespace app {

namespace {

std::tm lokal(kern::Zeitpunkt zeit) {
  const std::time_t t = std::chrono::system_clock::to_time_t(zeit);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

// Positive for the past, 0 for today, negative when zeit lies on a later day than jetzt.
long tage_zurueck(kern::Zeitpunkt zeit, kern::Zeitpunkt jetzt) { return kern::lokaler_tag(jetzt) - kern::lokaler_tag(zeit); }

std::string_view wochentag(int tm_wday) {
  static constexpr std::array<std::string_view, 7> namen{"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                                         "Donnerstag", "Freitag", "Samstag"};
  // Expects 0 to 6 counted from Sunday, as localtime_r sets it; the index is not checked.
  return namen[static_cast<std::size_t>(tm_wday)];
}

}  // namespace

std::string zeit_formatiert(kern::Zeitpunkt zeit, const char* muster) {
  const std::tm tm = lokal(zeit);
  std::array<char, 64> puffer{};
  // strftime returns 0 when the result and its terminator do not fit into 64 bytes; the text is
  // then empty.
  const std::size_t n = std::strftime(puffer.data(), puffer.size(), muster, &tm);
  return std::string(puffer.data(), n);
}

std::string uhrzeit_text(kern::Zeitpunkt zeit) {
  const std::tm tm = lokal(zeit);
  return fmt::format("{:02}:{:02}", tm.tm_hour, tm.tm_min);
}

std::string datum_text(kern::Zeitpunkt zeit, kern::Zeitpunkt jetzt) {
  const std::string uhr = uhrzeit_text(zeit);
  const long d = tage_zurueck(zeit, jetzt);
  if (d == 0) return fmt::format("heute, {}", uhr);
  if (d == 1) return fmt::format("gestern, {}", uhr);
  // Stops at 6, since a version 7 days old would bear today's weekday. A time on a future day
  // matches none of these cases and gets the plain date below.
  if (d >= 2 && d <= 6) return fmt::format("{}, {}, {}", wochentag(lokal(zeit).tm_wday), zeit_formatiert(zeit, "%d.%m."), uhr);
  const bool dieses_jahr = lokal(zeit).tm_year == lokal(jetzt).tm_year;
  return fmt::format("{}, {}", zeit_formatiert(zeit, dieses_jahr ? "%d.%m." : "%d.%m.%Y"), uhr);
}

std::string datum_text(kern::Zeitpunkt zeit) { return datum_text(zeit, std::chrono::system_clock::now()); }

std::string standgroesse_text(std::uint64_t bytes) {
  constexpr std::uint64_t mib = 1'048'576;
  if (bytes < mib) {
    // 300 bytes round to 0 and are raised to 1 KB, so nothing shows as empty; 2,600 bytes give 3
    // KB.
    const double kb = std::max(std::nearbyint(static_cast<double>(bytes) / 1024.0), 1.0);
    return fmt::format("{:.0f} KB", kb);
  }
  return fmt::format("{} MB", kern::dezimal(static_cast<double>(bytes) / static_cast<double>(mib), 1));
}

std::string tagesabschnitt(kern::Zeitpunkt zeit, kern::Zeitpunkt jetzt) {
  const long d = tage_zurueck(zeit, jetzt);
  // A future day counts as today here, while datum_text shows its date.
  if (d <= 0) return "Heute";
  if (d == 1) return "Gestern";
  // Covers 2 to 6 days back, whatever weekday it is now, so it can reach into the previous
  // calendar week.
  if (d <= 6) return "Diese Woche";
  if (d <= 30) return "Letzte 30 Tage";
  return "Älter";
}

}  // namespace app

/*
 * Turns instants into local clock texts and reads such texts back. Both readers take digits from
 * fixed positions with ziffern and check ranges before they compute anything. rfc3339_lesen then
 * works by pure day and second arithmetic, since its text carries its own offset, while
 * zeitstempel_lesen has to ask the C library which instant the local zone gives a reading. Going
 * the other way, lokal supplies the broken-down local time for both the writer and the day number.
 */
#include "kern/io/zeit.hpp"

#include <cstdio>
#include <ctime>

#include <fmt/format.h>

namespace kern {

namespace {

// localtime_r fills a struct owned by the caller, so calls on several threads share no static
// buffer.
std::tm lokal(std::time_t sekunden) {
  std::tm t{};
  ::localtime_r(&sekunden, &t);
  return t;
}

// The length is checked before any character is read, so callers may ask for positions past the
// end. Signs and blanks fail like letters. After a failure wert may hold a partial number and must
// not be used.
bool ziffern(std::string_view text, std::size_t ab, std::size_t n, int& wert) {
  if (ab + n > text.size()) return false;
  wert = 0;
  for (std::size_t i = ab; i < ab + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    wert = wert * 10 + (text[i] - '0');
  }
  return true;
}

// Days from 1970-01-01 of a proleptic Gregorian date.
long tage_seit_epoche(int jahr, unsigned monat, unsigned tag) {
  const std::chrono::year_month_day datum{std::chrono::year(jahr), std::chrono::month(monat), std::chrono::day(tag)};
  return std::chrono::sys_days(datum).time_since_epoch().count();
}

bool datum_gueltig(int jahr, int monat, int tag) {
  // Digit pairs reach at most 99, which fits the calendar types; ok() then refuses month 0 or 13
  // and days such as 2023-02-29.
  return std::chrono::year_month_day{std::chrono::year(jahr), std::chrono::month(static_cast<unsigned>(monat)),
                                     std::chrono::day(static_cast<unsigned>(tag))}
      .ok();
}

}  // namespace

Zeitpunkt aus_dateizeit(std::filesystem::file_time_type zeit) {
  // The file clock may count from another epoch than the system clock, so the value goes through
  // to_sys instead of being recast.
  return std::chrono::time_point_cast<Zeitpunkt::duration>(std::chrono::file_clock::to_sys(zeit));
}

std::filesystem::file_time_type als_dateizeit(Zeitpunkt zeit) {
  return std::chrono::time_point_cast<std::filesystem::file_time_type::duration>(std::chrono::file_clock::from_sys(zeit));
}

std::string rfc3339_schreiben(Zeitpunkt zeit) {
  // floor rounds towards the past, so the remainder is never negative: a quarter second before
  // 1970 becomes second -1 plus 750000000 ns.
  const auto sekunden = std::chrono::floor<std::chrono::seconds>(zeit);
  const long long nano = std::chrono::duration_cast<std::chrono::nanoseconds>(zeit - sekunden).count();
  const std::tm t = lokal(std::chrono::system_clock::to_time_t(sekunden));
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                                 t.tm_hour, t.tm_min, t.tm_sec);
  if (nano != 0) {
    // Nine digits lose zeros in threes: 120000000 ends as "120", 120500000 as "120500". Because
    // nano is not zero, the loop stops before the text is empty.
    std::string bruch = fmt::format("{:09}", nano);
    while (bruch.ends_with("000")) bruch.resize(bruch.size() - 3);
    text += "." + bruch;
  }
  const long versatz = t.tm_gmtoff;
  // The sign is split off so that division and remainder work on a positive number: -12600 gives 3
  // and 210 % 60 = 30, written "-03:30".
  const long betrag = versatz < 0 ? -versatz : versatz;
  text += fmt::format("{}{:02}:{:02}", versatz < 0 ? '-' : '+', betrag / 3600, betrag / 60 % 60);
  return text;
}

std::optional<Zeitpunkt> rfc3339_lesen(std::string_view text) {
  int jahr, monat, tag, stunde, minute, sekunde;
  // The length test of 19 must come before the single characters are indexed; ziffern guards
  // itself.
  if (!ziffern(text, 0, 4, jahr) || text.size() < 19 || text[4] != '-' || !ziffern(text, 5, 2, monat) ||
      text[7] != '-' || !ziffern(text, 8, 2, tag) || (text[10] != 'T' && text[10] != 't') ||
      !ziffern(text, 11, 2, stunde) || text[13] != ':' || !ziffern(text, 14, 2, minute) || text[16] != ':' ||
      !ziffern(text, 17, 2, sekunde))
    return std::nullopt;
  // Second 60 is let through for leap seconds; the sum below carries 23:59:60 into 00:00:00 of the
  // next day.
  if (!datum_gueltig(jahr, monat, tag) || stunde > 23 || minute > 59 || sekunde > 60) return std::nullopt;
  std::size_t pos = 19;
  long long nano = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    const std::size_t anfang = pos;
    // Weight of the next digit in nanoseconds: ".12" adds 100000000 and 20000000. After nine
    // digits it is 0, so further digits are consumed without effect.
    long long stelle = 100000000;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      nano += (text[pos] - '0') * stelle;
      stelle /= 10;
      ++pos;
    }
    if (pos == anfang) return std::nullopt;
  }
  long versatz = 0;
  if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
    ++pos;
  } else {
    int vs, vm;
    if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-') || !ziffern(text, pos + 1, 2, vs) ||
        pos + 3 >= text.size() || text[pos + 3] != ':' || !ziffern(text, pos + 4, 2, vm) || vs > 23 || vm > 59)
      return std::nullopt;
    // pos still points at the sign here and moves on only afterwards.
    versatz = (vs * 3600L + vm * 60L) * (text[pos] == '-' ? -1 : 1);
    pos += 6;
  }
  if (pos != text.size()) return std::nullopt;
  // A local reading is UTC plus its offset, so the offset is subtracted: 14:07:09+01:00 is
  // 13:07:09 UTC.
  const long long s = tage_seit_epoche(jahr, static_cast<unsigned>(monat), static_cast<unsigned>(tag)) * 86400LL +
                      stunde * 3600LL + minute * 60LL + sekunde - versatz;
  return Zeitpunkt(std::chrono::duration_cast<Zeitpunkt::duration>(std::chrono::seconds(s) + std::chrono::nanoseconds(nano)));
}

std::optional<Zeitpunkt> zeitstempel_lesen(std::string_view text) {
  int jahr, monat, tag, stunde, minute, sekunde;
  if (text.size() != 15 || text[8] != '-' || !ziffern(text, 0, 4, jahr) || !ziffern(text, 4, 2, monat) ||
      !ziffern(text, 6, 2, tag) || !ziffern(text, 9, 2, stunde) || !ziffern(text, 11, 2, minute) ||
      !ziffern(text, 13, 2, sekunde))
    return std::nullopt;
  if (!datum_gueltig(jahr, monat, tag) || stunde > 23 || minute > 59 || sekunde > 59) return std::nullopt;
  std::optional<std::time_t> frueheste;
  // The reading once as standard time and once as summer time; only those that read back as
  // the same clock reading exist.
  for (int sommerzeit : {0, 1}) {
    // Built anew in each round, because mktime normalises the fields it is given.
    std::tm t{};
    t.tm_year = jahr - 1900;
    t.tm_mon = monat - 1;
    t.tm_mday = tag;
    t.tm_hour = stunde;
    t.tm_min = minute;
    t.tm_sec = sekunde;
    t.tm_isdst = sommerzeit;
    const std::time_t s = std::mktime(&t);
    if (s == static_cast<std::time_t>(-1)) continue;
    const std::tm zurueck = lokal(s);
    // A skipped reading comes back shifted: 02:30 on a day when clocks jump from 02:00 to 03:00
    // returns as another hour in both rounds, so neither counts.
    if (zurueck.tm_year != jahr - 1900 || zurueck.tm_mon != monat - 1 || zurueck.tm_mday != tag ||
        zurueck.tm_hour != stunde || zurueck.tm_min != minute || zurueck.tm_sec != sekunde)
      continue;
    // In a repeated hour both rounds pass, and the summer reading, tried second, is the earlier
    // instant; hence the comparison.
    if (!frueheste || s < *frueheste) frueheste = s;
  }
  if (!frueheste) return std::nullopt;
  return std::chrono::system_clock::from_time_t(*frueheste);
}

long lokaler_tag(Zeitpunkt zeit) {
  const std::tm t = lokal(std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(zeit)));
  // Shifts the count from 1970 to year 1: the local date 1970-01-01 gives 0 + 719163.
  return tage_seit_epoche(t.tm_year + 1900, static_cast<unsigned>(t.tm_mon + 1), static_cast<unsigned>(t.tm_mday)) +
         719163;
}

}  // namespace kern

#pragma once
// The writing statistics of one volume: words added and removed, writing time and sessions
// per local day, and words and time per chapter.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace kern {

using Datum = std::chrono::year_month_day;

struct Tag {
  std::uint64_t hinzu = 0;
  std::uint64_t entfernt = 0;
  std::uint64_t sekunden = 0;
  std::uint32_t sitzungen = 0;

  bool operator==(const Tag&) const = default;
};

struct KapitelZeit {
  std::uint64_t sekunden = 0;
  std::uint64_t hinzu = 0;
  std::uint64_t entfernt = 0;

  bool operator==(const KapitelZeit&) const = default;
};

struct Statistik {
  std::map<std::string, Tag> tage;             // by day key "%Y-%m-%d", so in calendar order
  std::map<std::string, KapitelZeit> kapitel;  // by chapter id

  bool operator==(const Statistik&) const = default;
};

// "%Y-%m-%d": 7 March 2025 is "2025-03-07".
std::string tagesschluessel(Datum datum);

// The calendar date of the instant in the local time zone.
Datum lokales_datum(std::chrono::system_clock::time_point zeitpunkt);

// Net words of a day; may be negative, and stops at the ends of the signed range.
std::int64_t netto(const Tag& tag);

}  // namespace kern

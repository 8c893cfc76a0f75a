#pragma once
// Local clock readings and instants: RFC 3339 texts with the local offset and "%Y%m%d-%H%M%S"
// stamps read back into instants, telling a repeated local time from a skipped one.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kern {

using Zeitpunkt = std::chrono::system_clock::time_point;

// A file's modification time as an instant, and back.
Zeitpunkt aus_dateizeit(std::filesystem::file_time_type zeit);
std::filesystem::file_time_type als_dateizeit(Zeitpunkt zeit);

// "2024-03-05T14:07:09.120+01:00": the fraction only when not zero, in groups of three
// digits; the offset of the local zone at that instant, never "Z".
std::string rfc3339_schreiben(Zeitpunkt zeit);

// Any RFC 3339 date-time ("T" or "t", a fraction of any length, "Z" or an offset).
std::optional<Zeitpunkt> rfc3339_lesen(std::string_view text);

// A local "%Y%m%d-%H%M%S" reading: the earlier instant when the reading occurs twice (clocks
// set back), none when it never occurs (clocks set forward) or does not parse.
std::optional<Zeitpunkt> zeitstempel_lesen(std::string_view text);

// Days since 1 January of year 1 (that day is 1) of the local calendar date of the instant.
long lokaler_tag(Zeitpunkt zeit);

}  // namespace kern

#pragma once
// The labels the timeline gives a stored version: its date relative to today, its size, and the
// heading of the day range it falls in.
#include <cstdint>
#include <string>

#include "kern/io/zeit.hpp"

namespace app {

// "heute, 09:05", "gestern, 23:59", "Donnerstag, 12.06., 17:40" within the week, else
// "12.06., 17:40" in the current year and "03.01.2024, 08:00" before it. A time after today
// (a clock set back) gets its date, never a weekday.
std::string datum_text(kern::Zeitpunkt zeit, kern::Zeitpunkt jetzt);
std::string datum_text(kern::Zeitpunkt zeit);

// Whole KB (at least 1, ties to the even neighbour) below 1 MiB, else MB with one decimal
// comma: "1 KB", "1024 KB", "2,4 MB".
std::string standgroesse_text(std::uint64_t bytes);

// "Heute" (also for a future date), "Gestern", "Diese Woche", "Letzte 30 Tage" or "Älter".
std::string tagesabschnitt(kern::Zeitpunkt zeit, kern::Zeitpunkt jetzt);

// The local time of day as "HH:MM".
std::string uhrzeit_text(kern::Zeitpunkt zeit);

// The local time formatted by strftime's pattern.
std::string zeit_formatiert(kern::Zeitpunkt zeit, const char* muster);

}  // namespace app

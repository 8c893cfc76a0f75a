#pragma once
// The page "Zahlen": the open volume's writing pace (the day against the daily target, the last
// days, the streak, the forecast, the grid of the last 26 weeks) and the book as it stands (the
// parts' progress, the book's figures, the readability of the open chapter and of the book). It
// sends no message.
#include <cstdint>
#include <string>

#include "app/shell/anwendung.hpp"
#include "kern/statistik/statistik.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// The page for today's local date, and for a given date.
oberflaeche::Element<Nachricht> statistik_ansicht(const Anwendung& a);
oberflaeche::Element<Nachricht> statistik_ansicht(const Anwendung& a, kern::Datum heute);

// The look of a grid cell for a day's net words (−1 for a day after today) against the target.
oberflaeche::BehaelterOptikFn aktivitaet_stufe(std::int64_t wert, std::uint64_t pensum);

}  // namespace app

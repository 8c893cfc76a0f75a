/*
 * Turns the stream of edits into booked words, time and sessions. Opening a volume resets the
 * state, showing a chapter sets the word count the next edit is compared with, and each edit books
 * its difference and its pause before becoming the new base. Saving writes only a changed record.
 */
#include "kern/statistik/buchfuehrung.hpp"

#include <algorithm>

#include "kern/statistik/datei.hpp"
#include "kern/statistik/erfassen.hpp"

namespace kern {

namespace {

using std::chrono::seconds;

// The whole seconds of the pause to book, with the carried fractions. A pause that begins a new
// session books nothing and leaves the carry as it is; a short one never books the threshold.
std::uint64_t zu_buchende_sekunden(Schreibbuchfuehrung& buch, std::chrono::steady_clock::duration pause) {
  if (pause <= pause.zero()) return 0;
  // Passed on uncapped, so that the recording functions see a value at or above the threshold and
  // begin a session.
  if (pause >= seconds(pausengrenze_sekunden)) return static_cast<std::uint64_t>(std::chrono::floor<seconds>(pause).count());
  const auto summe = buch.nicht_gebucht + pause;
  // The carry can lift a short pause to the threshold: 0.6 s carried plus 299.5 s makes 300.1 s,
  // of which 299 are booked and 1.1 s stay carried.
  const seconds ganz = std::min(std::chrono::floor<seconds>(summe), seconds(pausengrenze_sekunden - 1));
  buch.nicht_gebucht = summe - ganz;
  return static_cast<std::uint64_t>(ganz.count());
}

}  // namespace

void band_geoeffnet(Schreibbuchfuehrung& buch, Statistik statistik, std::uint64_t woerter_des_kapitels) {
  // Leaves out the last member, which resets the carried time to zero as well.
  buch = Schreibbuchfuehrung{std::move(statistik), false, woerter_des_kapitels, std::nullopt};
}

void kapitel_gezeigt(Schreibbuchfuehrung& buch, std::uint64_t woerter_des_kapitels) { buch.woerter = woerter_des_kapitels; }

void bearbeitung_erfassen(Schreibbuchfuehrung& buch, Datum heute, std::chrono::steady_clock::time_point jetzt,
                          const std::string& kapitel, std::uint64_t woerter_nachher) {
  const bool frueher = buch.letzte_bearbeitung.has_value();
  const std::uint64_t pause = frueher ? zu_buchende_sekunden(buch, jetzt - *buch.letzte_bearbeitung) : 0;
  // Both word bookings need the old count, so they run before it is replaced below.
  tag_woerter_erfassen(buch.statistik, heute, buch.woerter, woerter_nachher);
  kapitel_zeit_erfassen(buch.statistik, kapitel, buch.woerter, woerter_nachher, frueher, pause);
  buch.woerter = woerter_nachher;
  tag_zeit_erfassen(buch.statistik, heute, frueher, pause);
  buch.letzte_bearbeitung = jetzt;
  buch.geaendert = true;
}

std::expected<void, std::string> buchfuehrung_speichern(Schreibbuchfuehrung& buch, const std::optional<std::filesystem::path>& bandordner) {
  if (!bandordner || !buch.geaendert) return {};
  auto gespeichert = statistik_speichern(buch.statistik, *bandordner);
  // After a failed save the flag stays set, and the next call tries again.
  if (gespeichert) buch.geaendert = false;
  return gespeichert;
}

}  // namespace kern

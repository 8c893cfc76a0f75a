/*
 * Books one edit on the entries for its day and its chapter, creating them on first use. Words go
 * by the difference of two counts, and a pause counts as time only after an earlier edit and below
 * the threshold.
 */
#include "kern/statistik/erfassen.hpp"

namespace kern {

namespace {
// A pause of 299 seconds is writing time, one of exactly 300 is not.
bool ist_schreibzeit(bool frueher_erfasst, std::uint64_t pause) { return frueher_erfasst && pause < pausengrenze_sekunden; }
}  // namespace

void tag_woerter_erfassen(Statistik& statistik, Datum datum, std::uint64_t vorher, std::uint64_t nachher) {
  Tag& tag = statistik.tage[tagesschluessel(datum)];
  // Subtracts the smaller count from the larger, since unsigned values would wrap: 120 to 100
  // words adds 20 to entfernt.
  if (nachher >= vorher) tag.hinzu += nachher - vorher;
  else tag.entfernt += vorher - nachher;
}

void tag_zeit_erfassen(Statistik& statistik, Datum datum, bool frueher_erfasst, std::uint64_t pause) {
  Tag& tag = statistik.tage[tagesschluessel(datum)];
  if (ist_schreibzeit(frueher_erfasst, pause)) tag.sekunden += pause;
  else tag.sitzungen += 1;
}

void kapitel_zeit_erfassen(Statistik& statistik, const std::string& kapitel, std::uint64_t vorher, std::uint64_t nachher,
                           bool frueher_erfasst, std::uint64_t pause) {
  KapitelZeit& zeit = statistik.kapitel[kapitel];
  if (nachher >= vorher) zeit.hinzu += nachher - vorher;
  else zeit.entfernt += vorher - nachher;
  if (ist_schreibzeit(frueher_erfasst, pause)) zeit.sekunden += pause;
}

}  // namespace kern

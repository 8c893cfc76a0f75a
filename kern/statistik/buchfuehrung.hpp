#pragma once
// The bookkeeping of edits that feeds the statistics of the open volume: the record, whether
// it changed since the last save, the open chapter's word count after the last recorded edit
// and the instant of that edit.
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "kern/statistik/statistik.hpp"

namespace kern {

struct Schreibbuchfuehrung {
  Statistik statistik;
  bool geaendert = false;
  std::uint64_t woerter = 0;
  std::optional<std::chrono::steady_clock::time_point> letzte_bearbeitung;
  // Writing time not yet booked: the record holds whole seconds, so the fractions of the pauses
  // are carried until they make one, and steady typing adds up.
  std::chrono::steady_clock::duration nicht_gebucht{};
};

// A volume was opened: its record, the flag and the instant cleared, so that the first edit
// begins a session.
void band_geoeffnet(Schreibbuchfuehrung& buch, Statistik statistik, std::uint64_t woerter_des_kapitels);

// Another chapter is shown: its count is the base of the next edit.
void kapitel_gezeigt(Schreibbuchfuehrung& buch, std::uint64_t woerter_des_kapitels);

// Records one edit of the open chapter that changed its text; `heute` is the local date and
// `jetzt` the instant of a monotonic clock, both taken by the caller.
void bearbeitung_erfassen(Schreibbuchfuehrung& buch, Datum heute, std::chrono::steady_clock::time_point jetzt,
                          const std::string& kapitel, std::uint64_t woerter_nachher);

// Saves the record when the volume has a folder and the record changed; success clears the flag.
std::expected<void, std::string> buchfuehrung_speichern(Schreibbuchfuehrung& buch, const std::optional<std::filesystem::path>& bandordner);

}  // namespace kern

#pragma once
// The one writer of book text to disk, shared by saving, autosave, quitting and switching.
#include <chrono>
#include <cstddef>
#include <expected>
#include <string>
#include <vector>

#include "app/shell/anwendung.hpp"

namespace app {

struct Geschrieben {
  std::size_t teile = 0;       // part files written
  bool reihenfolge = false;    // the order file's bytes changed on disk
  bool kapiteldaten = false;   // the bytes of ".zandorel/kapitel.json" changed on disk
  // For each part file changed outside the workbench since it was last read or written: the
  // line that names it and the backup that keeps that version.
  std::vector<std::string> aussen_geaendert;
};

// Manual: the old part texts become numbered backups; automatic: timestamped snapshots at most
// once per interval. Success clears the unsaved marks; an error keeps them all, so the next
// save tries again. The demo book only loses its marks.
std::expected<Geschrieben, std::string> band_schreiben(Anwendung& a, std::chrono::seconds intervall, bool manuell);

// The interval of the automatic saves' snapshots.
inline constexpr std::chrono::seconds autospeichern_abstand{600};

inline constexpr const char* alter_stand_text = " · alter Stand gesichert";

// The status line of a save: the lines of the part files changed outside take the place of
// `meldung` when there are any, so that each fits the status bar (its mark says the volume is
// saved); else `meldung`.
std::string mit_aussen_meldung(std::string meldung, const Geschrieben& g);

// The status line after a manual save.
std::string speichern_meldung(const Anwendung& a, const std::expected<Geschrieben, std::string>& ergebnis);

}  // namespace app

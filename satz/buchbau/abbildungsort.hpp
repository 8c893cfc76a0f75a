#pragma once
// Where a figure that a chapter shows lies: the print and the e-book read the same files.
#include <filesystem>
#include <string>

namespace satz {

enum class Bildlage { Gefunden, Aussen, Fehlt };

struct Abbildungsort {
  Bildlage lage = Bildlage::Fehlt;
  std::filesystem::path pfad;  // the file, when found
};

// The reference resolves against the first folder, then the second (the volume and the series
// folder). An absolute reference, one with "..", and a file that a link leads out of both
// folders lie outside: they are never read.
Abbildungsort abbildung_finden(const std::string& bezug, const std::filesystem::path& erster_ordner,
                               const std::filesystem::path& zweiter_ordner);

}  // namespace satz

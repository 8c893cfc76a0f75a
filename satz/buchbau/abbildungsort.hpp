#pragma once
// Where a file that goes into a book lies: the print and the e-book read the same files, and
// nothing outside the volume and the series folder.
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

// A file the build names itself (the cover, an entry of an images folder): found when it is a
// regular file (links followed) that lies in one of the two folders, outside when it or the
// file a link leads to lies in neither.
Abbildungsort datei_einordnen(const std::filesystem::path& datei, const std::filesystem::path& erster_ordner,
                              const std::filesystem::path& zweiter_ordner);

}  // namespace satz

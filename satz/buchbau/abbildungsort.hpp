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
// folder); an absolute reference stands for itself. Its ".." parts are resolved first, then the
// file is judged like one the build names itself: inside one of the two folders it is used,
// outside (by its path or by a link) it is never read.
Abbildungsort abbildung_finden(const std::string& bezug, const std::filesystem::path& erster_ordner,
                               const std::filesystem::path& zweiter_ordner);

// A file the build names itself (the cover, an entry of an images folder): found when it is a
// regular file (links followed) that lies in one of the two folders, outside when it or the
// file a link leads to lies in neither.
Abbildungsort datei_einordnen(const std::filesystem::path& datei, const std::filesystem::path& erster_ordner,
                              const std::filesystem::path& zweiter_ordner);

// The name under which a figure enters the print's files and the e-book's images: the
// reference itself when it is relative and every part of it a name, else a name of its own
// made from it (the engine refuses names that lead up or begin at the root), ending alike.
std::string abbildung_schluessel(const std::string& bezug);

}  // namespace satz

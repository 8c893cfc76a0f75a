#pragma once
// Loading a volume folder into a book: the part files in book order, their chapters, the
// book data and the chapter data.
#include <expected>
#include <filesystem>
#include <string>

#include "kern/lib/buch.hpp"

namespace kern {

// Fails with "Verzeichnis existiert nicht: {}", "Keine Markdown- oder Typst-Dateien in {}
// gefunden", or the error of reading the order file, listing the folder or reading a part
// file. Writes nothing. A listed name that is absolute or leads out of the folder, and a name
// listed a second time, is skipped like a missing file.
std::expected<Buch, std::string> buch_laden(const std::filesystem::path& ordner);

}  // namespace kern

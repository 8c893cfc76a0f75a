#pragma once
// The volume's e-book as one EPUB 3 file: container document, stylesheet, cover, the images of
// the images folder, every other figure the sections show, the drawn diagrams, one section per
// source, navigation document, NCX and package document, in this order. "mimetype" comes first and is stored; everything else is
// deflated; every entry is dated 1980-01-01.
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "satz/buchbau/quelldatei.hpp"

namespace satz {

struct EbookDaten {
  std::string titel;
  std::string untertitel;
  std::string autor;
  std::string sprache;
  std::string verlag;
  std::string uuid;
  std::string kurzname;
  std::string css;
  // The volume folder, then the series folder: a figure a section shows that the images folder
  // lacks is read from there, as the print reads it, and packed under its own path; an image of
  // the images folder is packed only where it lies in one of them.
  std::vector<std::filesystem::path> abbildungsordner = {};
};

// The file is written under a temporary name and takes its name when whole. Errors read
// "{path}: {reason}" for files, the ZIP library's text for the archive; after an error, or when
// the build is killed, a file of that name keeps its old content. The cover is read as given: the caller chose it. Warnings: an image whose
// name is not UTF-8 and one that a link leads out of the folders are skipped, and a figure that a
// section shows but the container lacks (not found, outside both folders, or of a kind an
// EPUB cannot carry) is named.
std::expected<void, std::string> epub_schreiben(const std::filesystem::path& ziel, const EbookDaten& daten,
                                                std::span<const Quelldatei> quellen,
                                                const std::optional<std::filesystem::path>& bilderordner,
                                                const std::optional<std::filesystem::path>& cover,
                                                std::string_view geaendert, std::vector<std::string>& hinweise);

// The current UTC time as "2024-03-05T14:07:09Z"; a clock before 1970 counts as 1970.
std::string zeitstempel_utc();

}  // namespace satz

#pragma once
// The book data of a volume: "band.yaml" (else ".zandorel/metadaten.yaml"), the default made
// from the folder, and writing them back with a copy of the file they replace.
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "kern/lib/buch.hpp"

namespace kern {

// The six keys in any order, unknown keys skipped; none for a key given twice, a missing
// required key or a document that is not a mapping.
std::optional<BandMetadaten> metadaten_aus_yaml(std::string_view text);

// Block style in the order titel, untertitel, band_bezeichnung, autor, jahr, isbn_print.
std::string metadaten_als_yaml(const BandMetadaten& metadaten);

// Default data of a folder: its name as volume label, "Projekt:" lines of
// "preisempfehlung.md" as title and subtitle, no print ISBN.
BandMetadaten metadaten_vorgabe(const std::filesystem::path& ordner);

// The book data of the first usable file, as it is on disk now; none when none is usable.
std::optional<BandMetadaten> metadaten_auf_platte(const std::filesystem::path& ordner);

// Replaces the book data by the first usable file; changes nothing when none is usable.
void metadaten_laden(Buch& buch);

// True when the folder's band.yaml or the project's metadaten.yaml reads as book data.
bool eigene_metadaten(const std::filesystem::path& ordner);

// Whether a save keeps the file it replaces as a copy: one editing of a field saved key by key
// keeps one copy, the state before its first key.
enum class Kopie { anlegen, schon_angelegt };

// Writes the book data into the file they are read from, keeping its other lines (comments,
// unknown keys), and gives its path. The replaced file is kept as a copy first (the copies are
// never deleted); a save that would not change the file's bytes writes nothing, and a file
// whose layout does not take the change in place stays as it is, with a German message.
std::expected<std::filesystem::path, std::string> metadaten_speichern(const Buch& buch, Kopie kopie = Kopie::anlegen);

struct MetadatenGeaendert {
  std::filesystem::path pfad;
  bool aussen_geaendert = false;  // the file held other values than the book where the change leaves them
};

// One change of the book data typed in the window (a field), made on the file as it is on disk
// at that moment, so that a value changed outside since the volume was read stays; the book takes
// the result, also when it cannot be written. Without a usable file, the change is made on the
// book's data. Written as metadaten_speichern writes; a file changed outside is kept as a copy.
std::expected<MetadatenGeaendert, std::string> metadaten_aendern(Buch& buch,
                                                                 const std::function<void(BandMetadaten&)>& aendern,
                                                                 Kopie kopie = Kopie::anlegen);

}  // namespace kern

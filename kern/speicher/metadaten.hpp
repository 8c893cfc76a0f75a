#pragma once
// The book data of a volume: "band.yaml" (else ".zandorel/metadaten.yaml"), the default made
// from the folder, and writing them back with a copy of the file they replace.
#include <expected>
#include <filesystem>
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

}  // namespace kern

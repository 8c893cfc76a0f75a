#pragma once
// The statistics file ".zandorel/statistik.json" of a volume folder.
#include <expected>
#include <filesystem>
#include <string>

#include "kern/io/json.hpp"
#include "kern/statistik/statistik.hpp"

namespace kern {

// The record from the file, or an empty one when the file is missing or faulty in any way
// ("tage" missing, a member twice or missing, a value that is no unsigned integer in range,
// text after the object); nothing is reported.
Statistik statistik_laden(const std::filesystem::path& bandordner);

// Writes the file through ".zandorel/.statistik.tmp", flushed, and a rename; the German
// text of the failing step on error.
std::expected<void, std::string> statistik_speichern(const Statistik& statistik, const std::filesystem::path& bandordner);

// The record as the file holds it, and back; the reading is as strict as statistik_laden.
Json statistik_als_json(const Statistik& statistik);
std::expected<Statistik, std::string> statistik_aus_json(const Json& wert);

}  // namespace kern

#pragma once
// The volumes of a series folder: which folders hold a book project, how volume names sort,
// and the entries the user switches between.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/band_eintrag.hpp"

namespace app {

// A regular "reihenfolge.txt", or a regular file with the extension exactly "md" or "typ";
// only the folder itself is looked at. An unreadable folder is no project.
bool ist_buchprojekt(const std::filesystem::path& ordner);

// A directory whose name, lower-cased, begins with "band" and that holds a book project.
bool ist_bandordner(const std::filesystem::path& pfad);

// The name without its ASCII digits, lower-cased, and the digits read as one number (0 when
// none or too many): "Band 2" sorts before "Band 10".
std::pair<std::string, std::uint32_t> ordnungs_schluessel(const std::string& name);

// The last component of a path as text; the whole path when it ends in none (root, ".", "..").
std::string ordnername(const std::filesystem::path& pfad);

// The volume folders of the folder in name order, each named "{folder} · {volume}" with the
// volume's underscores shown as blanks. Empty when the folder cannot be read.
std::vector<BandEintrag> baende_auflisten(const std::filesystem::path& ordner);

std::optional<std::pair<std::string, std::filesystem::path>> bandeintraege_mit_ordner(const BandEintrag& band);

}  // namespace app

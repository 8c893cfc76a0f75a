#pragma once
// The regular files of one folder with their size and change time, looked at by name inside
// the open folder: a listing of hundreds of versions costs one status call per file, not a
// walk of the whole path for each.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kern/io/zeit.hpp"

namespace kern {

struct Ordnerdatei {
  std::string name;
  std::uint64_t groesse = 0;
  Zeitpunkt zeit;
  bool operator==(const Ordnerdatei&) const = default;
};

// Regular files (links by their target) in the order the folder lists them; entries that vanish
// or cannot be looked at are left out, and a missing or unreadable folder lists nothing.
std::vector<Ordnerdatei> ordnerdateien(const std::filesystem::path& ordner);

}  // namespace kern

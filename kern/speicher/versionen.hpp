#pragma once
// The stored earlier versions of a part file: numbered backups with their index.json (names
// and recorded times) and autosave snapshots, listed newest first, and their names.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kern/io/zeit.hpp"
#include "kern/lib/buch.hpp"

namespace kern {

struct Stand {
  std::filesystem::path pfad;
  Zeitpunkt zeit;
  std::optional<std::string> name;
  std::uint64_t groesse = 0;
  std::uint32_t nummer = 0;
  bool ist_snapshot = false;
  std::optional<std::uint64_t> wortzahl;
  bool operator==(const Stand&) const = default;
};

// Keyed by the bare backup file name.
struct Index {
  std::map<std::string, std::string> namen;
  std::map<std::string, std::string> zeiten;
  bool operator==(const Index&) const = default;
};

inline constexpr std::size_t standname_hoechstens = 60;

// Empty when the file is missing; none when it is there but unreadable or not a valid index.
std::optional<Index> index_lesen(const std::filesystem::path& ordner);
// Empty when the file is missing, unreadable or not a valid index.
Index index_laden(const std::filesystem::path& ordner);
// An index file that would not read is first kept beside it as "<stamp>-index.json" (its names
// are all that keeps named versions from the clean-up); when that copy fails nothing is written.
std::expected<void, std::string> index_speichern(const std::filesystem::path& ordner, const Index& index);
// Failures are ignored, and an index that would not read is left alone: the listing falls back
// to the file times.
void sicherungszeit_eintragen(const std::filesystem::path& ordner, std::string_view datei_name, Zeitpunkt zeit);

// A stand with the change time of its file, which tells a kept word count from a stale one.
struct GelisteterStand {
  Stand stand;
  Zeitpunkt dateizeit;
};

// Backups and snapshots of the part, newest first, each with its file's change time; never fails.
std::vector<GelisteterStand> gelistete_staende(const Buch& buch, const Teil& teil);

// Backups and snapshots of the part, newest first; never fails.
std::vector<Stand> staende_eines_teils(const Buch& buch, const Teil& teil);

// The number and summed size of the versions of every part, the files staende_eines_teils
// lists, found without reading an index or a time; without the part `ohne_teil` names, whose
// versions the caller has listed already.
struct Belegung {
  std::uint64_t anzahl = 0;
  std::uint64_t bytes = 0;
  bool operator==(const Belegung&) const = default;
};
Belegung staende_belegung(const Buch& buch, std::string_view ohne_teil = {});

// A name of blanks only removes the name; otherwise its first 60 characters are kept. Refused
// while the folder's index.json is there but does not read.
std::expected<void, std::string> stand_benennen(const std::filesystem::path& pfad, std::string_view name);

}  // namespace kern

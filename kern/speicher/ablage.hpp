#pragma once
// Where the workbench keeps its own files of a volume: the hidden folder ".zandorel" with the
// numbered backups, the autosave snapshots and their limit, and the time stamps in file names.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kern/lib/buch.hpp"

namespace kern {

inline constexpr std::string_view projektordner_name = ".zandorel";
inline constexpr std::size_t snapshots_hoechstens = 200;

std::filesystem::path projektordner(const std::filesystem::path& band);

// ".zandorel/backups/<key>" and ".zandorel/snapshots/<key>" of a part of the book (which has a
// folder). The key is the part file's name without its last extension, or its whole file name
// where another part's file has the same stem ("teil-1.md" beside "teil-1.typ"), so that the two
// never share versions. A part keeps its whole-name folders once they exist, also after its
// namesake left the book. Only paths; nothing is created.
std::filesystem::path sicherungsordner(const Buch& buch, const Teil& teil);
std::filesystem::path snapshotordner(const Buch& buch, const Teil& teil);

// The number n of a backup named "<stem>-<n>.md", or none.
std::optional<std::uint32_t> sicherungsnummer_lesen(std::string_view stem, const std::filesystem::path& pfad);

// The largest backup number in the folder plus 1; 1 for an empty, missing or unreadable folder.
std::uint32_t naechste_sicherungsnummer(const std::filesystem::path& ordner, std::string_view stem);

// Whether the newest entry of the folder is at least this old (yes for an empty or missing
// folder, no when its time lies in the future).
bool snapshot_faellig(const std::filesystem::path& ordner, std::chrono::nanoseconds mindestalter);

// Deletes the oldest ".md" files beyond the limit of 200; failures are skipped silently.
void snapshots_begrenzen(const std::filesystem::path& ordner);

// Local time as "%Y%m%d-%H%M%S": the prefix of stored versions and copies, sorting by time.
std::string zeitstempel(std::chrono::system_clock::time_point zeit);

// "<folder>/<stamp>-<name>" for a copy kept before a file is replaced; when a copy of that name
// is already there (two saves within one second), "<stamp>-2-<name>", "<stamp>-3-<name>" …, so
// that no copy ever replaces an earlier one.
std::filesystem::path freier_kopiepfad(const std::filesystem::path& ordner, std::chrono::system_clock::time_point zeit,
                                       std::string_view name);

}  // namespace kern

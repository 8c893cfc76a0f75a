#pragma once
// "einstellungen.json" in the configuration folder: loading at start-up and writing after
// every change.
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "app/einstellungen/einstellungen.hpp"

namespace app {

inline constexpr const char* EINSTELLUNGS_DATEI = "einstellungen.json";

// The settings of the file in the folder; the defaults when there is no folder or the file is
// missing, unreadable, not UTF-8 or refused by the reader. Nothing is reported.
Einstellungen einstellungen_laden(const std::optional<std::filesystem::path>& ordner);

// Writes the record atomically, so that a crash mid-write never loses the settings. A file
// already there that the reader would refuse is first kept beside it as
// "einstellungen-unlesbar-{%Y%m%d-%H%M%S}.json"; when that fails nothing is written.
std::expected<void, std::string> einstellungen_speichern(const Einstellungen& einstellungen,
                                                         const std::filesystem::path& datei);

// The update step's write after a change: into the configuration folder when there is one;
// failures are dropped, the record in memory keeps its values.
void einstellungen_schreiben(const Einstellungen& einstellungen);

}  // namespace app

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

// The settings of the file in the folder, and whether a file was there that the reader refused:
// such a file is kept aside before the first write.
struct GeleseneEinstellungen {
  Einstellungen einstellungen;
  bool unlesbare_datei = false;
};

// The defaults when there is no folder or the file is missing, unreadable, not UTF-8 or refused
// by the reader. Nothing is reported.
GeleseneEinstellungen einstellungen_einlesen(const std::optional<std::filesystem::path>& ordner);
Einstellungen einstellungen_laden(const std::optional<std::filesystem::path>& ordner);

// Writes the record atomically, so that a crash mid-write never loses the settings. With
// `unlesbare_beiseitelegen` (the file was found unreadable when it was read) a file still there is
// first kept beside it as "einstellungen-unlesbar-{%Y%m%d-%H%M%S}.json"; when that fails nothing
// is written. The file is not read again for this.
std::expected<void, std::string> einstellungen_speichern(const Einstellungen& einstellungen,
                                                         const std::filesystem::path& datei,
                                                         bool unlesbare_beiseitelegen);

// The update step's write after a change: into the configuration folder when there is one;
// failures are dropped, the record in memory keeps its values. `unlesbare_datei` is cleared once
// the unreadable file has been kept aside.
void einstellungen_schreiben(const Einstellungen& einstellungen, bool& unlesbare_datei);

}  // namespace app

#pragma once
// The file that remembers the folder opened last, so the next start opens it again.
#include <filesystem>
#include <optional>

namespace app {

// "letzter-ordner" in "zandorel" in XDG_CONFIG_HOME, else in HOME followed by ".config"; an
// empty or relative XDG_CONFIG_HOME and an empty HOME count as unset. Unlike the settings it
// never lies under APPDATA. Reading and writing both go by this path, so what is remembered is
// what the next start reads.
std::optional<std::filesystem::path> letzter_ordner_pfad();

// The folder named by that file, trimmed, when it is an existing directory.
std::optional<std::filesystem::path> letzten_ordner_lesen();

// Writes the folder into that file, creating its folder; failures are ignored.
void letzten_ordner_merken(const std::filesystem::path& ordner);

}  // namespace app

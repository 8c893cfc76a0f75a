#pragma once
// The per-user folders: settings live in the configuration folder, downloaded tools,
// dictionaries and models in the data folder. Neither is created here.
#include <filesystem>
#include <optional>

namespace kern {

// The folder an environment variable names; nothing when the variable is unset, empty or not
// valid UTF-8, so that an empty HOME never turns the folders below it into paths relative to
// the working folder.
std::optional<std::filesystem::path> umgebungsordner(const char* name);

// "zandorel" in XDG_CONFIG_HOME, else in APPDATA, else in HOME followed by ".config".
// An XDG variable that is empty or relative does not count, after the XDG rule: otherwise the
// settings would land in whatever folder the program was started from. An empty APPDATA or
// HOME does not count either. Nothing when no variable is usable.
std::optional<std::filesystem::path> konfig_ordner();

// "zandorel" in XDG_DATA_HOME, else in HOME followed by ".local/share"; the same rules for
// unusable values, and a value that is not valid UTF-8 does not count.
std::optional<std::filesystem::path> daten_ordner();

}  // namespace kern

#pragma once
// The per-user folders of the workbench, found from the environment only; nothing is created.
#include <filesystem>
#include <optional>

namespace kern {

// "zandorel" inside XDG_CONFIG_HOME, else APPDATA, else HOME/.config; a variable counts as set
// whatever its value. None when none of the three is set.
std::optional<std::filesystem::path> konfig_ordner();

}  // namespace kern

#pragma once
// Where the installer puts LanguageTool: the folder "languagetool" of the data folder.
#include <filesystem>
#include <optional>

namespace app {

// None when no data folder is known.
std::optional<std::filesystem::path> languagetool_ordner();

// Its "languagetool-server.jar" is a regular file (links followed).
bool languagetool_installiert();

}  // namespace app

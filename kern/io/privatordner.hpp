#pragma once
// Folders of the program's own working files that only the user may enter (mode 0700 in the
// user's cache folder): in a shared temporary folder another local user could plant links
// under the predictable file names.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace kern {

// "$XDG_CACHE_HOME/zandorel/{name}", else "~/.cache/zandorel/{name}"; created when missing and
// refused when it is no folder of the user's. Without either variable, a fresh private folder
// in the temporary folder.
std::expected<std::filesystem::path, std::string> privater_cacheordner(std::string_view name);

// Creates or replaces a file (mode 0600); a symbolic link in its place is not followed.
std::expected<void, std::string> privat_schreiben(const std::filesystem::path& pfad, std::string_view inhalt);

}  // namespace kern

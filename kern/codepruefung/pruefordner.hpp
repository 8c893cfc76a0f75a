#pragma once
// The folder in which listings are written for their checkers. It is private to the user (mode
// 0700 in the user's cache folder): a shared temporary folder would let another local user plant
// links under the predictable file names.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace kern {

// "$XDG_CACHE_HOME/zandorel/code", else "~/.cache/zandorel/code"; created when missing. Without
// either variable, a fresh private folder in the temporary folder.
std::expected<std::filesystem::path, std::string> pruefordner();

// Creates or replaces a file in the check folder; a symbolic link in its place is not followed.
std::expected<void, std::string> pruefdatei_schreiben(const std::filesystem::path& pfad, std::string_view inhalt);

// The file stem of one check: process id, line and calling thread ("4711-12-ThreadId3"), so that
// two checks running at once never share a file.
std::string pruefdatei_stamm(std::size_t zeile);

std::string klammern_entfernen(std::string_view text);

}  // namespace kern

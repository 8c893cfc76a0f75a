#pragma once
// Writing and copying the files of the publisher folders, each appended to the list of written
// files on success. Errors read "{path}: {reason}".
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace satz {

using Dateiliste = std::vector<std::filesystem::path>;

// Writes the text (created or replaced).
std::expected<void, std::string> paketdatei_schreiben(const std::filesystem::path& pfad, std::string_view text,
                                                      Dateiliste& geschrieben);

// Copies a regular file; a source that is missing or no regular file is skipped without a word.
std::expected<void, std::string> paketdatei_kopieren(const std::filesystem::path& quelle,
                                                     const std::filesystem::path& ziel, Dateiliste& geschrieben);

}  // namespace satz

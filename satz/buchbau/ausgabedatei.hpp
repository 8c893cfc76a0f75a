#pragma once
// The build's outputs are written whole with a plain file write, replacing a file of the same
// name; the error reads "{path}: {reason}".
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace satz {

std::expected<void, std::string> ausgabe_schreiben(const std::filesystem::path& pfad, std::string_view bytes);

}  // namespace satz

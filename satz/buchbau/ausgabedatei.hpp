#pragma once
// The build's outputs are written under a temporary name in their folder and renamed when
// whole (kern::atomar_schreiben): a build that is killed or fails leaves the last build's file
// as it was. The error reads "{path}: {reason}".
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace satz {

std::expected<void, std::string> ausgabe_schreiben(const std::filesystem::path& pfad, std::string_view bytes);

}  // namespace satz

#pragma once
// Starting a local LanguageTool server with Java. Whether it comes up is learned later by
// probing the address.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "kern/io/kindprozess.hpp"

namespace app {

std::expected<kern::Kindprozess, std::string> languagetool_starten(std::string_view java,
                                                                   const std::filesystem::path& ordner,
                                                                   std::uint16_t port);

}  // namespace app

#pragma once
// Reading tool versions: the first number of a version text, and whether the Java the tool probe
// found can run the LanguageTool server (17 or newer).
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/installer/werkzeugstand.hpp"

namespace app {

// The first run of digits of a version text as a number; none without digits or when it does
// not fit 32 bits.
std::optional<std::uint32_t> erste_zahl(std::string_view version);

// The major number of a Java version text: its first run of digits, or the next one after a
// leading "1" (the old numbering 1.8); none without digits or when a run does not fit 32 bits.
bool java_version_reicht(std::string_view version);

// False when the probe found no Java.
bool java_neu_genug(const Werkzeugstand& stand);

}  // namespace app

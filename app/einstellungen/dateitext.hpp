#pragma once
// The exact byte form of "einstellungen.json": one key a line in file order, two-space indent,
// no line break after the closing brace.
#include <string>

#include "app/einstellungen/einstellungen.hpp"

namespace app {

std::string einstellungen_text(const Einstellungen& einstellungen);

// The shortest digits that read back as the same 32-bit value: plain from 1e-6 to below 1e13
// (a whole number keeps ".0"), else with an exponent ("1e-7", "1.5e+20"). Finite values only.
std::string f32_text(float wert);

// A JSON string literal; control characters escaped, everything else as UTF-8 unchanged.
// Bytes that are not UTF-8 become U+FFFD, so the file always reads back.
std::string json_text(std::string_view text);

}  // namespace app

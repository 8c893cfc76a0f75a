#pragma once
// The font files the window loads at start: Libertinus Serif in its six styles, built into the
// program from the npm package; Latin Modern from Debian's package in place of New Computer
// Modern (math, then roman 10), which no package carries; DejaVu Sans Mono from Debian's.
#include <string>
#include <vector>

namespace app {

// The files in the order they are loaded (a resource path begins with ":").
const std::vector<std::string>& fensterschriften();

// Adds each file to the toolkit's font database. A file that cannot be loaded (missing,
// damaged) is named on standard error; the returned list holds those files.
std::vector<std::string> schriften_laden(const std::vector<std::string>& dateien);

}  // namespace app

#pragma once
// Ghostscript installed under Windows: "<base>/<version>/bin/gswin64c.exe" (or gswin32c.exe).
#include <filesystem>
#include <optional>
#include <vector>

namespace app {

// The first candidate that is a regular file, sub-folders in listing order, 64-bit first.
std::optional<std::filesystem::path> gs_in_installationen(const std::vector<std::filesystem::path>& basen);

}  // namespace app

/*
 * Searches the given base folders in order for a Ghostscript program and returns the first hit.
 */
#include "app/shell/gs_installationen.hpp"

#include <system_error>

#include "kern/io/datei.hpp"

namespace app {

namespace fs = std::filesystem;

std::optional<fs::path> gs_in_installationen(const std::vector<fs::path>& basen) {
  for (const fs::path& basis : basen) {
    std::error_code fehler;
    // Errors go into the code instead of being thrown, so a missing base just ends its loop and
    // the next one is tried.
    for (fs::directory_iterator it(basis, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
      if (!it->is_directory(fehler)) continue;
      // Within one folder the 64-bit program wins over the 32-bit one.
      for (const char* name : {"gswin64c.exe", "gswin32c.exe"}) {
        const fs::path kandidat = it->path() / "bin" / name;
        if (kern::ist_datei(kandidat)) return kandidat;
      }
    }
  }
  return std::nullopt;
}

}  // namespace app

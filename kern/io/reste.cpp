/*
 * Walks a folder tree and deletes entries whose name and kind both match, going on past those it
 * cannot remove.
 */
#include "kern/io/reste.hpp"

#include "kern/io/atomar.hpp"

namespace kern {

namespace fs = std::filesystem;

std::size_t temporaere_reste_entfernen(const fs::path& ordner) {
  std::size_t entfernt = 0;
  std::error_code ec;
  // A missing folder sets ec, so the loop is not entered and the count stays 0.
  fs::recursive_directory_iterator it(ordner, fs::directory_options::skip_permission_denied, ec);
  for (const fs::recursive_directory_iterator ende; !ec && it != ende; it.increment(ec)) {
    if (!ist_temporaere_datei(it->path().filename().string())) continue;
    std::error_code art;
    const fs::file_status status = it->symlink_status(art);
    if (art || (!fs::is_regular_file(status) && !fs::is_symlink(status))) continue;
    std::error_code weg;
    if (fs::remove(it->path(), weg)) ++entfernt;
  }
  return entfernt;
}

}  // namespace kern

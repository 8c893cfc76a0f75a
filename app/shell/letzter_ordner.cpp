/*
 * Keeps one folder path as the whole text of a small file. Reading and writing share the lookup of
 * that file's path, and each failure on the way ends in an empty result or in nothing being
 * written.
 */
#include "app/shell/letzter_ordner.hpp"

#include <cstdlib>
#include <string>
#include <system_error>

#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* dateiname = "letzter-ordner";

const char* gesetzt(const char* name) {
  const char* wert = std::getenv(name);
  return wert != nullptr && *wert != '\0' ? wert : nullptr;
}

}  // namespace

std::optional<fs::path> letzter_ordner_pfad() {
  if (const char* xdg = gesetzt("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "zandorel" / dateiname;
  if (const char* home = gesetzt("HOME")) return fs::path(home) / ".config" / "zandorel" / dateiname;
  return std::nullopt;
}

std::optional<fs::path> letzten_ordner_lesen() {
  const auto datei = letzter_ordner_pfad();
  if (!datei) return std::nullopt;
  const auto text = kern::datei_lesen(*datei, 64 * 1024);
  if (!text) return std::nullopt;
  const fs::path ordner(std::string(kern::trimmen(*text)));
  std::error_code f;
  // The overload with an error code does not throw, so a folder that has vanished or cannot be
  // queried counts as none.
  if (ordner.empty() || !fs::is_directory(ordner, f)) return std::nullopt;
  return ordner;
}

void letzten_ordner_merken(const fs::path& ordner) {
  const auto datei = letzter_ordner_pfad();
  if (!datei) return;
  std::error_code f;
  // An existing folder is no error here, so f ends the function only when the folder could not be
  // made.
  fs::create_directories(datei->parent_path(), f);
  if (f) return;
  (void)kern::atomar_schreiben(*datei, ordner.string());
}

}  // namespace app

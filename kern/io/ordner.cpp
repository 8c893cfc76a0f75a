#include "kern/io/ordner.hpp"

#include <cstdlib>

namespace kern {

std::optional<std::filesystem::path> konfig_ordner() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) return std::filesystem::path(xdg) / "zandorel";
  if (const char* appdata = std::getenv("APPDATA")) return std::filesystem::path(appdata) / "zandorel";
  if (const char* home = std::getenv("HOME")) return std::filesystem::path(home) / ".config" / "zandorel";
  return std::nullopt;
}

}  // namespace kern

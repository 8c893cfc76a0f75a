/*
 * Derives the per-user folders from environment variables: the first usable one in a fixed order
 * wins, and the program's folder name is appended to it.
 */
#include "kern/io/benutzerordner.hpp"

#include <cstdlib>
#include <string_view>

#include "kern/text/unicode.hpp"

namespace kern {

std::optional<std::filesystem::path> umgebungsordner(const char* name) {
  const char* wert = std::getenv(name);
  if (wert == nullptr || *wert == '\0' || !ist_gueltiges_utf8(wert)) return std::nullopt;
  // The path holds its own copy, so later changes to the environment do not reach it.
  return std::filesystem::path(wert);
}

namespace {

// XDG base folders must be absolute; a relative value is ignored like an unset one.
std::optional<std::filesystem::path> xdg_variable(const char* name) {
  auto pfad = umgebungsordner(name);
  if (pfad && !pfad->is_absolute()) return std::nullopt;
  return pfad;
}

}  // namespace

std::optional<std::filesystem::path> konfig_ordner() {
  if (auto xdg = xdg_variable("XDG_CONFIG_HOME")) return *xdg / "zandorel";
  // Only the XDG values are tested for being absolute; APPDATA and HOME are taken as
  // umgebungsordner gives them.
  if (auto appdata = umgebungsordner("APPDATA")) return *appdata / "zandorel";
  if (auto home = umgebungsordner("HOME")) return *home / ".config" / "zandorel";
  return std::nullopt;
}

std::optional<std::filesystem::path> daten_ordner() {
  if (auto xdg = xdg_variable("XDG_DATA_HOME")) return *xdg / "zandorel";
  if (auto home = umgebungsordner("HOME")) return *home / ".local" / "share" / "zandorel";
  return std::nullopt;
}

}  // namespace kern

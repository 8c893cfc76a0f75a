/*
 * Cuts the search path that script runs also hand to their child process at its colons and tests
 * one candidate per folder, left to right, until one passes.
 */
#include "app/bau/werkzeugbefund.hpp"

#include <unistd.h>

#include <filesystem>
#include <string_view>

#include "app/bau/skript.hpp"
#include "kern/io/datei.hpp"

namespace app {

namespace {

// A file that cannot be run would not start either; it counts as not found.
bool ausfuehrbar(const std::filesystem::path& pfad) {
  return kern::ist_datei(pfad) && ::access(pfad.c_str(), X_OK) == 0;
}

}  // namespace

Werkzeugbefund werkzeug_finden(const std::string& name) {
  const std::string pfad = werkzeug_suchpfad();
  std::string_view rest = pfad;
  while (!rest.empty()) {
    const auto ende = rest.find(':');
    const std::string_view ordner = rest.substr(0, ende);
    // Set before the candidate is tested, so that `continue` still moves on; without a further
    // colon the rest is empty and this folder is the last.
    rest = ende == std::string_view::npos ? std::string_view{} : rest.substr(ende + 1);
    if (ordner.empty()) continue;
    const auto kandidat = std::filesystem::path(ordner) / name;
    if (ausfuehrbar(kandidat)) return {.name = name, .gefunden = true, .text = kandidat.string()};
  }
  return {.name = name, .gefunden = false, .text = "nicht gefunden"};
}

}  // namespace app

/*
 * Compares the shortcut just recorded with the one the settings give a candidate command, leaving
 * out the command being recorded.
 */
#include "app/shell/kuerzel_belegt.hpp"

#include "app/befehle/befehle.hpp"

namespace app {

bool kuerzel_belegt(const Einstellungen& einstellungen, std::string_view aufgenommen, std::string_view kuerzel,
                    std::string_view kandidat) {
  return kandidat != aufgenommen && tasten_nachschlagen(einstellungen, kandidat) == kuerzel;
}

}  // namespace app

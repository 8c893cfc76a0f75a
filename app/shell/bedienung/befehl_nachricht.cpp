/*
 * Looks up the action of a command id and lets aktion_nachricht translate it; an unknown id yields
 * nothing.
 */
#include "app/shell/bedienung/befehl_nachricht.hpp"

#include "app/befehle/befehle.hpp"
#include "app/shell/bedienung/aktion_nachricht.hpp"

namespace app {

std::optional<Nachricht> befehl_nachricht(std::string_view id, bool schreibmaschine) {
  const auto aktion = befehl_aktion(id, schreibmaschine);
  if (!aktion) return std::nullopt;
  return aktion_nachricht(*aktion);
}

}  // namespace app

#pragma once
// A command of the command table turned into the message that carries it out.
#include <optional>
#include <string_view>

#include "app/shell/nachricht.hpp"

namespace app {

// Nothing for an id outside the table; the typewriter toggle needs the current value.
std::optional<Nachricht> befehl_nachricht(std::string_view id, bool schreibmaschine);

}  // namespace app

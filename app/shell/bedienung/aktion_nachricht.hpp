#pragma once
// What a command, a palette entry or a menu entry asks for, turned into the message that does it.
#include "app/befehle/aktion.hpp"
#include "app/shell/nachricht.hpp"

namespace app {

Nachricht aktion_nachricht(const Aktion& aktion);

}  // namespace app

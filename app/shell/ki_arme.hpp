#pragma once
// Arms of the AI rephrasing, the local AI server and the hardware probe.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/nachrichten/ki.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::HardwareErkannt m);

}  // namespace app

#pragma once
// Arm of the hardware probe's result.
#include "app/shell/aktualisieren.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::HardwareErkannt m);

// The one-shot probe started at boot; a lost job reports no hardware.
Aufgabe hardware_pruefen();

}  // namespace app

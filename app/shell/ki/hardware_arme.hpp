#pragma once
// The probe of the machine's hardware, for the AI model recommendation.
#include "app/shell/aktualisieren.hpp"

namespace app {

// The one-shot probe started at boot; a lost job reports no hardware.
Aufgabe hardware_pruefen();

}  // namespace app

/*
 * Runs the hardware probe as a background job and stores its answer, which comes back as
 * HardwareErkannt, in a.ki.hardware.
 */
#include "app/shell/ki/hardware_arme.hpp"

#include "app/languagetool/im_hintergrund.hpp"
#include "app/shell/ki/ki_arme.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::HardwareErkannt m) {
  a.ki.hardware = std::move(m.hardware);
  return {};
}

Aufgabe hardware_pruefen() {
  return im_hintergrund<Nachricht>([] { return hardware_erkennen(); },
                                   [](std::optional<std::optional<Hardware>> h) {
                                     // The outer optional is empty for a lost job, the inner one
                                     // for a probe without result.
                                     return nachrichten::HardwareErkannt{h ? std::move(*h) : std::nullopt};
                                   });
}

}  // namespace app

#pragma once
// The update step writes the settings back after every change, in this one place, so that no
// arm that sets a value can forget it: the settings before an arm are kept and compared with
// those after it.
#include "app/einstellungen/einstellungen.hpp"
#include "app/shell/anwendung.hpp"

namespace app {

struct Einstellungsstand {
  Einstellungen konfig;
  bool inspektor_ziehen = false;
};

Einstellungsstand einstellungsstand(const Anwendung& a);

// Writes einstellungen.json when the arm changed a setting. While the inspector border is being
// dragged its width changes with every mouse move; the file is written once, when the drag ends.
void einstellungen_sichern(Anwendung& a, const Einstellungsstand& vorher);

}  // namespace app

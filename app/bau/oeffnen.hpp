#pragma once
// Opening a file, folder or web address in the desktop's default application.
#include <string>

namespace app {

// Starts "xdg-open" with the target, detached from the workbench (nobody waits for its end and
// no zombie is left behind). A failure to start is ignored.
void extern_oeffnen(const std::string& ziel);

}  // namespace app

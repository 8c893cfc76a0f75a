#pragma once
// The words of every stored version, counted on a worker once a volume opens: the timeline's
// first opening then lists its versions without reading each file.
#include "app/shell/aktualisieren.hpp"

namespace app {

// Nothing for a book without a folder (the demo book keeps no versions).
Aufgabe wortzahlen_vorzaehlen(const Anwendung& a);

}  // namespace app

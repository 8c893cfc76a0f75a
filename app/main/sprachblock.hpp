#pragma once
// The last item of the side panel's Text page: the state of the chapter's language check with
// its "Prüfen" button, the AI rephrasing with its box, and one card per finding.
#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> sprachblock(const Anwendung& a);

}  // namespace app

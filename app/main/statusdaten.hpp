#pragma once
// The status bar's input taken from the application state.
#include "app/main/statusleiste.hpp"
#include "app/shell/anwendung.hpp"

namespace app {

// The first that applies: switched off; looked for or started, or a check of the chapter runs;
// a finished check; a ready server; anything else is unreachable.
Sprachstand sprachstand_waehlen(bool sprachpruefung, const LtZustand& server, const Pruefzustand& kapitel);

// With schreibseite, the chapter editor's cursor (from 1), its word count and the open chapter's goal.
StatusleistenDaten statusleisten_daten(const Anwendung& a);

}  // namespace app

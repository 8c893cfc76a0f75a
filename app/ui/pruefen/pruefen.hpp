#pragma once
// The "Prüfen" page ("Prüfstand"): the check of every listing, the language check of every
// chapter and the print rule for the length of code lines.
#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> pruefen_ansicht(const Anwendung& a);

}  // namespace app

#pragma once
// The application's functions as the runtime takes them.
#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/laufzeit.hpp"

namespace app {

oberflaeche::Programm<Anwendung, Nachricht> programm();

}  // namespace app

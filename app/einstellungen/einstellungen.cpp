/*
 * Supplies the defaults from the member initialisers alone; members without one start empty.
 */
#include "app/einstellungen/einstellungen.hpp"

namespace app {

Einstellungen einstellungen_standard() { return Einstellungen{}; }

}  // namespace app

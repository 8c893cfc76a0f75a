/*
 * Sets the image library's variable before copying the environment, so the copy contains it.
 */
#include "app/prozessstart.hpp"

#include "kern/cover/vips_bild.hpp"
#include "plattform/prozess/start.hpp"

namespace app {

void prozess_vorbereiten() {
  kern::vips_umgebung_setzen();
  prozess::umgebung_festhalten();
}

}  // namespace app

#pragma once
// The "Bauen" page: the one-run book build with its options and results, the style editor,
// the portal measures, the volume's build scripts with their live output, and the checks to
// run before typesetting.
#include <cstdint>
#include <string>

#include "app/shell/anwendung.hpp"
#include "app/shell/bau/satzseiten.hpp"
#include "kern/cover/portale.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> bauen_ansicht(const Anwendung& a);

// "{} Seiten → Rücken …": spine and cover of the portal for that page count, an estimate marked
// "≈ {} Seiten (geschätzt) → …".
std::string umschlag_masse(const kern::Portal& portal, Seitenzahl seiten);

}  // namespace app

#pragma once
// The "Bauen" page: the one-run book build with its options and results, the style editor,
// the portal measures, the volume's build scripts with their live output, and the checks to
// run before typesetting.
#include <cstdint>
#include <string>

#include "app/shell/anwendung.hpp"
#include "kern/cover/portale.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> bauen_ansicht(const Anwendung& a);

// ⌈words ÷ 280⌉.
std::uint32_t seiten_schaetzung(std::uint64_t woerter);

// "≈ {} Seiten → Rücken …": spine and cover of the portal for that page count.
std::string umschlag_masse(const kern::Portal& portal, std::uint32_t seiten, bool gezaehlt = false);

}  // namespace app

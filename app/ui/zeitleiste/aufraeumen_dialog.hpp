#pragma once
// The clean-up dialog in the timeline: what the plan would delete and free, for confirmation.
#include <cstdint>

#include "app/shell/nachricht.hpp"
#include "kern/speicher/aufraeumen.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> aufraeumen_dialog(const kern::AufraeumPlan& plan, std::uint64_t anzahl, std::uint64_t belegt);

}  // namespace app

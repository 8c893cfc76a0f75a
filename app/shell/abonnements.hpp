#pragma once
// The outside sources that feed the update step, recomputed after every update.
#include <vector>

#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/abo.hpp"

namespace app {

std::vector<oberflaeche::Abo<Nachricht>> abonnements(const Anwendung& a);

}  // namespace app

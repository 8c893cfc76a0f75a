#pragma once
// The outside sources that feed the update step, recomputed after every update.
#include <vector>

#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/abo.hpp"

namespace app {

// The 100 ms tick of the build page: while typesetting or a build command runs.
bool animation_noetig(const Anwendung& a);

// Keyboard, close request and resize always; the two timers while they have work; the mouse
// while the inspector's border is dragged.
std::vector<oberflaeche::Abo<Nachricht>> abonnements(const Anwendung& a);

}  // namespace app

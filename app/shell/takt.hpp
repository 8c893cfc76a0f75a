#pragma once
// The 500 ms tick: autosave 8 s after the last change.
#include <chrono>

#include "app/shell/aktualisieren.hpp"

namespace app {

inline constexpr std::chrono::seconds autospeichern_nach{8};

// Whether a step of the tick has work waiting.
bool takt_noetig(const Anwendung& a);

}  // namespace app

#pragma once
// The 500 ms tick: the typeset preview 0.9 s after typing stops, autosave 8 s after the last
// change, the automatic language check 1.5 s after it fell due.
#include <chrono>

#include "app/shell/aktualisieren.hpp"

namespace app {

inline constexpr std::chrono::milliseconds vorschau_nach{900};
inline constexpr std::chrono::seconds autospeichern_nach{8};
inline constexpr std::chrono::milliseconds pruefen_nach{1500};

// Whether a step of the tick has work waiting.
bool takt_noetig(const Anwendung& a);

}  // namespace app

#pragma once
// The 500 ms tick: autosave 8 s after the last change; the preview and the automatic language
// check wait on it too.
#include <chrono>

#include "app/shell/aktualisieren.hpp"

namespace app {

inline constexpr std::chrono::seconds autospeichern_nach{8};

// Whether the tick has work waiting: a preview refresh, an autosave or an automatic language
// check is due.
bool takt_noetig(const Anwendung& a);

}  // namespace app

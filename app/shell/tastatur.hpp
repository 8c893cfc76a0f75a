#pragma once
// The keys the window handles itself before the command table takes over.
#include <optional>

#include "app/shell/aktualisieren.hpp"
#include "plattform/oberflaeche/abo.hpp"

namespace app {

// Whether the key belongs to the window rather than to the widget in focus: a combination
// with Ctrl, Alt or Meta, Escape or a function key.
bool fenstertaste(const oberflaeche::Tastendruck& t);

// The command of the shortcut as the settings assign it (saving, opening a folder); Escape
// closes an open dialog first.
std::optional<Nachricht> befehl_zur_taste(const Anwendung& a, const oberflaeche::Tastendruck& t);

}  // namespace app

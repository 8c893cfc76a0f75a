#pragma once
// The window's keys: which presses the window takes before the focused widget, and what the
// update step does with a key event.
#include <functional>
#include <optional>

#include "app/shell/aktualisieren.hpp"
#include "plattform/oberflaeche/tastendruck.hpp"

namespace app {

// The presses that belong to the window before any widget sees them: every press while a command
// waits for its new shortcut, else the current shortcuts of the command table (so Strg+S saves
// also while typing, and Alt+↓ turns the page also in the editor), F6, Escape while it has
// something to close (or focus mode to leave), Tab over an open overlay and the arrows in the
// open palette. All other keys go to the focused widget first and reach the update step only
// when it leaves them.
std::function<bool(const oberflaeche::Tastendruck&)> fenstervorrang(const Anwendung& a);

// The message of the command whose current shortcut the press is, or nothing; a press that
// writes text without Ctrl, Alt or the logo key runs no command and is never taken.
std::optional<Nachricht> befehl_zur_taste(const Anwendung& a, const oberflaeche::Tastendruck& t);

}  // namespace app

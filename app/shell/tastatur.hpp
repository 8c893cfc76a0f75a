#pragma once
// The keys the window handles itself before the command table takes over.
#include <optional>

#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/abo.hpp"

namespace app {

// Whether the key belongs to the window rather than to the widget in focus: a combination
// with Ctrl, Alt or Meta, or Escape.
bool fenstertaste(const oberflaeche::Tastendruck& t);

// Ctrl+S saves, Ctrl+O opens a folder, Escape closes an open dialog.
std::optional<Nachricht> befehl_zur_taste(const Anwendung& a, const oberflaeche::Tastendruck& t);

}  // namespace app

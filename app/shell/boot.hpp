#pragma once
// Builds the state before the first frame: the last volume or the demo book, the statistics,
// the settings and the appearance, the project data, and the first background work. Never
// fails: everything that goes wrong falls back silently.
#include <utility>

#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/aufgabe.hpp"

namespace app {

std::pair<Anwendung, oberflaeche::Aufgabe<Nachricht>> zustand_anlegen();

}  // namespace app

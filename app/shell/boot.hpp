#pragma once
// Builds the state before the first frame: the volume of the folder named at the start, else the
// last volume, else the demo book; the statistics, the settings and the appearance, the project
// data, and the first background work. Never fails: everything that goes wrong falls back, silently
// but for a folder named at the start, whose reason shows in the status line.
#include <filesystem>
#include <optional>
#include <utility>

#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/aufgabe.hpp"

namespace app {

std::pair<Anwendung, oberflaeche::Aufgabe<Nachricht>> zustand_anlegen(
    const std::optional<std::filesystem::path>& startordner = std::nullopt);

}  // namespace app

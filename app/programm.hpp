#pragma once
// The application's functions as the runtime takes them.
#include <filesystem>
#include <optional>

#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/laufzeit.hpp"

namespace app {

// With a folder named at the start, boot opens it before the last one (zustand_anlegen).
oberflaeche::Programm<Anwendung, Nachricht> programm(std::optional<std::filesystem::path> startordner = std::nullopt);

}  // namespace app

#pragma once
// The build commands of a volume: those of ".zandorel/bauen.json", else the build scripts found
// in the volume folder, its "tessamund" folder or its parent.
#include <filesystem>
#include <vector>

#include "app/bau/bau_befehl.hpp"

namespace app {

// Never fails; an empty list means nothing was found.
std::vector<BauBefehl> bau_befehle(const std::filesystem::path& band_ordner);

}  // namespace app

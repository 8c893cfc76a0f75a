#pragma once
// The install row of a tool the workbench installs itself: its button, or the progress while its
// installation runs; under it the explanation. While any installation runs, every button waits.
#include <optional>
#include <string>

#include "app/shell/anwendung.hpp"
#include "app/ui/einstellungen/zeilen.hpp"

namespace app::einstellungsseite {

El installieren_zeile(Installationsziel ziel, std::string erklaerung, const std::optional<LaufendeInstallation>& laufend);

// "Pandoc", "LanguageTool", "Ghostscript", "Java".
std::string ziel_name(Installationsziel ziel);

}  // namespace app::einstellungsseite

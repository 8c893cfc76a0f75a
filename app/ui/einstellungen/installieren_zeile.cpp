/*
 * Builds the install row for one tool: a progress display while that tool is being installed,
 * otherwise a button that starts it, with an explanation beneath in both cases.
 */
#include "app/ui/einstellungen/installieren_zeile.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "app/design/optik.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/shell/installation/nachrichten.hpp"

namespace app::einstellungsseite {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;

}  // namespace

// Java also serves as the result for a value outside the enum, so the name is never empty.
std::string ziel_name(Installationsziel ziel) {
  switch (ziel) {
    case Installationsziel::Pandoc: return "Pandoc";
    case Installationsziel::Languagetool: return "LanguageTool";
    case Installationsziel::Ghostscript: return "Ghostscript";
    case Installationsziel::Java: break;
  }
  return "Java";
}

El installieren_zeile(Installationsziel ziel, std::string erklaerung, const std::optional<LaufendeInstallation>& laufend) {
  const auto& f = aktuelle_farben();
  El oben;
  if (laufend && laufend->art == ziel) {
    // Progress may be unknown, which shows an empty bar; the clamp keeps values such as 1.2 within
    // the bar's range.
    const float anteil = std::clamp(laufend->anteil.value_or(0.0f), 0.0f, 1.0f);
    oben = spalte(elemente(notiz(laufend->text, f.warnung),
                           fortschritt(0, 1, anteil).hoehe(fest(4)).optik(optik_fortschritt)))
               .abstand(4);
  } else {
    // While another tool is being installed the button stays visible but gets no message, so this
    // row can't start a second installation alongside it.
    std::optional<Nachricht> starten;
    if (!laufend) starten = n::InstallationStarten{ziel};
    oben = knopf_haupt(fmt::format("{} installieren", ziel_name(ziel)), 12, oberflaeche::Innenabstand(5, 12),
                       std::move(starten));
  }
  return spalte(
             elemente(std::move(oben), text(std::move(erklaerung)).groesse(10).zeilenhoehe(1.3f).farbe(f.text_leise)))
      .abstand(3);
}

}  // namespace app::einstellungsseite

/*
 * Decides what one key press does for a command that waits for its shortcut. The tests run in a
 * fixed order and the first that applies returns; `tasten` is written only after the last, so each
 * early return leaves the settings as they were.
 */
#include "app/befehle/aufnahme.hpp"

#include <vector>

#include <fmt/format.h>

#include "app/befehle/befehle.hpp"
#include "app/befehle/kuerzel.hpp"

namespace app {

namespace {

// The commands other than the waiting one that the shortcut is bound to, in table order.
std::vector<const Befehl*> andere_mit_kuerzel(const Einstellungen& einstellungen, std::string_view wartender_befehl,
                                              const std::string& kuerzel) {
  std::vector<const Befehl*> andere;
  for (const auto& befehl : BEFEHLE)
    if (befehl.id != wartender_befehl && tasten_nachschlagen(einstellungen, befehl.id) == kuerzel) andere.push_back(&befehl);
  return andere;
}

}  // namespace

AufnahmeFolge aufnahme_taste(Einstellungen& einstellungen, std::string_view wartender_befehl,
                             const std::optional<std::string>& kuerzel, bool schreibt_text,
                             const std::optional<std::string>& vorgemerkt) {
  if (!kuerzel) return {true, false, std::nullopt};
  // Only the key part is tested, so "Strg+Enter" is refused just as "Enter" is, and
  // "Umschalt+Escape" ends the waiting too.
  std::string_view taste = kuerzel_taste(*kuerzel);
  if (taste == "Escape") return {false, false, std::nullopt};
  if (taste == "Enter" || taste == "Tab" || taste == "F6")
    return {true, false, "Tab, F6 und Enter sind fest belegt."};
  if (schreibt_text)
    return {true, false, "Tasten, die Text schreiben oder löschen, gehen nur mit Strg, Alt oder der Logo-Taste."};
  const auto andere = andere_mit_kuerzel(einstellungen, wartender_befehl, *kuerzel);
  // The noted shortcut must be this very one: after a report for "Strg+P", a press of "Strg+B",
  // taken as well, is reported in its turn.
  if (!andere.empty() && vorgemerkt != kuerzel) {
    return {true, false,
            fmt::format("Kürzel {} gehört schon zu „{}“. Noch einmal drücken übernimmt es, Esc bricht ab.",
                        kuerzel_anzeigen(*kuerzel), andere.front()->bezeichnung),
            kuerzel};
  }
  // An empty override is needed here; erasing the entry would bring back a default and with it the
  // conflict.
  for (const Befehl* befehl : andere) einstellungen.tasten[std::string(befehl->id)] = "";
  einstellungen.tasten[std::string(wartender_befehl)] = *kuerzel;
  return {false, true, fmt::format("Kürzel {} gesetzt", kuerzel_anzeigen(*kuerzel))};
}

void kuerzel_entfernen(Einstellungen& einstellungen, std::string_view id) { einstellungen.tasten[std::string(id)] = ""; }

void kuerzel_zuruecksetzen(Einstellungen& einstellungen, std::string_view id) {
  einstellungen.tasten.erase(std::string(id));
}

}  // namespace app

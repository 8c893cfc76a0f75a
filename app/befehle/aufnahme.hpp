#pragma once
// Recording a new shortcut for a command from the shortcut tab, and the tab's remove and reset.
#include <optional>
#include <string>
#include <string_view>

#include "app/einstellungen/einstellungen.hpp"

namespace app {

struct AufnahmeFolge {
  bool wartet_weiter;                      // the command keeps waiting for a key
  bool geaendert;                          // "tasten" changed: the settings are to be written
  std::optional<std::string> statuszeile;  // text for the status line
  std::optional<std::string> vorgemerkt = std::nullopt;  // reported as taken; the same key again takes it
};

// The next key press while a command waits, as its shortcut text (nothing when the key gives
// none) and whether it writes text (schreibt_text). Escape ends the waiting; Enter, Tab and F6
// are kept for their fixed uses, and a key that writes text stays the text's. A shortcut that
// another command has is reported first and kept waiting (`vorgemerkt`); pressed again
// (`vorgemerkt` handed back), it is taken away from every other command and given to the
// waiting one. A free shortcut is given at once.
AufnahmeFolge aufnahme_taste(Einstellungen& einstellungen, std::string_view wartender_befehl,
                             const std::optional<std::string>& kuerzel, bool schreibt_text,
                             const std::optional<std::string>& vorgemerkt = std::nullopt);

// The command has no shortcut, even when the table gives it a default.
void kuerzel_entfernen(Einstellungen& einstellungen, std::string_view id);

// The default applies again; no other command changes.
void kuerzel_zuruecksetzen(Einstellungen& einstellungen, std::string_view id);

}  // namespace app

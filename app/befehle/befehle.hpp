#pragma once
// The fixed command table: every keyboard shortcut belongs to one of its commands. The user's
// overrides live in the settings map "tasten"; the current shortcut of a command is its
// override if there is one (also an empty one), else its default.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/befehle/aktion.hpp"
#include "app/einstellungen/einstellungen.hpp"

namespace app {

struct Befehl {
  std::string_view id;
  std::string_view bezeichnung;
  std::string_view kuerzel;  // default shortcut text; empty: none
};

// The order matters: on a shared shortcut the later row wins.
extern const std::array<Befehl, 28> BEFEHLE;

const Befehl* befehl_finden(std::string_view id);

std::string tasten_nachschlagen(const Einstellungen& einstellungen, std::string_view id);

// "nicht belegt" for the empty text; arrows for the arrow keys, "Esc" for Escape. Only shown,
// never stored or compared.
std::string kuerzel_anzeigen(std::string_view kuerzel);

// Every current shortcut with the command it runs: the later row of the table wins a shared one;
// commands without a shortcut are left out.
using Kuerzelkarte = std::map<std::string, std::string_view, std::less<>>;
Kuerzelkarte kuerzel_karte(const Einstellungen& einstellungen);

// The command a pressed shortcut runs, or nothing.
std::optional<std::string_view> befehl_fuer_kuerzel(const Einstellungen& einstellungen, std::string_view kuerzel);

// What the command asks for; the typewriter toggle needs the current value. Nothing for an
// id outside the table.
std::optional<Aktion> befehl_aktion(std::string_view id, bool schreibmaschine);

}  // namespace app

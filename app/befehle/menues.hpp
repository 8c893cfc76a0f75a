#pragma once
// The five drop-down menus of the menu bar ("Datei", "Bearbeiten", "Ansicht", "Buch", "Hilfe"),
// built afresh whenever the open menu is drawn, so that check marks and shortcuts always
// follow the state and the user's overrides.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/befehle/aktion.hpp"
#include "app/bereich.hpp"
#include "app/einstellungen/einstellungen.hpp"

namespace app {

enum class Haken { Keiner, Aus, An };

struct MenueBefehl {
  Aktion aktion;
  std::string text;
  std::string kuerzel;  // display form; "nicht belegt" for a command without one, "" for no command
  bool warnend = false;  // destructive: drawn in the danger colour
  Haken haken = Haken::Keiner;
  bool operator==(const MenueBefehl&) const = default;
};

struct Trenner {
  bool operator==(const Trenner&) const = default;
};

using MenueEintrag = std::variant<Trenner, MenueBefehl>;

inline constexpr const char* MENUE_TITEL[] = {"Datei", "Bearbeiten", "Ansicht", "Buch", "Hilfe"};

// What the menus read of the application state.
struct MenueLage {
  const Einstellungen& einstellungen;
  Bereich bereich;
  bool seitenleisten;
  bool details;
  bool vorschau;
  bool fokus;
};

// The entries of menu 0 to 4 in display order.
std::vector<MenueEintrag> menue_eintraege(const MenueLage& lage, int menue);

// The entry of one page for the view menu: page 0 to 4 with its command "bereich1" to "bereich5".
MenueEintrag bereich_menueeintrag(const Einstellungen& einstellungen, Bereich aktuell, int seite,
                                  std::string_view befehl);

// The open menu after a press on a title: that menu, or none when it was the open one.
std::optional<int> menue_umschalten(std::optional<int> offen, int menue);

// The open menu when the pointer comes over a title: switches only while a menu is open.
std::optional<int> menue_wechseln(std::optional<int> offen, int menue);

}  // namespace app

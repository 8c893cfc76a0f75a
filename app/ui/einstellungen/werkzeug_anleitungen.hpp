#pragma once
// How to install each outside tool by hand, per system: the table behind the instruction boxes
// of the tab "Werkzeuge".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/einstellungen/seite.hpp"

namespace app::einstellungsseite {

struct Anleitungseintrag {
  std::string beschriftung;
  std::string befehl;  // empty: only the caption
};

struct Werkzeuganleitung {
  std::string titel;                 // "Pandoc", "Shells und ShellCheck" …
  std::optional<std::string> winget;  // the package of the winget button, for tools that have one
  std::string webseite;
};

// Tools 1 to 7; none for any other number.
std::optional<Werkzeuganleitung> werkzeug_anleitung(std::uint8_t werkzeug, Betriebssystem system);
std::vector<Anleitungseintrag> anleitung_eintraege(std::uint8_t werkzeug, Betriebssystem system);

}  // namespace app::einstellungsseite

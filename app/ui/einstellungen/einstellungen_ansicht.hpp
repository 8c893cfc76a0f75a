#pragma once
// The settings page: a card over the darkened window with its title, the five tabs, the cards of
// the chosen tab in a scroll area and the footer. Every control sends one message; the update
// step applies it at once.
#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// Shown while the page state is there; without it, the page as on its first tab.
oberflaeche::Element<Nachricht> einstellungen_ansicht(const Anwendung& a);

}  // namespace app

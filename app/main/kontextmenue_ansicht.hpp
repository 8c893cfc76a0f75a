#pragma once
// The right-click menus of a chapter, a part, an unknown word and a language finding, kept
// inside the window, and the two small buttons other views build from.
#include <array>
#include <string>

#include "app/shell/kontextmenue.hpp"
#include "app/shell/nachricht.hpp"
#include "kern/lib/buch.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// One entry of a right-click menu: the label (in the danger colour when gefaehrlich) and a hint.
oberflaeche::Element<Nachricht> menue_eintrag(std::string beschriftung, std::string hinweis, Nachricht n,
                                              bool gefaehrlich);
oberflaeche::Element<Nachricht> kleiner_knopf(std::string beschriftung, Nachricht n);

// The menu's nominal width and height.
std::array<float, 2> kontextmenue_groesse(const Kontextmenue& m);
// Left and top of a menu of the size opened at the position, 8 away from the window's edges: it
// opens upwards where it would cross the lower edge.
std::array<float, 2> kontextmenue_lage(std::array<float, 2> groesse, std::array<float, 2> position,
                                       std::array<float, 2> fenster);

oberflaeche::Element<Nachricht> kontextmenue_ansicht(const Kontextmenue& m, const kern::Buch& buch,
                                                     std::array<float, 2> fenster);

}  // namespace app

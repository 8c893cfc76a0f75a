#pragma once
// The dialog "Suchen und Ersetzen": scope, search and replacement inputs, options, the status with
// the replacing buttons or the confirmation, and the list of hits with their previews.
#include <cstddef>
#include <string>

#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> suchen_dialog(const Suche& z);

// One hit of the list: its place label, its line and, with previews, the line after replacing.
oberflaeche::Element<Nachricht> suchtreffer_zeile(std::size_t index, std::size_t aktueller, std::string ort,
                                                  const kern::suche::Treffer& t, bool vorschau);

// The distinct chapters among all hits; a chapter of another volume counts with its volume.
std::size_t trefferkapitel_zaehlen(const Suche& z);

}  // namespace app

#pragma once
// The kinds whose arms are not built yet, in one list by area. The update step hands each of them
// to noch_nicht_behandelt instead of dropping it, and an area's dispatch does not compile while a
// kind has neither an arm nor an entry here, or both. Building a kind's arm removes its entry;
// the list and this file go with the last of them.
#include <string_view>
#include <vector>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/nachrichten/band.hpp"
#include "app/shell/nachrichten/bau.hpp"
#include "app/shell/nachrichten/bedienung.hpp"
#include "app/shell/nachrichten/cover.hpp"
#include "app/shell/nachrichten/dialoge.hpp"
#include "app/shell/nachrichten/einstellungen.hpp"
#include "app/shell/nachrichten/installation.hpp"
#include "app/shell/nachrichten/ki.hpp"
#include "app/shell/nachrichten/korrektur.hpp"
#include "app/shell/nachrichten/navigation.hpp"
#include "app/shell/nachrichten/pruefen.hpp"
#include "app/shell/nachrichten/sprache.hpp"
#include "app/shell/nachrichten/stil.hpp"
#include "app/shell/nachrichten/struktur.hpp"
#include "app/shell/nachrichten/zeitleiste.hpp"

namespace app {

namespace nachrichten {

using NochOffen = Typliste<
    // Pruefnachricht
    SucheMitText>;

}  // namespace nachrichten

template <class M>
inline constexpr bool noch_offen = in_liste<M, nachrichten::NochOffen>;

// The first time a kind arrives it is named in the status line and on the error output as not
// yet handled; later ones of the same kind change nothing.
Aufgabe noch_nicht_behandelt(Anwendung& a, std::string_view art);

// The names of the listed kinds, in list order.
std::vector<std::string_view> noch_offene_arten();

}  // namespace app

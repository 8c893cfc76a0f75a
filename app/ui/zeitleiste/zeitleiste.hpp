#pragma once
// The timeline panel over the window: the chapter's stored versions in writing sessions under
// day headings, or the recycle bin, beside the view of the chosen one.
#include <cstddef>
#include <cstdint>

#include "app/shell/zeitleiste/zeitleiste.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// The whole panel sized from the window, over the darkened window.
oberflaeche::Element<Nachricht> zeitleiste_ansicht(const Zeitleiste& z, float breite, float hoehe);

// The largest word-count change between neighbouring versions whose counts are both known.
std::uint64_t wortskala(const Zeitleiste& z);

// One version's entry in the list; compact inside an opened writing session.
oberflaeche::Element<Nachricht> sitzung_ansicht(const Zeitleiste& z, std::size_t index, bool kompakt,
                                                std::uint64_t skala);

}  // namespace app

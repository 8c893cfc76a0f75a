#pragma once
// What the engine refused in a book build, told to the author: in German, at the chapter file
// and line the refused markup came from, followed by the warnings the build had collected.
#include <string>
#include <string_view>
#include <vector>

#include "satz/buchbau/pdf/herkunft.hpp"
#include "satz/welt.hpp"

namespace satz {

// One line for each of the engine's errors (repeats left out); the engine's own words follow in
// quotes, since they name what it refused. A line before the first block lies in the template.
// Without errors (the service failed) the failure's text. Then "Bis dahin gemeldet:" and the
// warnings, one a line, when there are any.
std::string satzfehler_text(const Satzfehler& fehler, const Herkunft& herkunft, std::string_view variante,
                            const std::vector<std::string>& hinweise);

}  // namespace satz

#pragma once
// The template editor inside the "Buch setzen" card: presets, the element being edited with its
// fields, the resets, and the typeset sample page.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> vorlage_ansicht(const Anwendung& a);

// Element key and label, in the order of the element pick list.
const std::vector<std::pair<std::string_view, std::string_view>>& stil_elemente();

// The first preset whose style equals the given one exactly; nothing when none does.
std::optional<std::string> aktive_vorlage(const satz::Satzstil& stil);

}  // namespace app

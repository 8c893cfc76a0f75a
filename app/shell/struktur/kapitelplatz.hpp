#pragma once
// Where a new chapter goes: the placement that the name dialog announces and that its
// confirmation carries out, so the two never part.
#include <optional>
#include <string>

#include "app/shell/anwendung.hpp"

namespace app {

struct Kapitelplatz {
  std::string teil;                   // the part that takes the chapter; empty when there is none
  std::optional<std::string> hinter;  // the chapter it goes behind; none: at the end of the part
};

// The current part takes the chapter (after a new part that is the new, empty one), behind the
// current chapter when it holds it.
Kapitelplatz neues_kapitel_platz(const Anwendung& a);

}  // namespace app

#pragma once
// How a chapter's state shows on the writing page: its label and its colour from the design.
#include <string_view>

#include "app/design/design.hpp"
#include "kern/lib/buch.hpp"

namespace app {

std::string_view status_beschriftung(kern::KapitelStatus status);
Farbe status_farbe(kern::KapitelStatus status);

}  // namespace app

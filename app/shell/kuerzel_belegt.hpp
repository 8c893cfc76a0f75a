#pragma once
// Whether a shortcut being recorded for one command is already another command's.
#include <string_view>

#include "app/einstellungen/einstellungen.hpp"

namespace app {

bool kuerzel_belegt(const Einstellungen& einstellungen, std::string_view aufgenommen, std::string_view kuerzel,
                    std::string_view kandidat);

}  // namespace app

#pragma once
// Stopping a server the workbench started: asked politely first, killed after 3 s.
#include <expected>
#include <string>

#include "kern/io/kindprozess.hpp"

namespace app {

// How the child ended.
std::expected<prozess::Ende, std::string> prozess_beenden(kern::Kindprozess& kind);

}  // namespace app

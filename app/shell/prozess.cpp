/*
 * Turns the stopping of a child process into its way of ending or an error text, refusing a
 * process id of zero or below before waiting.
 */
#include "app/shell/prozess.hpp"

#include <chrono>

namespace app {

std::expected<prozess::Ende, std::string> prozess_beenden(kern::Kindprozess& kind) {
  if (kind.kennung() <= 0) return std::unexpected(std::string("Kein Prozess"));
  if (auto ende = kind.beenden(std::chrono::seconds(3))) return *ende;
  return std::unexpected(std::string("Der Prozess endet nicht"));
}

}  // namespace app

#include "app/shell/prozess.hpp"

#include <signal.h>

#include <cerrno>
#include <chrono>

#include "kern/io/fehler.hpp"

namespace app {

namespace {

constexpr int versuche = 30;
constexpr std::chrono::milliseconds abstand{100};

}  // namespace

std::expected<int, std::string> prozess_beenden(kern::Kindprozess& kind) {
  if (kind.pid() <= 0) return std::unexpected(std::string("Kein Prozess"));
  ::kill(kind.pid(), SIGTERM);
  for (int i = 0; i < versuche; ++i)
    if (auto status = kind.warten(abstand)) return *status;
  if (::kill(kind.pid(), SIGKILL) != 0 && errno != ESRCH) return std::unexpected(kern::systemfehler_text(errno));
  if (auto status = kind.warten(std::chrono::seconds(5))) return *status;
  return std::unexpected(std::string("Der Prozess endet nicht"));
}

}  // namespace app

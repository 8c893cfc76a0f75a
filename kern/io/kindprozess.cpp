/*
 * Turns a Prozessauftrag into the start record of the platform layer and moves the started child
 * out to the caller, who owns it from then on.
 */
#include "kern/io/kindprozess.hpp"

#include "kern/io/fehler.hpp"

namespace kern {

std::expected<Kindprozess, std::string> prozess_starten(const Prozessauftrag& auftrag) {
  prozess::Start start{.programm = auftrag.programm, .suchen = true, .argumente = auftrag.argumente};
  if (!auftrag.ordner.empty()) start.ordner = auftrag.ordner;
  auto kind = prozess::Kind::starten(start);
  if (!kind) return std::unexpected(systemfehler_text(kind.error()));
  return std::move(*kind);
}

}  // namespace kern

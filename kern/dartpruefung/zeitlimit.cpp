/*
 * Runs a command with its input removed and folds start failure, timeout and exit status into one
 * result.
 */
#include "kern/dartpruefung/zeitlimit.hpp"

#include <fmt/format.h>

#include "kern/text/unicode.hpp"

namespace kern {

std::expected<Befehlsergebnis, std::string> befehl_mit_zeitlimit(const Befehl& befehl, std::chrono::nanoseconds zeitlimit) {
  Befehl ohne_eingabe = befehl;
  ohne_eingabe.eingabe.reset();
  auto lauf = ausfuehren(ohne_eingabe, zeitlimit, std::chrono::milliseconds(50));
  if (!lauf) return std::unexpected(lauf.error());
  // A timeout counts as an error, not as an unsuccessful run; the cast cuts toward zero, so 1500
  // ms is reported as 1 s.
  if (lauf->zeitueberschreitung)
    return std::unexpected(
        fmt::format("Zeitüberschreitung nach {} s", std::chrono::duration_cast<std::chrono::seconds>(zeitlimit).count()));
  auto gueltig = [](const std::string& s) { return ist_gueltiges_utf8(s) ? s : std::string(); };
  return Befehlsergebnis{lauf->status == 0, gueltig(lauf->ausgabe) + gueltig(lauf->fehler)};
}

}  // namespace kern

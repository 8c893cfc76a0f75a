/*
 * Defines the message structs of this area, gathers them in the variant of Installationsnachricht
 * and ties them to it through bereich_von. Some carry a user's wish, others bring back the result
 * of a dialog, a background job or the installer stream. A new message needs its struct, its entry
 * in Arten and an arm overload.
 */
#pragma once
// Messages of the LanguageTool server and the tool installers.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "app/installer/installieren.hpp"
#include "app/shell/nachricht.hpp"

namespace app {

namespace nachrichten {

struct GsOrdnerSetzen { std::string ordner; };
struct ServerAutostartSetzen { bool an; };
struct ServerUrlSetzen { std::string url; };
struct LtOrdnerSetzen { std::string ordner; };
struct JavaSetzen { std::string java; };
struct LtOrdnerWaehlen {};
// Empty when the dialog was cancelled.
struct LtOrdnerGewaehlt { std::optional<std::filesystem::path> ordner; };
struct LanguagetoolStarten {};
struct LanguagetoolStoppen {};
struct LtVerbindungTesten {};
struct LtVerbindungErgebnis { Ergebnis<std::string> ergebnis; };
// versuch counts from 0 and names the probe this answer belongs to.
struct LanguagetoolStartErgebnis { Ergebnis<std::string> ergebnis; std::uint32_t versuch; };
struct InstallationStarten { Installationsziel ziel; };
// anteil is empty when no share of the work is known, as at the start of a run.
struct InstallationFortschritt { std::string text; std::optional<float> anteil; };
// ziel is set on failure too.
struct InstallationFertig { Ergebnis<void> ergebnis; Installationsziel ziel; };
struct TextKopieren { std::string text; };

}  // namespace nachrichten

struct Installationsnachricht {
  using Arten = std::variant<
      nachrichten::GsOrdnerSetzen, nachrichten::ServerAutostartSetzen, nachrichten::ServerUrlSetzen,
      nachrichten::LtOrdnerSetzen, nachrichten::JavaSetzen, nachrichten::LtOrdnerWaehlen,
      nachrichten::LtOrdnerGewaehlt, nachrichten::LanguagetoolStarten, nachrichten::LanguagetoolStoppen,
      nachrichten::LtVerbindungTesten, nachrichten::LtVerbindungErgebnis,
      nachrichten::LanguagetoolStartErgebnis, nachrichten::InstallationStarten,
      nachrichten::InstallationFortschritt, nachrichten::InstallationFertig, nachrichten::TextKopieren>;
  Arten art;
};

namespace nachrichten {
// The return type is what matters: it names the area of message T. Argument-dependent lookup finds
// the function through T's namespace, so it has to stand in nachrichten, and the constraint keeps
// it from matching types that art_von refuses.
template <class T>
  requires art_von<T, Installationsnachricht>
Installationsnachricht bereich_von(std::type_identity<T>);
}  // namespace nachrichten

}  // namespace app

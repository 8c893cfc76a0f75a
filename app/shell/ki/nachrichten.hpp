/*
 * Defines the messages that drive AI rephrasing and the local server, each a plain struct holding
 * just the data its arm needs. KiNachricht wraps them in one variant, and bereich_von leads from a
 * single message type back to that wrapper. A new message needs its struct, an entry in Arten and
 * an arm.
 */
#pragma once
// Messages of the AI rephrasing and the local AI server.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/ki/hardware.hpp"
#include "app/shell/ki/ki_zustand.hpp"
#include "app/shell/nachricht.hpp"

namespace app {

namespace nachrichten {

struct KiUmformulieren { std::size_t hinweis; };
struct KiSatzUmformulieren {};
// The request's identity travels with the answer, so it can be compared with the one the box was
// opened for.
struct KiAntwort { Ergebnis<std::vector<std::string>> ergebnis; KiAnfrageKennung anfrage; };
struct KiVorschlagUebernehmen { std::size_t variante; };
struct KiBoxSchliessen {};
struct KiAktivSetzen { bool an; };
struct KiUrlSetzen { std::string url; };
struct KiModellSetzen { std::string modell; };
struct KiVorlageSetzen { std::string vorlage; };
struct KiEigenerPromptSetzen { std::string text; };
// The arm limits the count to 1 to 5.
struct KiVariantenSetzen { std::uint32_t anzahl; };
// In tenths.
struct KiTemperaturSetzen { std::uint32_t zehntel; };
struct KiServerPruefen {};
// Not the variant app::KiServerZustand: this is a probe's result, a model list or an error, which
// the arm turns into that variant.
struct KiServerZustand { Ergebnis<std::vector<std::string>> modelle; };
struct HardwareErkannt { std::optional<Hardware> hardware; };
// Its arm forwards to KiModellSetzen, so both have the same effect.
struct KiModellWaehlen { std::string modell; };
struct KiEmpfehlungHerunterladen {};
struct KiModellHerunterladen { std::string modell; };
struct KiServerStarten { std::string modell; };
struct KiServerStoppen {};
struct KiDownloadFortschritt { std::string text; std::optional<float> anteil; };
// An empty fehler means success, and the arm then starts the server with modell.
struct KiDownloadFertig { std::string modell; std::optional<std::string> fehler; };
struct KiAutostartSetzen { bool an; };

}  // namespace nachrichten

struct KiNachricht {
  using Arten = std::variant<
      nachrichten::KiUmformulieren, nachrichten::KiSatzUmformulieren, nachrichten::KiAntwort,
      nachrichten::KiVorschlagUebernehmen, nachrichten::KiBoxSchliessen, nachrichten::KiAktivSetzen,
      nachrichten::KiUrlSetzen, nachrichten::KiModellSetzen, nachrichten::KiVorlageSetzen,
      nachrichten::KiEigenerPromptSetzen, nachrichten::KiVariantenSetzen, nachrichten::KiTemperaturSetzen,
      nachrichten::KiServerPruefen, nachrichten::KiServerZustand, nachrichten::HardwareErkannt,
      nachrichten::KiModellWaehlen, nachrichten::KiEmpfehlungHerunterladen, nachrichten::KiModellHerunterladen,
      nachrichten::KiServerStarten, nachrichten::KiServerStoppen, nachrichten::KiDownloadFortschritt,
      nachrichten::KiDownloadFertig, nachrichten::KiAutostartSetzen>;
  Arten art;
};

namespace nachrichten {
// The std::type_identity argument lets argument-dependent lookup find this in the namespace of T.
// The constraint keeps it apart from the same-named template of other message groups.
template <class T>
  requires art_von<T, KiNachricht>
KiNachricht bereich_von(std::type_identity<T>);
}  // namespace nachrichten

}  // namespace app

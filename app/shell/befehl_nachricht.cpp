/*
 * Turns a command id into its message in two steps: befehl_aktion finds the action, then the
 * visitor Befehlsnachricht builds the message. Both steps can come out empty, and the caller sees
 * the same std::nullopt for either. The state is neither read nor changed, which is why the
 * typewriter value has to be passed in.
 */
#include "app/shell/befehl_nachricht.hpp"

#include <variant>

#include "app/befehle/befehle.hpp"
#include "app/shell/nachrichten/band.hpp"
#include "app/shell/nachrichten/bedienung.hpp"
#include "app/shell/nachrichten/dialoge.hpp"
#include "app/shell/nachrichten/einstellungen.hpp"
#include "app/shell/nachrichten/korrektur.hpp"
#include "app/shell/nachrichten/navigation.hpp"
#include "app/shell/nachrichten/sprache.hpp"
#include "app/shell/nachrichten/struktur.hpp"
#include "app/shell/nachrichten/zeitleiste.hpp"

namespace app {

namespace {

namespace n = nachrichten;

// The actions a command of the table asks for; the palette's and the menus' other actions come
// to the update step by their own way.
struct Befehlsnachricht {
  // The overloads return an optional even where a message is certain, because std::visit needs the
  // same result type from all of them, including the catch-all that returns nothing.
  std::optional<Nachricht> operator()(aktion::BefehlspaletteOeffnen) const { return n::BefehlspaletteOeffnen{}; }
  std::optional<Nachricht> operator()(aktion::Speichern) const { return n::Speichern{}; }
  std::optional<Nachricht> operator()(aktion::OrdnerOeffnen) const { return n::OrdnerOeffnen{}; }
  std::optional<Nachricht> operator()(aktion::SprachpruefungStarten) const { return n::SprachpruefungStarten{}; }
  std::optional<Nachricht> operator()(aktion::ZeitleisteOeffnen) const { return n::ZeitleisteOeffnen{}; }
  // The payload is copied unchanged: an action with alle_baende set asks for the search across all
  // volumes.
  std::optional<Nachricht> operator()(aktion::SucheOeffnen a) const { return n::SucheOeffnen{a.alle_baende}; }
  std::optional<Nachricht> operator()(aktion::SuchtrefferSpringen a) const { return n::SuchtrefferSpringen{a.schritt}; }
  std::optional<Nachricht> operator()(aktion::EinstellungenOeffnen) const { return n::EinstellungenOeffnen{}; }
  std::optional<Nachricht> operator()(aktion::HandbuchOeffnen) const { return n::HandbuchOeffnen{}; }
  std::optional<Nachricht> operator()(aktion::VorschauUmschalten) const { return n::VorschauUmschalten{}; }
  std::optional<Nachricht> operator()(aktion::SeitenleistenUmschalten) const { return n::SeitenleistenUmschalten{}; }
  std::optional<Nachricht> operator()(aktion::DetailsUmschalten) const { return n::DetailsUmschalten{}; }
  std::optional<Nachricht> operator()(aktion::FokusModusUmschalten) const { return n::FokusModusUmschalten{}; }
  std::optional<Nachricht> operator()(aktion::SchreibmaschineSetzen a) const { return n::SchreibmaschineSetzen{a.wert}; }
  std::optional<Nachricht> operator()(aktion::NeuesKapitelDialog) const { return n::NeuesKapitelDialog{}; }
  std::optional<Nachricht> operator()(aktion::UmbenennenDialog) const { return n::UmbenennenDialog{}; }
  std::optional<Nachricht> operator()(aktion::KapitelVerschieben a) const { return n::KapitelVerschieben{a.schritt}; }
  std::optional<Nachricht> operator()(aktion::KapitelBlaettern a) const { return n::KapitelBlaettern{a.schritt}; }
  std::optional<Nachricht> operator()(aktion::BereichWaehlen a) const { return n::BereichWaehlen{a.bereich}; }
  // For the actions listed above, the plain overload wins over this template, as both match
  // equally well. Any other action lands here: BandWechseln, for example, gives nothing. A new
  // command whose action has no overload above still compiles and then does nothing, so the
  // overload must be added by hand.
  template <class Andere>
  std::optional<Nachricht> operator()(const Andere&) const {
    return std::nullopt;
  }
};

}  // namespace

std::optional<Nachricht> befehl_nachricht(std::string_view id, bool schreibmaschine) {
  const auto aktion = befehl_aktion(id, schreibmaschine);
  // Must come before the visit, which dereferences the optional.
  if (!aktion) return std::nullopt;
  return std::visit(Befehlsnachricht{}, *aktion);
}

}  // namespace app

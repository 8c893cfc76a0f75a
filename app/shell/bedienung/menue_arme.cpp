#include <variant>

#include "app/befehle/menues.hpp"
#include "app/shell/bedienung/bedien_arme.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/navigation.hpp"
#include "app/shell/navigation/nachrichten.hpp"

namespace app {

namespace n = nachrichten;

namespace {

std::optional<int> als_zahl(std::optional<std::uint8_t> menue) {
  if (!menue) return std::nullopt;
  return *menue;
}

std::optional<std::uint8_t> als_menue(std::optional<int> zahl) {
  if (!zahl) return std::nullopt;
  return static_cast<std::uint8_t>(*zahl);
}

}  // namespace

Aufgabe arm(Anwendung& a, n::MenueUmschalten m) {
  a.bedienung.kontextmenue.reset();
  a.bedienung.offenes_menue = als_menue(menue_umschalten(als_zahl(a.bedienung.offenes_menue), m.menue));
  return {};
}

Aufgabe arm(Anwendung& a, n::MenueWechseln m) {
  const auto neu = als_menue(menue_wechseln(als_zahl(a.bedienung.offenes_menue), m.menue));
  if (neu == a.bedienung.offenes_menue) return Aufgabe::unveraendert();
  a.bedienung.offenes_menue = neu;
  return {};
}

Aufgabe arm(Anwendung& a, n::MenueSchliessen) {
  a.bedienung.offenes_menue.reset();
  return {};
}

Aufgabe arm(Anwendung& a, n::MenueAuswahl m) {
  a.bedienung.offenes_menue.reset();
  return aktualisieren(a, std::move(*m.nachricht));
}

// The part becomes the current one first: the part menu's entries act on the current part. A
// chapter's menu leaves the open chapter open until an entry is chosen: its reference entry
// writes into the chapter the author was writing in.
Aufgabe arm(Anwendung& a, n::KontextmenueOeffnen m) {
  Aufgabe aufgabe;
  if (const auto* t = std::get_if<TeilMenue>(&m.menue.art)) aufgabe = aktualisieren(a, n::TeilWaehlen{t->teil});
  a.bedienung.kontextmenue = std::move(m.menue);
  return aufgabe;
}

// The chapter menu's other entries act on the current chapter, which the menu's chapter becomes.
Aufgabe arm(Anwendung& a, n::KontextmenueAuswahl m) {
  const auto menue = std::move(a.bedienung.kontextmenue);
  a.bedienung.kontextmenue.reset();
  if (const auto* k = menue ? std::get_if<KapitelMenue>(&menue->art) : nullptr)
    if (!m.nachricht->als<n::VerweisEinfuegen>()) kapitel_waehlen(a, k->kapitel);
  return aktualisieren(a, std::move(*m.nachricht));
}

Aufgabe arm(Anwendung& a, n::KontextmenueSchliessen) {
  a.bedienung.kontextmenue.reset();
  return {};
}

}  // namespace app

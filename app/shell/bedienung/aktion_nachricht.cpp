/*
 * Translates an action into the message for the update step, without reading or changing the
 * application state. std::visit picks the overload of Zuordnung by the action's type, and that
 * overload builds the message, copying over whatever the action carries. Nothing is carried out
 * here: the caller has to hand the result to aktualisieren, as the palette does with a chosen hit.
 * Commands arrive by the same path once befehl_nachricht has looked up their action.
 */
#include "app/shell/bedienung/aktion_nachricht.hpp"

#include <chrono>
#include <cstdint>
#include <variant>

#include "app/shell/band/nachrichten.hpp"
#include "app/shell/bau/nachrichten.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/cover/nachrichten.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/installation/nachrichten.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/shell/sprache/nachrichten.hpp"
#include "app/shell/struktur/nachrichten.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"

namespace app {

namespace {

namespace n = nachrichten;

// The quit request carries a window id that nobody reads; the menu's request makes a new one.
std::uint64_t neue_fensterkennung() {
  // The count is in the clock's own ticks since an unspecified start, so it is not a time of day.
  // The steady clock never runs backwards, but two calls within one tick give the same number.
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// There is deliberately no catch-all overload here: std::visit must be able to call the visitor
// for every alternative of Aktion, so an action without an overload stops the build instead of
// being dropped at run time. Each overload returns Nachricht because std::visit also needs one
// common result type.
struct Zuordnung {
  // The message toggles: its arm closes a palette that is already open.
  Nachricht operator()(aktion::BefehlspaletteOeffnen) const { return n::BefehlspaletteOeffnen{}; }
  Nachricht operator()(aktion::Speichern) const { return n::Speichern{}; }
  Nachricht operator()(aktion::OrdnerOeffnen) const { return n::OrdnerOeffnen{}; }
  Nachricht operator()(aktion::SprachpruefungStarten) const { return n::SprachpruefungStarten{}; }
  Nachricht operator()(aktion::ZeitleisteOeffnen) const { return n::ZeitleisteOeffnen{}; }
  Nachricht operator()(aktion::PapierkorbOeffnen) const { return n::PapierkorbOeffnen{}; }
  // Like the palette's message this one toggles, so choosing the entry with the settings page open
  // closes it.
  Nachricht operator()(aktion::EinstellungenOeffnen) const { return n::EinstellungenOeffnen{}; }
  Nachricht operator()(aktion::HandbuchOeffnen) const { return n::HandbuchOeffnen{}; }
  Nachricht operator()(aktion::VorschauUmschalten) const { return n::VorschauUmschalten{}; }
  Nachricht operator()(aktion::SeitenleistenUmschalten) const { return n::SeitenleistenUmschalten{}; }
  Nachricht operator()(aktion::DetailsUmschalten) const { return n::DetailsUmschalten{}; }
  Nachricht operator()(aktion::FokusModusUmschalten) const { return n::FokusModusUmschalten{}; }
  Nachricht operator()(aktion::NeuesKapitelDialog) const { return n::NeuesKapitelDialog{}; }
  Nachricht operator()(aktion::NeuerTeilDialog) const { return n::NeuerTeilDialog{}; }
  Nachricht operator()(aktion::UmbenennenDialog) const { return n::UmbenennenDialog{}; }
  Nachricht operator()(aktion::TeilUmbenennenDialog) const { return n::TeilUmbenennenDialog{}; }
  Nachricht operator()(aktion::KapitelLoeschenFragen) const { return n::KapitelLoeschenFragen{}; }
  Nachricht operator()(aktion::TeilEntfernenFragen) const { return n::TeilEntfernenFragen{}; }
  Nachricht operator()(aktion::BuchdatenDialog) const { return n::BuchdatenDialog{}; }
  // The guide is part of the settings page: the arm of this message opens that page afresh on the
  // Pruefung tab with the guide unfolded.
  Nachricht operator()(aktion::LanguagetoolAnleitungOeffnen) const { return n::LtAnleitungZeigen{}; }
  Nachricht operator()(aktion::LanguagetoolStarten) const { return n::LanguagetoolStarten{}; }
  Nachricht operator()(aktion::LanguagetoolStoppen) const { return n::LanguagetoolStoppen{}; }
  Nachricht operator()(aktion::SpendenSeiteOeffnen) const { return n::SpendenSeiteOeffnen{}; }
  Nachricht operator()(aktion::UeberDialogOeffnen) const { return n::UeberDialogOeffnen{}; }
  Nachricht operator()(aktion::StilhelferAlleAus) const { return n::StilhelferAlleAus{}; }
  Nachricht operator()(aktion::CoverExportieren) const { return n::CoverExportieren{}; }
  // Action and message have different names here, so a search for one does not find the other; the
  // same holds for AllePruefungenStarten and BuchPruefen below.
  Nachricht operator()(aktion::AlleFassungenBauen) const { return n::BauenStarten{}; }
  Nachricht operator()(aktion::Setzen) const { return n::Setzen{}; }
  Nachricht operator()(aktion::AllePruefungenStarten) const { return n::BuchPruefen{}; }
  Nachricht operator()(aktion::CodepruefungStarten) const { return n::CodepruefungStarten{}; }
  Nachricht operator()(aktion::BuchSprachpruefungStarten) const { return n::BuchSprachpruefungStarten{}; }
  Nachricht operator()(aktion::PortalregelnSchreiben) const { return n::PortalregelnSchreiben{}; }
  Nachricht operator()(aktion::BeendenAngefragt) const { return n::BeendenAngefragt{neue_fensterkennung()}; }
  // From here on the actions carry values. They are taken by const reference and their fields
  // copied, so the action, which may belong to a palette entry, stays intact.
  Nachricht operator()(const aktion::SucheOeffnen& a) const { return n::SucheOeffnen{a.alle_baende}; }
  Nachricht operator()(const aktion::SuchtrefferSpringen& a) const { return n::SuchtrefferSpringen{a.schritt}; }
  Nachricht operator()(const aktion::KapitelVerschieben& a) const { return n::KapitelVerschieben{a.schritt}; }
  Nachricht operator()(const aktion::TeilVerschieben& a) const { return n::TeilVerschieben{a.schritt}; }
  Nachricht operator()(const aktion::KapitelBlaettern& a) const { return n::KapitelBlaettern{a.schritt}; }
  // Carries the value to set rather than a request to flip it, so the current value must be known
  // when the action is made.
  Nachricht operator()(const aktion::SchreibmaschineSetzen& a) const { return n::SchreibmaschineSetzen{a.wert}; }
  Nachricht operator()(const aktion::BereichWaehlen& a) const { return n::BereichWaehlen{a.bereich}; }
  Nachricht operator()(const aktion::EinstellungenSeiteOeffnen& a) const {
    // The page travels as a plain number. The arm limits it to the last page, Tastenkuerzel,
    // before turning it back into an EinstellungenSeite, so the numbering must be the same on both
    // sides.
    return n::EinstellungenReiterWaehlen{static_cast<std::uint8_t>(a.seite)};
  }
  Nachricht operator()(const aktion::StilhelferUmschalten& a) const { return n::StilhelferUmschalten{a.stilhelfer}; }
  Nachricht operator()(const aktion::BandWechseln& a) const { return n::BandWechseln{a.band}; }
  Nachricht operator()(const aktion::ZeileAnspringen& a) const { return n::ZeileAnspringen{a.zeile, a.spalte}; }
  Nachricht operator()(const aktion::KapitelWaehlen& a) const { return n::KapitelWaehlen{a.kapitel_id}; }
  Nachricht operator()(const aktion::VerweisEinfuegen& a) const { return n::VerweisEinfuegen{a.kapitel_id}; }
  Nachricht operator()(const aktion::AdresseOeffnen& a) const { return n::LinkOeffnen{a.adresse}; }
};

}  // namespace

Nachricht aktion_nachricht(const Aktion& aktion) { return std::visit(Zuordnung{}, aktion); }

}  // namespace app

/*
 * Builds the content of the clean-up dialog from a finished plan: title, rule, and then either the
 * figures with a confirm button or a note that there is nothing to do. It deletes nothing itself,
 * and confirming or leaving only sends a message.
 */
#include "app/ui/zeitleiste/aufraeumen_dialog.hpp"

#include <fmt/format.h>

#include "app/design/optik.hpp"
#include "app/ui/zusatz/dialog.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "app/shell/zeitleiste/stand_beschriftung.hpp"
#include "app/ui/zeitleiste/bausteine.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;

// Fixed text, not derived from the plan, so it has to be changed together with the ages the
// planning uses.
constexpr const char* regel =
    "Die Regel: Die letzten 7 Tage bleiben vollständig erhalten. Danach bleibt je Tag der letzte Stand, nach 90 Tagen "
    "je Woche. Benannte Stände (★) bleiben immer.";

// The figures come from the plan, but the confirm message is built without it, so its receiver has
// to get the plan elsewhere.
El loeschen_teil(const kern::AufraeumPlan& plan) {
  const Designfarben& f = aktuelle_farben();
  El zahlen = spalte({text(fmt::format("{} Stände würden gelöscht", plan.loeschen.size())).groesse(15).farbe(f.gefahr),
                      leiser_text(fmt::format("Das gibt {} frei. {} Stände bleiben.", standgroesse_text(plan.bytes), plan.behalten), 12)})
                  .abstand(3);
  El jetzt = knopf(text("Jetzt aufräumen").groesse(13).zeilenhoehe(1.3F))
                 .innenabstand({6, 14})
                 .optik(optik_gefahr)
                 .bei_druck(n::Aufraeumen{});
  return spalte({behaelter(std::move(zahlen)).breite(fuellen()).innenabstand(14).optik(optik_farbflaeche(f.karte, 1.0F, 8)),
                 zeile({knopf_neutral("Abbrechen", n::AufraeumenAbbrechen{}), std::move(jetzt)}).abstand(8)})
      .abstand(8);
}

// Offers only the way back, by the same message as cancelling.
El nichts_teil(std::uint64_t anzahl, std::uint64_t belegt) {
  return spalte({text(fmt::format("Es gibt nichts aufzuräumen. {} Stände belegen {}.", anzahl, standgroesse_text(belegt))).groesse(13),
                 zeile({knopf_neutral("Zurück", n::AufraeumenAbbrechen{})})})
      .abstand(8);
}

}  // namespace

El aufraeumen_dialog(const kern::AufraeumPlan& plan, std::uint64_t anzahl, std::uint64_t belegt) {
  El titel = text("Aufräumen").groesse(16).sans().halbfett().farbe(aktuelle_farben().text);
  // An empty deletion list decides. The total count and size are used only in that case.
  El inhalt = plan.loeschen.empty() ? nichts_teil(anzahl, belegt) : loeschen_teil(plan);
  return spalte({std::move(titel), leiser_text(regel, 12), std::move(inhalt)}).abstand(8).innenabstand(24).max_breite(560);
}

}  // namespace app

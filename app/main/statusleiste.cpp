/*
 * Draws the status bar from the values it is given, with no state of its own. The left half holds
 * the save state and the status text, the right half the cursor, word count, language check and
 * support button. Most segments are a coloured dot and a label inside a flat button, and the case
 * that picks colour and label also picks the message sent on a click.
 */
#include "app/main/statusleiste.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/ui/zusatz/bausteine.hpp"
#include "app/design/optik.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Ausrichtung;

// Full length of the goal bar; the track and its filled part are both measured from it.
constexpr float ziel_breite = 52;

El mittig(El e) { return std::move(e).ausrichtung_y(Ausrichtung::Mitte); }

El segment(Farbe punkt, std::string wort, Nachricht nachricht) {
  El inhalt = mittig(zeile({status_punkt(punkt), text(std::move(wort)).groesse(11).farbe(aktuelle_farben().text)})
                         .abstand(6));
  return status_knopf(std::move(inhalt), std::move(nachricht));
}

// The demo is tested first, so a demo book shows its own label and offers to open a folder even
// when it has unsaved changes. Only a saved book leads to the timeline.
El speicherstand(const StatusleistenDaten& d) {
  const auto& f = aktuelle_farben();
  if (d.demo) return segment(f.text_leise, "Demo-Buch", n::OrdnerOeffnen{});
  if (d.ungespeichert) return segment(f.warnung, "Ungespeichert", n::Speichern{});
  return segment(f.erfolg, "Gespeichert", n::ZeitleisteOeffnen{});
}

// wortziel must not be 0, since it is the divisor; wortzahl calls this only when there is a goal.
El zielbalken(std::uint64_t woerter, std::uint64_t wortziel) {
  const auto& f = aktuelle_farben();
  // For 750 of 1000 words the share is 0.75 and the fill 39 of 52 wide; 1500 words would give 1.5,
  // which is capped at 1 so that the fill does not outgrow its track.
  const float anteil = std::min(static_cast<float>(woerter) / static_cast<float>(wortziel), 1.0f);
  // Compares the whole numbers rather than the rounded share, so the colour changes exactly when
  // the goal is reached.
  const Farbe fuellung = woerter < wortziel ? f.akzent : f.erfolg;
  El fuell = behaelter(platz().breite(fuellen()).hoehe(fest(4)))
                 .breite(fest(ziel_breite * anteil))
                 .optik(optik_farbflaeche(fuellung, 1, 2));
  return behaelter(std::move(fuell)).breite(fest(ziel_breite)).optik(optik_farbflaeche(f.rand, 0.55f, 2));
}

El wortzahl(std::uint64_t woerter, std::uint64_t wortziel) {
  const std::string t = wortziel != 0
                            ? fmt::format("{} / {} Wörter", zahl_gruppiert(woerter), zahl_gruppiert(wortziel))
                            : fmt::format("{} Wörter", zahl_gruppiert(woerter));
  std::vector<El> teile;
  teile.push_back(text(t).groesse(11).farbe(aktuelle_farben().text));
  if (wortziel != 0) teile.push_back(zielbalken(woerter, wortziel));
  return mittig(zeile(std::move(teile)).abstand(7));
}

El sprachpruefung(const StatusleistenDaten& d) {
  const auto& f = aktuelle_farben();
  // Any tab number other than 1 and 2 makes the side panel show its Text page, where the findings
  // are listed.
  const Nachricht inspektor = n::DetailsReiterWaehlen{3};
  // A check that is off or unreachable leads to the settings, the other states to the inspector.
  switch (d.sprachstand) {
  case Sprachstand::Aus: return segment(f.text_leise, "Sprachprüfung aus", n::EinstellungenOeffnen{});
  case Sprachstand::NichtErreichbar:
    return segment(f.warnung, "Sprachprüfung nicht erreichbar", n::EinstellungenOeffnen{});
  case Sprachstand::Laeuft: return segment(f.akzent, "Sprachprüfung läuft …", inspektor);
  case Sprachstand::Bereit: return segment(f.erfolg, "Sprachprüfung bereit", inspektor);
  // Leaves the switch because the finished state still needs its number of findings to choose
  // between the two segments below.
  case Sprachstand::Geprueft: break;
  }
  if (d.hinweise == 0) return segment(f.erfolg, "Keine Hinweise", inspektor);
  // One finding reads "1 Hinweis", two read "2 Hinweise".
  return segment(f.warnung, fmt::format("{} {}", d.hinweise, d.hinweise == 1 ? "Hinweis" : "Hinweise"), inspektor);
}

El linke_seite(const StatusleistenDaten& d) {
  // The status text takes the width left over, stays on one line and is clipped at its edge, so a
  // long message cannot wrap and outgrow the bar's fixed height.
  El zeile_text = behaelter(text(d.status).groesse(11).farbe(aktuelle_farben().text_leise).ohne_umbruch())
                      .breite(fuellen())
                      .beschneiden();
  return mittig(zeile({speicherstand(d), std::move(zeile_text)}).abstand(8));
}

El rechte_seite(const StatusleistenDaten& d) {
  const auto& f = aktuelle_farben();
  std::vector<El> teile;
  if (d.schreibseite) {
    teile.push_back(text(fmt::format("Zeile {}, Spalte {}", d.zeile, d.spalte)).groesse(11).farbe(f.text_leise));
    teile.push_back(status_trenner());
    teile.push_back(wortzahl(d.woerter, d.wortziel));
  }
  // Added on every page, so off the writing page the right half begins with this divider, which
  // then separates it from the status text.
  teile.push_back(status_trenner());
  teile.push_back(sprachpruefung(d));
  teile.push_back(status_trenner());
  teile.push_back(knopf(text("☕ Unterstützen").groesse(11).farbe(f.text_leise))
                      .innenabstand({2, 7})
                      .optik(optik_kleiner_knopf(false))
                      .bei_druck(n::SpendenSeiteOeffnen{}));
  return mittig(zeile(std::move(teile)).abstand(8));
}

}  // namespace

El status_knopf(El inhalt, Nachricht nachricht) {
  return knopf(std::move(inhalt)).innenabstand({2, 7}).optik(optik_kleiner_knopf(false)).bei_druck(std::move(nachricht));
}

El status_punkt(Farbe farbe) {
  return behaelter(platz()).breite(fest(7)).hoehe(fest(7)).optik(optik_farbflaeche(farbe, 1, 4));
}

El status_trenner() { return behaelter(platz()).breite(fest(1)).hoehe(fest(12)).optik(optik_trennlinie); }

El statusleiste(const StatusleistenDaten& d) {
  El leiste = behaelter(mittig(zeile({linke_seite(d), rechte_seite(d)}).abstand(16)))
                  .breite(fuellen())
                  .hoehe(fest(26))
                  .innenabstand({0, 10})
                  .ausrichtung_y(Ausrichtung::Mitte)
                  .optik(optik_leiste);
  // The dividing line is stacked above the bar, so its height comes on top of the bar's 26.
  return spalte({trennlinie(), std::move(leiste)}).breite(fuellen());
}

}  // namespace app

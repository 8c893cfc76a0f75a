#include "app/ui/zeitleiste/stand_ansicht.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "app/design/optik.hpp"
#include "app/design/schriften.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/ui/zusatz/dialog.hpp"
#include "app/shell/zeitleiste/stand_beschriftung.hpp"
#include "app/ui/zeitleiste/aufraeumen_dialog.hpp"
#include "app/ui/zeitleiste/bausteine.hpp"
#include "kern/text/unicode.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using kern::Aenderungsart;
using oberflaeche::Ausrichtung;
using oberflaeche::Lauf;
using oberflaeche::Schrift;

Schrift editor_schrift() { return editor_schriftkette(darstellung().schriftart); }

std::size_t aenderungen_zahl(const std::vector<kern::Passage>& vergleich) {
  return static_cast<std::size_t>(std::ranges::count_if(
      vergleich, [](const kern::Passage& p) { return std::holds_alternative<kern::Geaendert>(p); }));
}

// The words that would come back and those that would be lost, each piece counted by itself.
std::pair<std::size_t, std::size_t> karten_woerter(const kern::Geaendert& g) {
  std::size_t zurueck = 0, verloren = 0;
  for (const kern::Stueck& s : g.stuecke) {
    if (s.art == Aenderungsart::Entfernt) zurueck += kern::woerter_zaehlen(s.text);
    if (s.art == Aenderungsart::Hinzu) verloren += kern::woerter_zaehlen(s.text);
  }
  return {zurueck, verloren};
}

// The words that would come back and those that would be lost at one place touch each other
// (each side is spelled as its own text is); shown together they need a blank between them.
bool wortgrenze_fehlt(const kern::Stueck& davor, const kern::Stueck& s) {
  if (davor.art == Aenderungsart::Gleich || s.art == Aenderungsart::Gleich || davor.text.empty() || s.text.empty())
    return false;
  return !kern::ist_leerraum(kern::zeichen_davor(davor.text, davor.text.size()).wert) &&
         !kern::ist_leerraum(kern::zeichen_lesen(s.text, 0).wert);
}

El zentriert_leise(std::string t) {
  return behaelter(leiser_text(std::move(t), 13)).breite(fuellen()).hoehe(fuellen()).zentriert();
}

El nebeneinander(El links, El rechts) { return zeile({std::move(links), std::move(rechts)}).abstand(24); }

El aenderungskarte(const kern::Geaendert& g, std::size_t i, std::size_t anzahl, Vergleichsart art) {
  const auto [zurueck, verloren] = karten_woerter(g);
  El titel = spalte({leiser_text(fmt::format("Änderung {} von {}", i + 1, anzahl), 11),
                     leiser_text(fmt::format("+{} kämen zurück · \u2212{} gingen verloren", zurueck, verloren), 11)});
  El uebernehmen = knopf(text("Diese Passage übernehmen").groesse(12).zeilenhoehe(1.3F))
                       .innenabstand({3, 10})
                       .optik(optik_knopf)
                       .bei_druck(n::PassageUebernehmen{i});
  El kopf = zeile({std::move(titel), platz_fuellen(), std::move(uebernehmen)}).abstand(12).ausrichtung_y(Ausrichtung::Mitte);
  El inhalt = art == Vergleichsart::Nebeneinander
                  ? nebeneinander(spannen_text(aenderungs_spannen(g.stuecke, Spannenfilter::Gewaehlt)),
                                  spannen_text(aenderungs_spannen(g.stuecke, Spannenfilter::Jetzt)))
                  : spannen_text(aenderungs_spannen(g.stuecke, Spannenfilter::Alle));
  return behaelter(spalte({std::move(kopf), std::move(inhalt)}).abstand(8))
      .breite(fuellen())
      .innenabstand(12)
      .optik(optik_farbflaeche(aktuelle_farben().karte, 1.0F, 8));
}

El vergleich_koerper(const Zeitleiste& z) {
  if (!z.vergleich || !z.stand_text) return zentriert_leise("Keine Vorschau.");
  const std::size_t anzahl = aenderungen_zahl(*z.vergleich);
  if (z.vergleichsart == Vergleichsart::Aenderungen && anzahl == 0)
    return zentriert_leise("Kein Unterschied zum aktuellen Text.");
  std::vector<El> teile;
  std::size_t nummer = 0;
  for (const kern::Passage& p : *z.vergleich) {
    if (const auto* g = std::get_if<kern::Geaendert>(&p)) {
      teile.push_back(aenderungskarte(*g, nummer++, anzahl, z.vergleichsart));
      continue;
    }
    const std::string& t = std::get<kern::Unveraendert>(p).text;
    if (z.vergleichsart == Vergleichsart::GanzerText) teile.push_back(nur_lesen_text(t));
    if (z.vergleichsart == Vergleichsart::Nebeneinander) teile.push_back(nebeneinander(nur_lesen_text(t), nur_lesen_text(t)));
  }
  return rollbereich(spalte(std::move(teile)).abstand(12).innenabstand({16, 20}));
}

El art_knopf(Vergleichsart aktuell, Vergleichsart art, const char* beschriftung) {
  return knopf(text(beschriftung).groesse(12).zeilenhoehe(1.3F))
      .innenabstand({4, 10})
      .optik(optik_kartenzeile(aktuell == art))
      .bei_druck(n::AenderungenZeigen{art});
}

std::string art_text(const kern::Stand& s) {
  return s.ist_snapshot ? std::string("Automatisch gesichert") : fmt::format("Sicherung Nr. {}", s.nummer);
}

El benennen(const Zeitleiste& z, const kern::Stand& s) {
  if (s.ist_snapshot)
    return leiser_text("Automatisch gesicherte Stände lassen sich nicht benennen; sie werden nach einiger Zeit ersetzt.", 11);
  const bool benennen = !kern::trimmen(z.name_eingabe).empty() || !s.name;
  El feld = textfeld("Stand benennen, z. B. „Vor Lektorat“", z.name_eingabe)
                .groesse(12)
                .innenabstand({5, 9})
                .optik(optik_textfeld)
                .bei_eingabe([](std::string t) { return n::StandNameEingabe{std::move(t)}; })
                .bei_absenden(n::StandBenennen{});
  return zeile({std::move(feld), knopf_neutral(benennen ? "★ Benennen" : "Namen entfernen", n::StandBenennen{})})
      .abstand(6)
      .ausrichtung_y(Ausrichtung::Mitte);
}

El oben(const Zeitleiste& z, const kern::Stand& s) {
  El titel = spalte({text(fmt::format("Stand von {}", datum_text(s.zeit))).groesse(16).sans().halbfett().farbe(aktuelle_farben().text),
                     leiser_text(fmt::format("{} · {}", art_text(s), standgroesse_text(s.groesse)), 11)})
                 .abstand(2);
  El arten = zeile({art_knopf(z.vergleichsart, Vergleichsart::Aenderungen, "Änderungen"),
                    art_knopf(z.vergleichsart, Vergleichsart::GanzerText, "Ganzer Text"),
                    art_knopf(z.vergleichsart, Vergleichsart::Nebeneinander, "Nebeneinander")})
                 .abstand(2);
  return spalte({zeile({std::move(titel), platz_fuellen(), std::move(arten)}).ausrichtung_y(Ausrichtung::Mitte),
                 benennen(z, s), leiser_text(stand_status(z), 12)})
      .abstand(8)
      .innenabstand({14, 20});
}

// Chapters deleted since the version: each comes back as a chapter of its own.
El geloeschte_kapitel(const Zeitleiste& z) {
  std::vector<El> zeilen;
  zeilen.push_back(leiser_text("Seit diesem Stand gelöscht:", 11));
  for (const kern::Kapitel& k : z.geloeschte_kapitel)
    zeilen.push_back(knopf_neutral(fmt::format("„{}“ zurückholen", k.titel), n::GeloeschtesKapitelZurueckholen{k.id}));
  return umbruchzeile(std::move(zeilen)).abstand(6).breite(fuellen());
}

// The legend has a line of its own: beside the four buttons it would push the last one out of
// the panel at the panel's narrowest.
El fuss(const Zeitleiste& z) {
  const Designfarben& f = aktuelle_farben();
  El legende = zeile({text("Grün unterstrichen: kommt zurück").groesse(11).zeilenhoehe(1.3F).farbe(f.erfolg),
                      text("Rot durchgestrichen: geht verloren").groesse(11).zeilenhoehe(1.3F).farbe(f.gefahr)})
                   .abstand(16);
  std::vector<El> zeilen;
  zeilen.push_back(std::move(legende));
  if (z.stand_text)
    zeilen.push_back(zeile({platz_fuellen(), knopf_neutral("Als Kopie einfügen", n::StandAlsKapitelEinfuegen{}),
                            knopf_neutral("Text kopieren", n::StandKopieren{}),
                            knopf_neutral("Als Datei …", n::StandExportieren{}),
                            knopf_primaer("Diesen Stand wiederherstellen", n::StandWiederherstellen{})})
                         .abstand(6)
                         .ausrichtung_y(Ausrichtung::Mitte));
  if (!z.geloeschte_kapitel.empty()) zeilen.push_back(geloeschte_kapitel(z));
  zeilen.push_back(leiser_text("Beim Wiederherstellen wird der aktuelle Text vorher selbst als Stand gesichert; "
                               "nichts geht verloren.",
                               11));
  return behaelter(spalte(std::move(zeilen)).abstand(6)).breite(fuellen()).innenabstand({10, 20}).optik(optik_dialog_fuss);
}

}  // namespace

std::string stand_status(const Zeitleiste& z) {
  if (!z.stand_text) return "Dieses Kapitel gab es in dem Stand noch nicht.";
  const std::size_t anzahl = z.vergleich ? aenderungen_zahl(*z.vergleich) : 0;
  if (anzahl == 0) return "Dieser Stand ist gleich dem aktuellen Text.";
  const auto [zurueck, verloren] = kern::woerter_zaehlen(*z.vergleich);
  return fmt::format("Gegenüber jetzt: {} {}, davon {} kämen zurück und {} gingen verloren.", anzahl,
                     anzahl == 1 ? "Änderung" : "Änderungen", woerter_text(zurueck), woerter_text(verloren));
}

std::vector<Lauf> aenderungs_spannen(const std::vector<kern::Stueck>& stuecke, Spannenfilter filter) {
  const Designfarben& f = aktuelle_farben();
  std::vector<Lauf> spannen;
  const kern::Stueck* davor = nullptr;
  for (const kern::Stueck& s : stuecke) {
    if (filter == Spannenfilter::Gewaehlt && s.art == Aenderungsart::Hinzu) continue;
    if (filter == Spannenfilter::Jetzt && s.art == Aenderungsart::Entfernt) continue;
    if (davor && wortgrenze_fehlt(*davor, s))
      spannen.push_back(Lauf{.text = " ", .schrift = editor_schrift(), .groesse = 14, .farbe = f.text});
    davor = &s;
    Lauf l{.text = s.text, .schrift = editor_schrift(), .groesse = 14, .farbe = f.text};
    if (s.art == Aenderungsart::Entfernt) {
      l.unterstrichen = true;
      l.hervorhebung = oberflaeche::Hervorhebung{.farbe = oberflaeche::mit_alpha(f.erfolg, 0.24F), .innenabstand = {}};
    }
    if (s.art == Aenderungsart::Hinzu) {
      l.farbe = f.text_leise;
      l.durchgestrichen = true;
      l.hervorhebung = oberflaeche::Hervorhebung{.farbe = oberflaeche::mit_alpha(f.gefahr, 0.22F), .innenabstand = {}};
    }
    spannen.push_back(std::move(l));
  }
  return spannen;
}

El spannen_text(std::vector<Lauf> spannen) { return reichtext(std::move(spannen)).groesse(14).zeilenhoehe(1.5F); }

El nur_lesen_text(std::string t) {
  return spannen_text({Lauf{.text = std::move(t), .schrift = editor_schrift(), .groesse = 14, .farbe = aktuelle_farben().text}});
}

El stand_ansicht(const Zeitleiste& z) {
  if (z.aufraeum_plan) return aufraeumen_dialog(*z.aufraeum_plan, z.anzahl_staende, z.belegt);
  if (!z.auswahl || *z.auswahl >= z.staende.size())
    return zentriert_leise("Wähle links einen Stand, um ihn zu sehen und zurückzuholen.");
  const kern::Stand& s = z.staende[*z.auswahl];
  std::vector<El> teile;
  teile.push_back(oben(z, s));
  teile.push_back(trennlinie());
  if (z.vergleichsart == Vergleichsart::Nebeneinander && z.stand_text && z.vergleich)
    teile.push_back(nebeneinander(leiser_text("Gewählter Stand", 11), leiser_text("Jetzt", 11)).innenabstand({8, 20}));
  teile.push_back(vergleich_koerper(z));
  teile.push_back(trennlinie());
  teile.push_back(fuss(z));
  return spalte(std::move(teile)).breite(fuellen()).hoehe(fuellen());
}

}  // namespace app

// The language-check cards of the tab "Prüfung": spelling, LanguageTool, its server, the local
// server and the book's exceptions.
#include <fmt/format.h>

#include "app/design/optik.hpp"
#include "app/fokus_hilfe.hpp"
#include "app/installer/languagetool_ordner.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/installation/nachrichten.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/sprache/nachrichten.hpp"
#include "app/ui/einstellungen/installieren_zeile.hpp"
#include "app/ui/einstellungen/karten.hpp"
#include "kern/text/unicode.hpp"

namespace app::einstellungsseite {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Ausrichtung;
using oberflaeche::Innenabstand;

// The codes are shown to the user as they are. The configured language is passed as the chosen
// entry, so it must be spelled as here to match one.
const std::vector<std::string> SPRACHEN = {"de-DE", "de-AT", "de-CH", "en-US", "en-GB", "auto"};

// Text and colour of a state, chosen together so that server_karte need not look at the state
// again.
struct Statuszeile {
  std::string text;
  oberflaeche::Farbe farbe;
};

// Yellow means still under way, green reachable, red failed. The last line takes whatever
// alternative is left, so a state newly added to LtZustand reads "Noch nicht geprüft" until it
// gets a case here.
Statuszeile lt_statuszeile(const LtZustand& z) {
  const auto& f = aktuelle_farben();
  if (std::holds_alternative<lt_zustand::Verbindungstest>(z)) return {"● Teste Verbindung …", f.warnung};
  if (std::holds_alternative<lt_zustand::Startet>(z)) return {"● Server startet … (kann bis zu 30 s dauern)", f.warnung};
  if (const auto* b = std::get_if<lt_zustand::Bereit>(&z)) return {fmt::format("● Erreichbar – {}", b->text), f.erfolg};
  if (const auto* e = std::get_if<lt_zustand::Fehler>(&z)) return {fmt::format("● {}", e->text), f.gefahr};
  return {"● Noch nicht geprüft", f.text_leise};
}

// The whole chip is one button: the × is part of its label, and a press anywhere on it sends the
// message.
El chip(const std::string& wert, Nachricht nachricht) {
  return knopf_klein(fmt::format("{}  ×", wert), 10, Innenabstand(2, 6), std::move(nachricht));
}

}  // namespace

// The card does not look for dictionaries itself. It shows the status text kept in the state,
// while the switch and the folder field only send their new values.
El rechtschreibung_karte(const Anwendung& a) {
  return spalte(elemente(abschnitt_titel("Rechtschreibung im Text (offline, Hunspell)"),
                         schalter("Unbekannte Wörter im Editor rot markieren", a.konfig.rechtschreibung,
                                  [](bool b) { return n::RechtschreibungSetzen{b}; }),
                         feld_mit_beschriftung(
                             "Ordner mit Wörterbüchern (leer = übliche Orte)",
                             eingabe("z. B. /usr/share/hunspell", a.konfig.woerterbuch_ordner,
                                     [](std::string t) { return n::WoerterbuchOrdnerSetzen{std::move(t)}; })),
                         notiz(a.korrektur.woerterbuch_status, aktuelle_farben().text_leise)))
      .abstand(6);
}

El sprachpruefung_karte(const Anwendung& a) {
  // The settings page is optional in the state, so its presence is checked before the flag is
  // read. The flag only sets how the info button looks; the guide itself is a card of its own,
  // built by lt_anleitung_karte.
  const bool anleitung = a.bedienung.einstellungen_seite && a.bedienung.einstellungen_seite->lt_anleitung;
  El kopf =
      zeile(elemente(abschnitt_titel("Sprachprüfung (LanguageTool)"),
                     info_knopf(anleitung, n::LtAnleitungUmschalten{}, "Installationsanleitung für LanguageTool")))
          .abstand(6)
          .ausrichtung_y(Ausrichtung::Mitte);
  // The three settings do not depend on each other here: automatic checking and the language can
  // be changed while the check as a whole is off.
  El schalter_spalte =
      spalte(elemente(schalter("Sprachprüfung verwenden", a.konfig.sprachpruefung,
                               [](bool b) { return n::SprachpruefungSetzen{b}; }),
                      schalter("Automatisch nach kurzer Schreibpause prüfen", a.konfig.automatisch,
                               [](bool b) { return n::AutomatischPruefenSetzen{b}; }),
                      fokus_auswahl_zeile<Nachricht>("Sprache", SPRACHEN, a.konfig.sprache, sprache_nachricht)))
          .abstand(8);
  return spalte(elemente(std::move(kopf), std::move(schalter_spalte))).abstand(8);
}

// Concerns the server at the configured address, whether the workbench started it or not. The
// enter key and the button send the same message, and its outcome comes back through lt_status,
// from which the next build of the card takes its status line.
El server_karte(const Anwendung& a) {
  const auto status = lt_statuszeile(a.installation.lt_status);
  // The default address serves as the placeholder, so an emptied field still shows what a usual
  // address looks like.
  El adresse = eingabe(einstellungen_standard().server_url, a.konfig.server_url,
                       [](std::string t) { return n::ServerUrlSetzen{std::move(t)}; })
                   .bei_absenden(n::LtVerbindungTesten{});
  El statuszeile = zeile(elemente(notiz(status.text, status.farbe), platz_fuellen(),
                                  knopf_klein("Verbindung testen", 12, Innenabstand(3, 8), n::LtVerbindungTesten{})))
                       .ausrichtung_y(Ausrichtung::Mitte);
  return spalte(elemente(abschnitt_titel("Server"),
                         feld_mit_beschriftung("Adresse  (Eingabetaste testet die Verbindung)", std::move(adresse)),
                         std::move(statuszeile)))
      .abstand(6);
}

// Concerns the server that runs as a process of the workbench. Whether it can be started or
// stopped depends on that process alone, not on the connection state that server_karte shows.
El lokaler_server_karte(const Anwendung& a) {
  const auto& f = aktuelle_farben();
  El ordner = eingabe("z. B. /home/du/LanguageTool-6.6", a.konfig.lt_ordner,
                      [](std::string t) { return n::LtOrdnerSetzen{std::move(t)}; })
                  .bei_absenden(n::LanguagetoolStarten{});
  El ordnerzeile =
      zeile(elemente(std::move(ordner), knopf_klein("Wählen …", 12, Innenabstand(6, 10), n::LtOrdnerWaehlen{})))
          .abstand(6);
  El startzeile;
  // As long as a process is held, only the stop button exists, so this row cannot ask for a second
  // server. A server started elsewhere leaves lt_prozess empty and the start button in place.
  if (a.installation.lt_prozess) {
    startzeile = zeile(elemente(knopf_klein("Server stoppen", 12, Innenabstand(6, 12), n::LanguagetoolStoppen{}),
                                notiz("Läuft – wird beim Beenden der Zandorel mit beendet", f.text_leise)));
  } else {
    std::optional<Nachricht> starten;
    // Trimmed first, so a folder of blanks counts as none. The message then stays empty, and the
    // button is shown without anything to send.
    if (!kern::trimmen(a.konfig.lt_ordner).empty()) starten = n::LanguagetoolStarten{};
    startzeile = zeile(elemente(knopf_haupt("Server starten", 12, Innenabstand(6, 12), std::move(starten)),
                                notiz("Beim Beenden der Zandorel wird er automatisch gestoppt", f.text_leise)));
  }
  std::vector<El> teile;
  teile.push_back(abschnitt_titel("Lokaler Server (von der Zandorel gestartet)"));
  teile.push_back(zeile_mit_beschriftung("LanguageTool-Ordner (Eingabetaste startet den Server)", std::move(ordnerzeile)));
  teile.push_back(feld_mit_beschriftung(
      "Java-Programm", eingabe("java", a.konfig.java, [](std::string t) { return n::JavaSetzen{std::move(t)}; })));
  teile.push_back(schalter("Server beim Start der Zandorel mitstarten", a.konfig.server_autostart,
                           [](bool b) { return n::ServerAutostartSetzen{b}; }));
  // Both branches above leave spacing and alignment open; they are set once here, just before the
  // row is moved into the column.
  teile.push_back(std::move(startzeile).abstand(10).ausrichtung_y(Ausrichtung::Mitte));
  // This check is not given the folder entered above; it asks for the installed copy on its own.
  // seiteneingaben asks the same question for this tab, so the kept page is rebuilt once the
  // answer changes and the offer disappears.
  if (!languagetool_installiert()) {
    teile.push_back(installieren_zeile(
        Installationsziel::Languagetool,
        "Lädt LanguageTool 6.6 (rund 250 MB, Lizenz LGPL) in deinen Benutzerordner, trägt ihn hier ein und startet den "
        "Server. Java 17 oder neuer muss installiert sein (Seite „Werkzeuge“).",
        a.installation.installation));
  }
  return spalte(std::move(teile)).abstand(6);
}

// Takes only the exceptions, not the whole state. A group appears only if it has entries, so a
// book with two words and no rules shows one heading with two chips.
El ausnahmen_karte(const kern::Ausnahmen& ausnahmen) {
  std::vector<El> teile;
  teile.push_back(abschnitt_titel("Ausnahmen für dieses Buch"));
  if (!ausnahmen.regeln.empty()) {
    std::vector<El> chips;
    // Pressing a rule's chip switches that rule on again; pressing a word's chip below takes the
    // word out of the list.
    for (const auto& r : ausnahmen.regeln) chips.push_back(chip(r, n::RegelEinschalten{r}));
    teile.push_back(umbruch_mit_beschriftung("Ausgeschaltete Regeln", std::move(chips)));
  }
  if (!ausnahmen.woerter.empty()) {
    std::vector<El> chips;
    for (const auto& w : ausnahmen.woerter) chips.push_back(chip(w, n::EigenesWortEntfernen{w}));
    teile.push_back(umbruch_mit_beschriftung("Eigene Wörter", std::move(chips)));
  }
  // The hint needs both lists empty, because with one group filled "Noch keine" would contradict
  // the chips above it.
  if (ausnahmen.regeln.empty() && ausnahmen.woerter.empty())
    teile.push_back(notiz("Noch keine. Im Inspektor lassen sich Wörter merken und Regeln ausschalten.",
                          aktuelle_farben().text_leise));
  return spalte(std::move(teile)).abstand(6);
}

}  // namespace app::einstellungsseite

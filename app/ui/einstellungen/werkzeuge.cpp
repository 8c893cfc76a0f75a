// The tab "Werkzeuge": the result of the last tool probe per tool, the install rows, the
// Ghostscript folder and the instruction box of one tool.
#include <fmt/format.h>

#include "app/design/optik.hpp"
#include "app/installer/java_version.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/installation/nachrichten.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/ui/einstellungen/installieren_zeile.hpp"
#include "app/ui/einstellungen/karten.hpp"
#include "app/ui/einstellungen/werkzeug_anleitungen.hpp"

namespace app::einstellungsseite {

namespace {

// Gives this file the element builders used without a prefix below, such as text, zeile, spalte
// and knopf, for elements that send a Nachricht.
OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Ausrichtung;
using oberflaeche::Innenabstand;

// What a probe row shows: the version (or none), a remark that turns the mark into a warning,
// and whether the tool failed outright.
struct Befund {
  // Every member has a default, so a braced list may stop early: {s.ghostscript} sets the version
  // alone, and {} leaves a row with nothing to show.
  std::optional<std::string> version = {};
  // Read only beside a version; a remark without one never reaches the screen.
  std::optional<std::string> bemerkung = {};
  // Counts only together with a version, which then carries the failure text, as typst_befund
  // fills it. Set alone it changes nothing, and the row falls through to "nicht gefunden" or
  // "prüfe …".
  bool fehler = false;
};

// What is the same for every row of one drawing of the card, so werkzeuge_karte works it out once
// and passes it to each row.
struct Zeilenlage {
  bool geprueft;
  // The number of the tool whose instruction box is open, empty when none is; its row marks the
  // info button.
  std::optional<std::uint8_t> anleitung;
};

// Turns a Befund into one status text and colour, then sets name, status and info button over the
// explanation. The tool number goes into the button's message and must be the one
// werkzeug_anleitung knows, since the same number later picks the instruction box.
El werkzeug_zeile(std::uint8_t werkzeug, std::string name, const Befund& b, std::string erklaerung, Zeilenlage lage) {
  const auto& f = aktuelle_farben();
  std::string status;
  oberflaeche::Farbe farbe = f.text_leise;
  // The failure is tested first: a failed self test also has a version text and no remark, so the
  // next branch would give it the green check mark.
  if (b.fehler && b.version) {
    status = fmt::format("✗ {}", *b.version);
    farbe = f.gefahr;
  } else if (b.version && !b.bemerkung) {
    status = fmt::format("✓ {}", *b.version);
    farbe = f.erfolg;
  } else if (b.version) {
    // A usable tool with a reservation keeps its check mark but takes the warning colour: Dart 3.4
    // without Flutter reads "✓ Dart 3.4  (ohne Flutter: …)".
    status = fmt::format("✓ {}  ({})", *b.version, *b.bemerkung);
    farbe = f.warnung;
  } else if (lage.geprueft) {
    // A missing version means "not found" only once a probe has finished; until then the row says
    // that the check is still going on.
    status = "✗ nicht gefunden";
    farbe = f.gefahr;
  } else {
    status = "prüfe …";
  }
  // The fixed width of the name lines up the status texts of all rows. An empty lage.anleitung
  // equals no tool number, so no button is marked while no box is open.
  El kopf = zeile(elemente(text(std::move(name)).groesse(12).zeilenhoehe(1.3f).farbe(f.text).breite(fest(110)),
                           text(std::move(status)).groesse(12).zeilenhoehe(1.3f).farbe(farbe),
                           info_knopf(lage.anleitung == werkzeug, n::AnleitungUmschalten{werkzeug},
                                      "So installierst du es (Windows, macOS, Linux)")))
                .abstand(8)
                .ausrichtung_y(Ausrichtung::Mitte);
  return spalte(
             elemente(std::move(kopf), text(std::move(erklaerung)).groesse(10).zeilenhoehe(1.3f).farbe(f.text_leise)))
      .abstand(2);
}

// Compares the number erste_zahl takes from the version text: 2 is too old, 3 is enough. No Pandoc
// and a text without a number both count as not enough, and werkzeuge_karte then offers the
// install row.
bool pandoc_reicht(const Werkzeugstand& s) {
  const auto zahl = s.pandoc ? erste_zahl(*s.pandoc) : std::nullopt;
  return zahl && *zahl >= 3;
}

// An old Pandoc keeps its version beside the remark, so the row warns instead of claiming that
// nothing was found.
Befund pandoc_befund(const Werkzeugstand& s) {
  if (s.pandoc && !pandoc_reicht(s)) return {s.pandoc, "zu alt: ab Version 3 nötig"};
  return {s.pandoc, std::nullopt};
}

// A failed self test is a failure, never a check mark: books cannot be typeset then.
std::pair<Befund, std::string> typst_befund(const Werkzeugstand& s) {
  // The self test has three states: no result yet, an error, or a text on success. Without a
  // result the Befund stays empty, and the row decides by lage.geprueft what to say.
  if (!s.selbsttest) return {{}, "Der Satz der Bücher (PDF) steckt im Programm."};
  if (!*s.selbsttest)
    return {{fmt::format("Selbsttest fehlgeschlagen: {}", s.selbsttest->error()), std::nullopt, true},
            "Der eingebaute Satz arbeitet nicht; Bücher lassen sich so nicht setzen."};
  // A separate Typst program is only an addition to the line; its absence is no remark and does
  // not lower the result of the built-in one.
  const std::string programm = s.typst ? fmt::format(" · Programm {}", *s.typst) : "";
  // The first star opens the optional, the second the successful result; both were checked above.
  return {{fmt::format("eingebaut, Test bestanden ({}){}", **s.selbsttest, programm)},
          "Der Satz der Bücher (PDF) steckt im Programm; das Typst-Programm ist nur für die alten Bauskripte nötig."};
}

// Uses the same java_neu_genug as the install row in werkzeuge_karte, so the warning and the offer
// to install agree.
Befund java_befund(const Werkzeugstand& s) {
  if (s.java && !java_neu_genug(s)) return {s.java, "zu alt: ab Version 17 nötig"};
  return {s.java, std::nullopt};
}

// Any one shell is enough for a check mark; the entries are joined, as in "bash · zsh". The empty
// list needs its own return, because joining it would give an empty version that counts as found.
Befund shell_befund(const Werkzeugstand& s) {
  if (s.shells.empty()) return {};
  return {fmt::format("{}", fmt::join(s.shells, " · "))};
}

// Only Dart without Flutter earns a remark, since the Flutter examples are then skipped. Flutter
// without a separate Dart version passes without one.
Befund dart_befund(const Werkzeugstand& s) {
  const auto& d = s.dart;
  if (d.dart && d.flutter) return {fmt::format("Flutter {} · Dart {}", *d.flutter, *d.dart)};
  if (d.dart) return {fmt::format("Dart {}", *d.dart), "ohne Flutter: Flutter-Beispiele werden übersprungen"};
  if (d.flutter) return {fmt::format("Flutter {}", *d.flutter)};
  return {};
}

// Needs a tool number that has instructions: the result of werkzeug_anleitung is dereferenced
// unchecked, and werkzeuge_karte asks for it before calling.
El anleitungskasten(std::uint8_t werkzeug, Betriebssystem system) {
  const auto& f = aktuelle_farben();
  const auto anleitung = werkzeug_anleitung(werkzeug, system);
  std::vector<El> teile;
  teile.push_back(text(fmt::format("{} installieren", anleitung->titel)).groesse(14).zeilenhoehe(1.3f).farbe(f.text));
  teile.push_back(systemwahl(system));
  for (const auto& e : anleitung_eintraege(werkzeug, system)) {
    teile.push_back(text(e.beschriftung).groesse(12).zeilenhoehe(1.3f).farbe(f.text));
    if (!e.befehl.empty()) teile.push_back(befehlskasten(e.befehl));
  }
  // Follows the system chosen in the box, so the button goes away when the reader switches to the
  // Linux or macOS steps.
  if (system == Betriebssystem::Windows && anleitung->winget)
    teile.push_back(knopf_haupt(fmt::format("{} jetzt mit winget installieren", anleitung->titel), 12, Innenabstand(6, 14),
                                n::WingetInstallieren{*anleitung->winget}));
  El verweis = knopf(text(anleitung->webseite).groesse(11))
                   .innenabstand(Innenabstand(0, 4))
                   .optik(optik_verweis)
                   .bei_druck(n::LinkOeffnen{anleitung->webseite});
  teile.push_back(zeile(elemente(notiz("Webseite:", f.text_leise), std::move(verweis)))
                      .abstand(4)
                      .ausrichtung_y(Ausrichtung::Mitte));
  // Tool 3 is Rust, the one whose note also names ~/.cargo/bin as a place that is searched.
  teile.push_back(notiz(werkzeug == 3 ? "Danach in den Einstellungen „Erneut prüfen“ wählen. Die Zandorel findet rustc im "
                                        "Suchpfad (PATH) und unter ~/.cargo/bin."
                                      : "Danach in den Einstellungen „Erneut prüfen“ wählen. Die Zandorel findet das "
                                        "Programm im Suchpfad (PATH).",
                        f.text_leise));
  return behaelter(spalte(std::move(teile)).abstand(8)).breite(fuellen()).innenabstand(Innenabstand(14)).optik(optik_karte);
}

}  // namespace

El werkzeuge_karte(const Anwendung& a) {
  const auto& s = a.einstellungen.werkzeugstand;
  const auto& laufend = a.installation.installation;
  const auto& seite = a.bedienung.einstellungen_seite;
  // The open box belongs to the settings page state; without that state no box is open.
  const Zeilenlage lage{s.geprueft, seite ? seite->anleitung : std::nullopt};
  const auto [typst, typst_erklaerung] = typst_befund(s);
  std::vector<El> teile;
  teile.push_back(zeile(elemente(abschnitt_titel("Externe Werkzeuge (Weg der Bauskripte)"), platz_fuellen(),
                                 knopf_klein("Erneut prüfen", 10, Innenabstand(2, 8), n::WerkzeugePruefen{})))
                      .ausrichtung_y(Ausrichtung::Mitte));
  teile.push_back(werkzeug_zeile(1, "Pandoc", pandoc_befund(s),
                                 "Wandelt Markdown nach Typst. Die Satzvorschau geht damit denselben Weg wie die Bauskripte.", lage));
  // An empty column takes the place of the install row, so the entries after it keep their
  // position in the list whether or not Pandoc is good enough.
  teile.push_back(pandoc_reicht(s) ? spalte({})
                                   : installieren_zeile(Installationsziel::Pandoc,
                                                        "Lädt die offizielle Version 3.14 (rund 37 MB) in deinen "
                                                        "Benutzerordner; ohne Administratorrechte.",
                                                        laufend));
  // The numbers name the tools and say nothing about the order on the card, which runs 1, 5, 2, 3,
  // 7, 6, 4.
  teile.push_back(werkzeug_zeile(5, "Typst", typst, typst_erklaerung, lage));
  teile.push_back(werkzeug_zeile(2, "Ghostscript", {s.ghostscript},
                                 "Erzeugt aus dem Druck-PDF die PDF/X-3-Datei (Graustufen) für die Portale.", lage));
  // Unlike Pandoc and Java, Ghostscript has no minimum version here: whichever one was found hides
  // the install row.
  teile.push_back(s.ghostscript ? spalte({})
                                : installieren_zeile(Installationsziel::Ghostscript,
                                                     "Installiert Ghostscript über die Paketverwaltung deines Systems; "
                                                     "Linux fragt dazu nach dem Administrator-Passwort.",
                                                     laufend));
  teile.push_back(feld_mit_beschriftung("Ordner von Ghostscript (leer = automatisch suchen)",
                                        eingabe("z. B. /usr/local/gs", a.konfig.gs_ordner,
                                                [](std::string t) { return n::GsOrdnerSetzen{std::move(t)}; })));
  teile.push_back(abschnitt_titel("Code-Prüfer"));
  teile.push_back(werkzeug_zeile(3, "Rust", {s.rustc}, "rustc prüft die Rust-Beispiele des Buches auf Typfehler (Bereich Prüfen).", lage));
  teile.push_back(werkzeug_zeile(7, "Java", java_befund(s),
                                 "Java 17 oder neuer lässt den LanguageTool-Server laufen (Sprachprüfung). Ohne Java läuft nur "
                                 "die Rechtschreibung.",
                                 lage));
  teile.push_back(java_neu_genug(s) ? spalte({})
                                    : installieren_zeile(Installationsziel::Java,
                                                         "Installiert Java über die Paketverwaltung deines Systems; Linux "
                                                         "fragt dazu nach dem Administrator-Passwort.",
                                                         laufend));
  teile.push_back(werkzeug_zeile(6, "Skripte", shell_befund(s),
                                 "Prüft bash-, sh-, zsh-, fish- und powershell-Beispiele auf Syntaxfehler, ohne sie "
                                 "auszuführen. Jede installierte Shell zählt; ShellCheck ist optional.",
                                 lage));
  teile.push_back(werkzeug_zeile(4, "Dart / Flutter", dart_befund(s),
                                 "dart analyze prüft die Dart- und Flutter-Beispiele des Buches (Bereich Prüfen).", lage));
  if (a.installation.installation_meldung) teile.push_back(notiz(*a.installation.installation_meldung, aktuelle_farben().gefahr));
  // Linux only serves to ask whether the number has instructions at all, which does not depend on
  // the system. A set lage.anleitung also proves that seite exists, so reading seite->lt_system
  // below is allowed.
  if (lage.anleitung && werkzeug_anleitung(*lage.anleitung, Betriebssystem::Linux))
    teile.push_back(anleitungskasten(*lage.anleitung, seite->lt_system));
  return spalte(std::move(teile)).abstand(8);
}

}  // namespace app::einstellungsseite

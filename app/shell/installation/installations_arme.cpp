/*
 * Changes the settings of the LanguageTool server and the Ghostscript folder, and runs the tool
 * installer. InstallationStarten fills a.installation.installation, which bars a second run, and
 * starts installer_strom; the stream's reports return as InstallationFortschritt and its end as
 * InstallationFertig, which empties the field again. GsOrdnerSetzen and a successful installation
 * go on to WerkzeugePruefen, so the tools are looked up anew. The Java path, folder and address
 * stored here are read at the next start of the server.
 */
#include "app/shell/installation/installations_arme.hpp"

#include <thread>

#include "app/hintergrund/strom.hpp"
#include "app/installer/java_version.hpp"
#include "app/installer/languagetool_ordner.hpp"
#include "app/shell/einstellungen/einstellungs_arme.hpp"
#include "app/shell/verteilen.hpp"
#include "kern/io/ghostscript_ordner.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace n = nachrichten;

namespace {

// One installer at a time; its end comes back as InstallationFertig, also when it dies.
Aufgabe installer_strom(Installationsziel ziel, Installationsquellen quellen) {
  // Turns installer reports into window messages. ersatz_ende carries the target too, so that a
  // stream without an end of its own still leads to InstallationFertig, which frees the slot for
  // the next run.
  Weiterleitung<Nachricht, InstallerMeldung> weiter{
      .nachricht = [](InstallerMeldung m) -> Nachricht {
        if (auto* f = std::get_if<Fortschritt>(&m)) return n::InstallationFortschritt{std::move(f->text), f->anteil};
        // A report that is not Fortschritt has to be the end: std::get throws on another
        // alternative.
        auto& ende = std::get<LanguagetoolInstalliert>(m);
        n::Ergebnis<void> ergebnis;
        if (ende.fehler) ergebnis = std::unexpected(std::move(*ende.fehler));
        return n::InstallationFertig{std::move(ergebnis), ende.ziel};
      },
      .ist_ende = [](const InstallerMeldung& m) { return std::holds_alternative<LanguagetoolInstalliert>(m); },
      .ersatz_ende = n::InstallationFertig{std::unexpected(std::string("Die Installation wurde abgebrochen.")), ziel}};
  return faden_strom<Nachricht, InstallerMeldung>(
      64,
      [ziel, quellen = std::move(quellen)](StromSender<InstallerMeldung> sender) {
        installieren([&](InstallerMeldung m) { sender.senden(std::move(m)); }, ziel, quellen);
      },
      std::move(weiter));
}

}  // namespace

// Does nothing without a process.
void lt_prozess_abgeben(Anwendung& a) {
  auto& prozess = a.installation.lt_prozess;
  if (!prozess) return;
  std::thread([kind = std::move(*prozess)]() mutable { kind.beenden(); }).detach();
  // Moving out of the optional leaves it engaged, so it is emptied by hand; otherwise later calls
  // would ask a moved-from process whether it runs.
  prozess.reset();
}

Aufgabe arm(Anwendung& a, n::ServerAutostartSetzen m) {
  a.konfig.server_autostart = m.an;
  return {};
}

// What the state said of the old address says nothing of the new one.
Aufgabe arm(Anwendung& a, n::ServerUrlSetzen m) {
  a.konfig.server_url = std::move(m.url);
  // Leaving Startet also makes the answer of a start probe still under way count for nothing.
  a.installation.lt_status = lt_zustand::Unbekannt{};
  return {};
}

Aufgabe arm(Anwendung& a, n::LtOrdnerSetzen m) {
  a.konfig.lt_ordner = std::move(m.ordner);
  return {};
}

Aufgabe arm(Anwendung& a, n::JavaSetzen m) {
  a.konfig.java = std::move(m.java);
  return {};
}

// The folder stays a folder: the process-wide value only ever joins "gs" to it.
Aufgabe arm(Anwendung& a, n::GsOrdnerSetzen m) {
  // The process-wide value is set first, because the next line moves the string away.
  kern::gs_ordner_setzen(m.ordner);
  a.konfig.gs_ordner = std::move(m.ordner);
  return arm(a, n::WerkzeugePruefen{});
}

Aufgabe arm(Anwendung&, n::LtOrdnerWaehlen) {
  return Aufgabe::dialog(oberflaeche::DialogArt::Ordner, "LanguageTool-Ordner wählen", {}, "",
                         [](std::optional<std::filesystem::path> p) -> Nachricht { return n::LtOrdnerGewaehlt{std::move(p)}; });
}

// A cancelled dialog brings no folder and leaves the setting as it was.
Aufgabe arm(Anwendung& a, n::LtOrdnerGewaehlt m) {
  if (!m.ordner) return {};
  a.konfig.lt_ordner = kern::utf8_bereinigen(m.ordner->string());
  return {};
}

// A second request during a run is ignored. The message of the previous run goes before the new
// one starts.
Aufgabe arm(Anwendung& a, n::InstallationStarten m) {
  if (a.installation.installation) return {};
  a.installation.installation_meldung.reset();
  a.installation.installation = LaufendeInstallation{m.ziel, "Starte …", std::nullopt};
  return installer_strom(m.ziel, a.installation.quellen);
}

Aufgabe arm(Anwendung& a, n::InstallationFortschritt m) {
  auto& laufend = a.installation.installation;
  // Progress without a running installation has nowhere to go and is dropped.
  if (!laufend) return {};
  laufend->text = std::move(m.text);
  laufend->anteil = m.anteil;
  return {};
}

// A LanguageTool just installed is entered as the server's folder and starts with the program.
Aufgabe arm(Anwendung& a, n::InstallationFertig m) {
  // Emptied before the result is looked at, so a failed run does not block the next one.
  a.installation.installation.reset();
  if (!m.ergebnis) {
    a.installation.installation_meldung = std::move(m.ergebnis.error());
    return {};
  }
  if (m.ziel == Installationsziel::Languagetool) {
    // The folder is looked up again, since the message names just the target; if none is found,
    // the settings stay unchanged.
    if (const auto ordner = languagetool_ordner()) {
      a.konfig.lt_ordner = kern::utf8_bereinigen(ordner->string());
      a.konfig.server_autostart = true;
      if (!java_neu_genug(a.einstellungen.werkzeugstand))
        a.installation.installation_meldung =
            "LanguageTool ist installiert. Zum Starten fehlt noch Java 17 oder neuer: bitte oben „Java installieren“ wählen.";
    }
  }
  return arm(a, n::WerkzeugePruefen{});
}

Aufgabe arm(Anwendung&, n::TextKopieren m) { return Aufgabe::zwischenablage(std::move(m.text)); }

Aufgabe bereich_aktualisieren(Anwendung& a, Installationsnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Installationsnachricht>();

}  // namespace app

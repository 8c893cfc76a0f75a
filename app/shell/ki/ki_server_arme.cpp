/*
 * Probes, starts and stops the local AI server and downloads what it needs. A probe runs in the
 * background and comes back as KiServerZustand; if the server is unreachable, that arm may start
 * it, and a successful start schedules further probes. A finished download leads into the same
 * start path. The arms share a.ki.ki_installation, where start_versucht keeps a failed probe from
 * starting the server again and laufender_download keeps a second download from beginning.
 */
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/hintergrund/strom.hpp"
#include "app/ki/client.hpp"
#include "app/ki/herunterladen.hpp"
#include "app/ki/server.hpp"
#include "app/ki/wahl.hpp"
#include "app/languagetool/im_hintergrund.hpp"
#include "app/shell/ki/ki_arme.hpp"
#include "app/shell/prozess.hpp"

namespace app {

namespace n = nachrichten;

namespace {

// Ending a server waits up to its grace time; the window does not wait with it.
void im_hintergrund_beenden(std::optional<KiProzess>& kept) {
  if (!kept) return;
  // The detached thread takes over the process, so nothing in the application state refers to it
  // while it ends.
  std::thread([p = std::move(*kept)]() mutable { (void)prozess_beenden(p.prozess); }).detach();
  // Moving out of the optional leaves it engaged; the reset is what makes ki_prozess read as
  // empty.
  kept.reset();
}

// The model has to be among the downloaded ones, and a start already tried, by hand or
// automatically, rules out another.
bool autostart_faellig(const Anwendung& a) {
  const auto& ki = a.ki.ki_installation;
  return a.konfig.ki_aktiv && a.konfig.ki_autostart && !ki.start_versucht && !ki.ki_prozess && ki.installiert &&
         std::ranges::find(ki.geladene_modelle, a.konfig.ki_modell) != ki.geladene_modelle.end();
}

Aufgabe weckrufe() {
  std::vector<Aufgabe> teile;
  // The first probe may come while the server is still loading, so two later ones follow it.
  for (const int s : {3, 10, 25}) teile.push_back(verzoegert<Nachricht>(std::chrono::seconds(s), Nachricht(n::KiServerPruefen{})));
  return Aufgabe::stapel(std::move(teile));
}

// The substitute end carries an error text, so the KiDownloadFertig arm clears the running
// download and starts no server.
Aufgabe download_strom(KiDownloadAnfrage anfrage) {
  return faden_strom<Nachricht, KiDownloadMeldung>(
      64,
      [anfrage](StromSender<KiDownloadMeldung> sender) {
        ki_herunterladen(anfrage.nur_modell, anfrage.modell, [&](KiDownloadMeldung m) { sender.senden(std::move(m)); });
      },
      Weiterleitung<Nachricht, KiDownloadMeldung>{
          .nachricht = [](KiDownloadMeldung m) -> Nachricht {
            if (auto* f = std::get_if<Fortschritt>(&m)) return n::KiDownloadFortschritt{std::move(f->text), f->anteil};
            auto& e = std::get<KiDownloadEnde>(m);
            return n::KiDownloadFertig{std::move(e.modell), std::move(e.fehler)};
          },
          .ist_ende = [](const KiDownloadMeldung& m) { return std::holds_alternative<KiDownloadEnde>(m); },
          .ersatz_ende = Nachricht(n::KiDownloadFertig{anfrage.modell, "Abgebrochen"})});
}

Aufgabe download_starten(Anwendung& a, KiDownloadAnfrage anfrage) {
  auto& ki = a.ki.ki_installation;
  // The error and progress of an earlier download must not show beside the new one.
  ki.ki_fehler.reset();
  ki.laufender_download = anfrage;
  ki.fortschritt = "Starte …";
  ki.anteil.reset();
  return download_strom(std::move(anfrage));
}

}  // namespace

Aufgabe arm(Anwendung& a, n::KiServerPruefen) {
  a.ki.ki_server = ki_server::Unbekannt{};
  // The address and key are copied into the closure, so the background work does not read
  // a.konfig.
  return im_hintergrund<Nachricht>(
      [url = a.konfig.ki_url, schluessel = a.konfig.ki_schluessel] { return ki_server_erkennen(url, schluessel); },
      [](std::optional<KiModelle> e) { return n::KiServerZustand{oder_abgebrochen(std::move(e))}; });
}

Aufgabe arm(Anwendung& a, n::KiServerZustand m) {
  if (m.modelle) {
    a.ki.ki_server = ki_server::Erreichbar{std::move(*m.modelle)};
    return {};
  }
  a.ki.ki_server = ki_server::NichtErreichbar{std::move(m.modelle.error())};
  if (autostart_faellig(a)) return arm(a, n::KiServerStarten{a.konfig.ki_modell});
  return {};
}

Aufgabe arm(Anwendung& a, n::KiServerStarten m) {
  auto& ki = a.ki.ki_installation;
  // Set before anything can fail: the next unreachable probe then does not start the server again.
  ki.start_versucht = true;
  ki.ki_fehler.reset();
  const auto modell = modell_finden(m.modell);
  // An unknown model leaves a running server untouched, because the old process is ended only
  // below.
  if (!modell) return {};
  im_hintergrund_beenden(ki.ki_prozess);
  auto server = ki_server_starten(*modell, ki_port(a.konfig.ki_url));
  if (!server) {
    ki.ki_fehler = std::move(server.error());
    return {};
  }
  // The key is copied before *server is moved into ki_prozess. A failed start returns earlier and
  // leaves these settings unchanged.
  a.konfig.ki_schluessel = server->schluessel;
  a.konfig.ki_aktiv = true;
  a.konfig.ki_modell = modell->id;
  ki.ki_prozess = std::move(*server);
  return weckrufe();
}

Aufgabe arm(Anwendung& a, n::KiServerStoppen) {
  im_hintergrund_beenden(a.ki.ki_installation.ki_prozess);
  a.konfig.ki_schluessel.clear();
  // Without this, the probe below could find the server gone and autostart would bring it straight
  // back.
  a.ki.ki_installation.start_versucht = true;
  return arm(a, n::KiServerPruefen{});
}

Aufgabe arm(Anwendung& a, n::KiEmpfehlungHerunterladen) {
  if (a.ki.ki_installation.laufender_download) return {};
  // With unknown hardware or no recommendation, the first entry of ki_modelle() is taken.
  const auto empfohlen = a.ki.hardware ? modell_empfehlen(*a.ki.hardware) : std::nullopt;
  return download_starten(a, {false, empfohlen ? empfohlen->id : ki_modelle().front().id});
}

Aufgabe arm(Anwendung& a, n::KiModellHerunterladen m) {
  if (a.ki.ki_installation.laufender_download) return {};
  return download_starten(a, {true, std::move(m.modell)});
}

Aufgabe arm(Anwendung& a, n::KiDownloadFortschritt m) {
  auto& ki = a.ki.ki_installation;
  // Progress that arrives after the download was cleared is dropped.
  if (!ki.laufender_download) return {};
  ki.fortschritt = std::move(m.text);
  ki.anteil = m.anteil;
  return {};
}

Aufgabe arm(Anwendung& a, n::KiDownloadFertig m) {
  auto& ki = a.ki.ki_installation;
  ki.laufender_download.reset();
  // The installation is checked again after a failure too, before the error is stored.
  ki_installation_pruefen(ki);
  if (m.fehler) {
    ki.ki_fehler = std::move(m.fehler);
    return {};
  }
  ki.start_versucht = false;
  return arm(a, n::KiServerStarten{std::move(m.modell)});
}

}  // namespace app

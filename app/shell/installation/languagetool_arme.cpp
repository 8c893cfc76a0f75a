/*
 * Starts, probes, tests and stops the LanguageTool server, with a.installation.lt_status as the
 * shared state. LanguagetoolStarten launches the process, sets Startet and sends probe 0;
 * LanguagetoolStartErgebnis then moves to Bereit, to Fehler or on to the next probe. Probe answers
 * count only in Startet, so leaving that state is what calls a pending start off. A connection
 * test runs beside this and needs no process of our own.
 */
#include "app/shell/installation/installations_arme.hpp"

#include <fmt/format.h>

#include <chrono>

#include "app/languagetool/client.hpp"
#include "app/languagetool/im_hintergrund.hpp"
#include "app/languagetool/start.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace n = nachrichten;

namespace {

// The last probe after a start: 25 waits of 2 s.
constexpr std::uint32_t letzter_versuch = 24;

bool automatisch_pruefen(const Anwendung& a) { return a.konfig.sprachpruefung && a.konfig.automatisch; }

// The attempt number travels with the probe and comes back in its answer, so no counter is kept in
// the state.
Aufgabe startprobe(const Anwendung& a, std::uint32_t versuch) {
  return languagetool_startprobe<Nachricht>(a.konfig.server_url, versuch, [](auto ergebnis, std::uint32_t v) {
    return n::LanguagetoolStartErgebnis{std::move(ergebnis), v};
  });
}

}  // namespace

Aufgabe arm(Anwendung& a, n::LanguagetoolStarten) {
  // A server still running is left alone, and its status too.
  if (a.installation.lt_prozess && a.installation.lt_prozess->laeuft()) return {};
  const std::string ordner(kern::trimmen(a.konfig.lt_ordner));
  auto kind = languagetool_starten(a.konfig.java, ordner, languagetool_port(a.konfig.server_url));
  if (!kind) {
    // On failure no probe is sent, and the handle of an earlier process stays where it is.
    a.installation.lt_status = lt_zustand::Fehler{std::move(kind.error())};
    return {};
  }
  // The check above let only an ended process through; its handle is given away before the new one
  // takes its place.
  lt_prozess_abgeben(a);
  a.installation.lt_prozess = std::move(*kind);
  a.installation.lt_status = lt_zustand::Startet{};
  return startprobe(a, 0);
}

Aufgabe arm(Anwendung& a, n::LanguagetoolStartErgebnis m) {
  // After a stop, a new address or a connection test the status is no longer Startet, and the late
  // answer is dropped.
  if (!std::holds_alternative<lt_zustand::Startet>(a.installation.lt_status)) return {};
  if (m.ergebnis) {
    a.installation.lt_status = lt_zustand::Bereit{std::move(*m.ergebnis)};
    if (automatisch_pruefen(a)) a.sprache.pruefung_faellig = std::chrono::steady_clock::now();
    return {};
  }
  // A process that has ended cannot answer any more, so probing stops here instead of using up the
  // remaining attempts.
  if (!a.installation.lt_prozess || !a.installation.lt_prozess->laeuft()) {
    a.installation.lt_prozess.reset();
    a.installation.lt_status = lt_zustand::Fehler{"Der Server wurde sofort beendet – ist Java 17 oder neuer installiert?"};
    return {};
  }
  if (m.versuch <= letzter_versuch) return startprobe(a, m.versuch + 1);
  a.installation.lt_status =
      lt_zustand::Fehler{fmt::format("Der Server antwortet nach 50 s noch nicht ({})", m.ergebnis.error())};
  return {};
}

Aufgabe arm(Anwendung& a, n::LanguagetoolStoppen) {
  lt_prozess_abgeben(a);
  // Set at once, without waiting for the process to end.
  a.installation.lt_status = lt_zustand::Unbekannt{};
  return {};
}

Aufgabe arm(Anwendung& a, n::LtVerbindungTesten) {
  a.installation.lt_status = lt_zustand::Verbindungstest{};
  // The job gets its own copy of the address, so a later change in the settings does not reach it.
  return im_hintergrund<Nachricht>([adresse = a.konfig.server_url] { return languagetool_erkennen(adresse); },
                                   [](auto ergebnis) { return n::LtVerbindungErgebnis{oder_abgebrochen(std::move(ergebnis))}; });
}

Aufgabe arm(Anwendung& a, n::LtVerbindungErgebnis m) {
  // A failed test says little while the server is still coming up; the start probes decide then. A
  // successful one is taken as Bereit.
  if (std::holds_alternative<lt_zustand::Startet>(a.installation.lt_status) && !m.ergebnis) return {};
  if (!m.ergebnis) {
    a.installation.lt_status = lt_zustand::Fehler{std::move(m.ergebnis.error())};
    return {};
  }
  a.installation.lt_status = lt_zustand::Bereit{std::move(*m.ergebnis)};
  // Unlike after a start, a check falls due only if the text has not been checked yet, so repeated
  // tests do not repeat it.
  if (automatisch_pruefen(a) && std::holds_alternative<pruefzustand::NichtGeprueft>(a.sprache.sprachpruefung_zustand))
    a.sprache.pruefung_faellig = std::chrono::steady_clock::now();
  return {};
}

}  // namespace app

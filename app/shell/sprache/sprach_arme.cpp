/*
 * Runs the language check and its settings. A start marks the state as running and sends the
 * editor's text to a background task, whose answer returns as SprachpruefungErgebnis and sets
 * findings, state and status line. The mark pruefung_faellig links this to the tick, which starts
 * a check once the mark is old enough; starting a check or switching checks off clears it.
 */
#include "app/shell/sprache/sprach_arme.hpp"

#include <fmt/format.h>

#include "app/languagetool/im_hintergrund.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/installation/nachrichten.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/verteilen.hpp"
#include "kern/markdown/kapitel.hpp"

namespace app {

namespace n = nachrichten;

namespace {

// A chapter id that is not found in the open book counts as not Typst.
bool aktuelles_kapitel_ist_typst(const Anwendung& a) {
  const kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  return k && kern::kapitel_ist_typst(*k);
}

void befunde_verwerfen(Anwendung& a) {
  a.sprache.sprachbefunde.clear();
  a.sprache.sprachpruefung_zustand = pruefzustand::NichtGeprueft{};
}

}  // namespace

Aufgabe bereich_aktualisieren(Anwendung& a, Sprachnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Sprachnachricht>();

Aufgabe arm(Anwendung& a, n::SprachpruefungStarten) {
  if (!a.konfig.sprachpruefung) {
    a.status = "Sprachprüfung ist in den Einstellungen ausgeschaltet";
    return {};
  }
  if (std::holds_alternative<pruefzustand::Laeuft>(a.sprache.sprachpruefung_zustand)) return {};
  // Set before the task is handed out, so that a second start ends at the test above.
  a.sprache.sprachpruefung_zustand = pruefzustand::Laeuft{};
  // This check covers the text as it stands now, so an earlier due mark would only start the same
  // check again.
  a.sprache.pruefung_faellig.reset();
  // The work captures its own copies of text, address and language, because it runs off the window
  // thread while the user goes on typing.
  return im_hintergrund<Nachricht>(
      [text = editor_text(a.navigation.kapitel_inhalt), adresse = a.konfig.server_url, sprache = a.konfig.sprache,
       typst = aktuelles_kapitel_ist_typst(a)] { return sprachpruefung_anfrage(adresse, sprache, text, typst); },
      [kapitel = a.navigation.aktuelles_kapitel](auto ergebnis) {
        return Nachricht(n::SprachpruefungErgebnis{oder_abgebrochen(std::move(ergebnis)), kapitel});
      });
}

Aufgabe arm(Anwendung& a, n::SprachpruefungErgebnis m) {
  if (m.kapitel != a.navigation.aktuelles_kapitel) return {};
  if (!m.ergebnis) {
    a.sprache.sprachbefunde.clear();
    // The error text is copied here and moved only in the next line; the other way round, this
    // status would receive a moved-from string.
    a.installation.lt_status = lt_zustand::Fehler{m.ergebnis.error()};
    a.sprache.sprachpruefung_zustand = pruefzustand::Fehler{std::move(m.ergebnis.error())};
    return {};
  }
  // The book's exceptions are applied before counting, so the number shown leaves out switched-off
  // rules and the book's own words.
  a.sprache.sprachbefunde = kern::ausnahmen_anwenden(a.sprache.ausnahmen, std::move(*m.ergebnis));
  const std::size_t zahl = a.sprache.sprachbefunde.size();
  a.sprache.sprachpruefung_zustand = pruefzustand::Geprueft{zahl};
  // A status that is already ready keeps its own text.
  if (!std::holds_alternative<lt_zustand::Bereit>(a.installation.lt_status))
    a.installation.lt_status = lt_zustand::Bereit{"zuletzt erfolgreich geprüft"};
  a.status = zahl > 0 ? fmt::format("Sprachprüfung: {} Hinweise", zahl) : "Sprachprüfung: keine Hinweise";
  return {};
}

Aufgabe arm(Anwendung& a, n::SprachpruefungSetzen m) {
  a.konfig.sprachpruefung = m.an;
  if (m.an) return aktualisieren(a, n::LtVerbindungTesten{});
  befunde_verwerfen(a);
  a.sprache.pruefung_faellig.reset();
  return {};
}

Aufgabe arm(Anwendung& a, n::AutomatischPruefenSetzen m) {
  a.konfig.automatisch = m.an;
  // Without the mark the tick has no check waiting; a check already running still delivers its
  // result.
  if (!m.an) a.sprache.pruefung_faellig.reset();
  return {};
}

Aufgabe arm(Anwendung& a, n::SpracheSetzen m) {
  a.konfig.sprache = std::move(m.sprache);
  // The findings were made for the former language.
  befunde_verwerfen(a);
  return aktualisieren(a, n::RechtschreibungLaden{});
}

}  // namespace app

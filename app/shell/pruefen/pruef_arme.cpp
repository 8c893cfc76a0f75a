/*
 * Runs the two whole-book checks, of the listings and of the language, and leads from a finding to
 * its place in the editor. Both checks take the same path: the start arm writes the editor back,
 * prepares the lists in a.pruefen and returns a stream, which reports single results and then its
 * end. The closing arm lowers the running flag and puts the tally in the status line. Until then
 * that flag turns a second start away.
 */
#include "app/shell/pruefen/pruef_arme.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "app/bau/oeffnen.hpp"
#include "app/hintergrund/auftraege.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/navigation.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/pruefen/vorschau_arme.hpp"
#include "app/shell/sprache/nachrichten.hpp"
#include "app/shell/verteilen.hpp"
#include "kern/markdown/kapitel.hpp"

namespace app {

namespace n = nachrichten;

namespace {

// Flattens the parts into one list in book order; the last field marks chapters written in Typst.
std::vector<PruefKapitel> pruefkapitel(const kern::Buch& buch) {
  std::vector<PruefKapitel> kapitel;
  for (const kern::Teil& t : buch.teile)
    for (const kern::Kapitel& k : t.kapitel) kapitel.push_back({k.id, k.titel, k.text, kern::kapitel_ist_typst(k)});
  return kapitel;
}

}  // namespace

Aufgabe bereich_aktualisieren(Anwendung& a, Pruefnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Pruefnachricht>();

Aufgabe arm(Anwendung& a, n::CodepruefungStarten) {
  auto& p = a.pruefen;
  if (p.codepruefung_laeuft) return {};
  // The listings are gathered from the book, so what the editor holds has to be written back
  // first.
  editor_zurueckschreiben(a);
  p.codepruefung_bloecke = kern::codebloecke_sammeln(a.band.offenes_buch);
  // One empty slot per listing, in the same order: a result finds its place by position, and a
  // slot still empty has had no result.
  p.codeergebnisse.assign(p.codepruefung_bloecke.size(), std::nullopt);
  // Without listings the flag stays down, so such a book does not block the next start.
  p.codepruefung_laeuft = !p.codepruefung_bloecke.empty();
  return codepruefung_strom<Nachricht>(
      p.codepruefung_bloecke, a.cover.portalregeln.edition,
      [](kern::CodeBefund b) { return Nachricht(n::CodepruefungErgebnis{b.position, std::move(b.ergebnis)}); },
      n::CodepruefungFertig{});
}

Aufgabe arm(Anwendung& a, n::CodepruefungErgebnis m) {
  // Loading a project empties this list, so a late result can name a slot that is gone.
  if (m.index < a.pruefen.codeergebnisse.size()) a.pruefen.codeergebnisse[m.index] = std::move(m.ergebnis);
  return {};
}

Aufgabe arm(Anwendung& a, n::CodepruefungFertig) {
  a.pruefen.codepruefung_laeuft = false;
  const auto fehler = std::ranges::count_if(a.pruefen.codeergebnisse, [](const auto& e) {
    return e && e->status == kern::CodeStatus::Fehler;
  });
  a.status = fmt::format("Code-Prüfer: {} Beispiele, {} Fehler", a.pruefen.codepruefung_bloecke.size(), fehler);
  return {};
}

Aufgabe arm(Anwendung& a, n::BuchSprachpruefungStarten) {
  auto& p = a.pruefen;
  if (p.buch_sprachpruefung_laeuft) return {};
  editor_zurueckschreiben(a);
  std::vector<PruefKapitel> kapitel = pruefkapitel(a.band.offenes_buch);
  p.buch_sprachbefunde.clear();
  p.buch_sprachpruefung_text.reset();
  // Kept for the end of the check, where the gap between this and the entries received is the
  // number of chapters left unchecked.
  p.buch_sprachpruefung_gesamt = kapitel.size();
  p.buch_sprachpruefung_laeuft = true;
  return sprachpruefung_buch_strom<Nachricht>(
      std::move(kapitel), a.konfig.server_url, a.konfig.sprache, a.sprache.ausnahmen,
      [](KapitelBefund b) -> Nachricht {
        // Only a starting value; both branches below replace it.
        n::Ergebnis<std::uint64_t> befunde = std::unexpected(std::string());
        if (b.anzahl) befunde = *b.anzahl;
        else befunde = std::unexpected(std::move(b.anzahl.error()));
        return n::BuchSprachpruefungMeldung{std::move(b.teil), std::move(b.kapitel), std::move(befunde)};
      },
      n::BuchSprachpruefungFertig{});
}

Aufgabe arm(Anwendung& a, n::BuchSprachpruefungMeldung m) {
  if (m.befunde) {
    a.pruefen.buch_sprachbefunde.push_back({std::move(m.kapitel), std::move(m.titel), *m.befunde});
    return {};
  }
  // The error text is needed twice: it is copied into the server state here and moved away on the
  // next line, so the two lines cannot change places.
  a.installation.lt_status = lt_zustand::Fehler{m.befunde.error()};
  a.pruefen.buch_sprachpruefung_text = std::move(m.befunde.error());
  return {};
}

Aufgabe arm(Anwendung& a, n::BuchSprachpruefungFertig) {
  a.pruefen.buch_sprachpruefung_laeuft = false;
  const auto& befunde = a.pruefen.buch_sprachbefunde;
  // std::accumulate adds in the type of its start value, hence the 64-bit zero; a plain 0 would
  // sum in int.
  const std::uint64_t summe = std::accumulate(befunde.begin(), befunde.end(), std::uint64_t{0},
                                              [](std::uint64_t s, const Kapitelbefund& b) { return s + b.hinweise; });
  a.status = fmt::format("Buch-Sprachprüfung: {} Hinweise", summe);
  // Chapters the server did not check must not read as free of findings.
  const std::size_t gesamt = a.pruefen.buch_sprachpruefung_gesamt;
  // With 12 chapters and 10 entries the status ends in ", 2 von 12 Kapiteln nicht geprüft".
  if (befunde.size() < gesamt)
    a.status += fmt::format(", {} von {} Kapiteln nicht geprüft", gesamt - befunde.size(), gesamt);
  return {};
}

Aufgabe arm(Anwendung& a, n::CodestelleZeigen m) {
  a.navigation.bereich = Bereich::Schreiben;
  // The jump below is given a line but no chapter, so the chapter has to be switched first.
  kapitel_wechseln(a, m.kapitel);
  return aktualisieren(a, n::ZeileAnspringen{m.zeile, 0});
}

Aufgabe arm(Anwendung& a, n::KapitelSprachpruefen m) {
  a.navigation.bereich = Bereich::Schreiben;
  // The message below names no chapter, so the switch must come before it.
  kapitel_wechseln(a, m.kapitel);
  return aktualisieren(a, n::SprachpruefungStarten{});
}

bool oeffenbare_adresse(std::string_view adresse) {
  return adresse.starts_with("https://") || adresse.starts_with("http://") || adresse.starts_with("mailto:");
}

// Anything else (a file path, a "javascript:" link from a chapter) would reach the desktop's
// opener as a command to run or a file to open.
Aufgabe arm(Anwendung&, n::LinkOeffnen m) {
  if (oeffenbare_adresse(m.adresse)) extern_oeffnen(m.adresse);
  return {};
}

}  // namespace app

/*
 * Carries out the messages of the writing page: zum_arm passes each one to an overload of arm,
 * which changes the shared application state and returns any follow-up work as an Aufgabe. Moves
 * between chapters go through kapitel_wechseln or kapitel_waehlen, so that the editor's text is
 * written back before it is replaced. Work that belongs to the build and check pages is sent on
 * through aktualisieren as messages of those areas.
 */
#include "app/shell/navigation/navigation_arme.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <variant>
#include <vector>

#include "app/shell/bau/nachrichten.hpp"
#include "app/shell/cover/cover_arme.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/navigation.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/shell/verteilen.hpp"
#include "app/shell/vorschau_folgt.hpp"
#include "kern/speicher/struktur.hpp"

namespace app {

namespace {

using Uhr = std::chrono::steady_clock;

template <class Flagge>
Aufgabe umschalten(Flagge& flagge) {
  flagge = !flagge;
  return {};
}

}  // namespace

Aufgabe bereich_aktualisieren(Anwendung& a, Navigationsnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Navigationsnachricht>();

Aufgabe arm(Anwendung& a, nachrichten::BereichWaehlen m) {
  a.navigation.bereich = m.bereich;
  // The figures of the "Zahlen" page come from the book's texts, the open one included.
  if (m.bereich == Bereich::Zahlen) editor_zurueckschreiben(a);
  if (m.bereich == Bereich::Cover) return cover_vorschau_starten(a);
  return {};
}

Aufgabe arm(Anwendung& a, nachrichten::TeilWaehlen m) {
  a.navigation.aktueller_teil = m.teil;
  const auto teil = std::find_if(a.band.offenes_buch.teile.begin(), a.band.offenes_buch.teile.end(),
                                 [&](const kern::Teil& t) { return t.id == m.teil; });
  // A part without chapters still becomes the current part, while the editor keeps the chapter it
  // had.
  if (teil != a.band.offenes_buch.teile.end() && !teil->kapitel.empty()) kapitel_wechseln(a, teil->kapitel.front().id);
  return {};
}

// The chosen chapter's card keeps no focus: what the author types next belongs to the chapter.
Aufgabe arm(Anwendung& a, nachrichten::KapitelWaehlen m) {
  kapitel_waehlen(a, m.kapitel);
  // After an unknown id the old chapter is still the current one, and the focus is left where it
  // is.
  if (m.kapitel != a.navigation.aktuelles_kapitel) return {};
  return Aufgabe::fokus("kapitel-editor");
}

Aufgabe arm(Anwendung& a, nachrichten::KapitelBlaettern m) {
  const std::vector<std::string> ids = kapitel_der_reihe_nach(a.band.offenes_buch);
  const auto hier = std::find(ids.begin(), ids.end(), a.navigation.aktuelles_kapitel);
  // Also catches an empty book, for which letzte would be -1 and the clamp below would have no
  // valid range.
  if (hier == ids.end()) return {};
  const auto letzte = static_cast<std::int64_t>(ids.size()) - 1;
  // Paging stops at both ends. With five chapters, a step of 3 from index 3 gives 6 and is cut to
  // 4, and a step of -9 gives -6 and is cut to 0. The sum is taken in 64 bits so that a large step
  // cannot overflow.
  const std::int64_t ziel = std::clamp<std::int64_t>((hier - ids.begin()) + std::int64_t{m.schritt}, 0, letzte);
  kapitel_wechseln(a, ids[static_cast<std::size_t>(ziel)]);
  return {};
}

Aufgabe arm(Anwendung& a, nachrichten::VerweisFolgen m) {
  // Looked up here first because kapitel_wechseln passes over an unknown id silently, while a dead
  // reference should be shown to the author.
  if (kern::kapitel_finden(a.band.offenes_buch, m.kapitel))
    kapitel_wechseln(a, m.kapitel);
  else
    a.status = fmt::format("Verweisziel „{}“ existiert nicht", m.kapitel);
  return {};
}

Aufgabe arm(Anwendung& a, nachrichten::EditorAktion m) {
  // Text typed with no chapter open would belong nowhere and be lost at the next switch.
  const auto* bearbeitung = std::get_if<texteditor::handlung::Aendern>(&m.aktion);
  if (bearbeitung && !kapitel_offen(a)) {
    a.status = "Kein Kapitel geöffnet – zum Schreiben zuerst ein Kapitel anlegen";
    return vorschau_folgt_cursor(a);
  }
  if (bearbeitung) {
    // The history has to hear of the edit before anwenden changes the buffer, since the state it
    // may keep is the one undo returns to. Passing a function lets it read the buffer only when it
    // wants a new state.
    offener_verlauf(a).vor_bearbeitung(schrittart(bearbeitung->aenderung),
                                       [&] { return stand_lesen(a.navigation.kapitel_inhalt.lesen()->puffer); });
  } else if (!std::holds_alternative<texteditor::handlung::Rollen>(m.aktion) && kapitel_offen(a)) {
    // Reached by actions that neither edit nor scroll. Scrolling is left out so that looking
    // elsewhere in the chapter between two edits does not interrupt the history.
    offener_verlauf(a).unterbrechen();
  }
  // An empty result skips the bookkeeping, so such an action touches neither the unsaved mark nor
  // the statistics.
  if (const auto bereich = texteditor::anwenden(*a.navigation.kapitel_inhalt.schreiben(), m.aktion))
    nach_bearbeitung(a, *bereich);
  return vorschau_folgt_cursor(a);
}

Aufgabe arm(Anwendung& a, nachrichten::FokusModusUmschalten) { return umschalten(a.navigation.fokusmodus); }
Aufgabe arm(Anwendung& a, nachrichten::SeitenleistenUmschalten) { return umschalten(a.navigation.seitenleisten); }
Aufgabe arm(Anwendung& a, nachrichten::DetailsUmschalten) { return umschalten(a.navigation.details); }

Aufgabe arm(Anwendung& a, nachrichten::VorschauUmschalten) {
  a.navigation.live_vorschau = !a.navigation.live_vorschau;
  // Switching on turns the text preview off and asks for a refresh at once; switching off leaves
  // both values as they are.
  if (a.navigation.live_vorschau) {
    a.pruefen.textvorschau = false;
    a.pruefen.vorschau_faellig = Uhr::now() - sofort_faellig;
  }
  return {};
}

Aufgabe arm(Anwendung& a, nachrichten::ZeileAnspringen m) {
  // The cursor is placed first, because the preview task below is made from its new position.
  a.navigation.kapitel_inhalt.schreiben()->puffer.setzen({m.zeile, m.spalte});
  std::vector<Aufgabe> aufgaben;
  aufgaben.push_back(Aufgabe::fokus("kapitel-editor"));
  aufgaben.push_back(vorschau_folgt_cursor(a));
  return Aufgabe::stapel(std::move(aufgaben));
}

Aufgabe arm(Anwendung& a, nachrichten::WortzielSetzen m) {
  kern::Kapitel* kapitel = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  if (!kapitel) return {};
  // Smaller goals are raised to 250: 0 becomes 250, while 1000 stays 1000.
  kapitel->wortziel = std::max<std::uint64_t>(m.ziel, 250);
  // The goal is not part of the chapter's text, so the change is marked on the metadata and does
  // not pass through nach_bearbeitung.
  a.band.metadaten_geaendert = true;
  a.band.letzte_aenderung = Uhr::now();
  return {};
}

Aufgabe arm(Anwendung& a, nachrichten::KapitelStatusSetzen m) {
  kern::Kapitel* kapitel = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  if (!kapitel) return {};
  kapitel->status = m.status;
  a.band.metadaten_geaendert = true;
  a.band.letzte_aenderung = Uhr::now();
  return {};
}

Aufgabe arm(Anwendung& a, nachrichten::BauenStarten) { return aktualisieren(a, nachrichten::BauBefehlStarten{0}); }

Aufgabe arm(Anwendung& a, nachrichten::BuchPruefen) {
  std::vector<Aufgabe> aufgaben;
  aufgaben.push_back(aktualisieren(a, nachrichten::CodepruefungStarten{}));
  // The setting for automatic checks is not asked here, because this check was requested
  // explicitly. Without a ready language checker the code check still runs alone.
  if (a.konfig.sprachpruefung && std::holds_alternative<lt_zustand::Bereit>(a.installation.lt_status))
    aufgaben.push_back(aktualisieren(a, nachrichten::BuchSprachpruefungStarten{}));
  a.navigation.bereich = Bereich::Pruefen;
  return Aufgabe::stapel(std::move(aufgaben));
}

}  // namespace app

#include <chrono>

#include <fmt/format.h>

#include "app/editor/inhalt.hpp"
#include "app/shell/korrektur/korrektur_arme.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/verweisziel.hpp"
#include "kern/markdown/kapitel.hpp"

namespace app {

namespace n = nachrichten;

Aufgabe arm(Anwendung& a, n::NotizenBearbeiten m) {
  const bool bearbeitet = texteditor::anwenden(*a.navigation.notiz_editor.schreiben(), m.aktion).has_value();
  if (!bearbeitet) return {};
  kern::Kapitel* kapitel = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  if (!kapitel) return {};
  kapitel->notizen = editor_text(a.navigation.notiz_editor);
  a.band.metadaten_geaendert = true;
  a.band.letzte_aenderung = std::chrono::steady_clock::now();
  return {};
}

namespace {

// Whether the caret or the selection touches the first line of the open chapter when that line
// is a heading: a reference there would change the chapter's id or title, or, in front of the
// marker, end the chapter and leave its text to the one before it.
bool beruehrt_kopfzeile(const Anwendung& a) {
  const CursorStand cursor = cursor_lesen(a.navigation.kapitel_inhalt);
  if (cursor.zeile != 0 && (!cursor.anker || cursor.anker->first != 0)) return false;
  const kern::Kapitel* kapitel = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  const char marke = kapitel && kern::kapitel_ist_typst(*kapitel) ? '=' : '#';
  const std::string text = editor_text(a.navigation.kapitel_inhalt);
  const std::string_view zeile = std::string_view(text).substr(0, text.find('\n'));
  const std::size_t erstes = zeile.find_first_not_of(" \t");
  return erstes != std::string_view::npos && zeile[erstes] == marke;
}

}  // namespace

// The reference goes where the author writes: at the caret of the open chapter, never into its
// heading line; it names an id the chapter's heading declares.
Aufgabe arm(Anwendung& a, n::VerweisEinfuegen m) {
  if (beruehrt_kopfzeile(a)) {
    a.status = "Ein Verweis gehört in den Text: setze die Schreibmarke unter die Kapitelüberschrift.";
    return Aufgabe::fokus("kapitel-editor");
  }
  const auto ziel = verweisziel(a, m.kapitel);
  if (!ziel) {
    a.status = ziel.error();
    return Aufgabe::fokus("kapitel-editor");
  }
  const auto verweis = texteditor::aenderung::Text{fmt::format("@kap:{}", *ziel)};
  (void)aktualisieren(a, n::EditorAktion{texteditor::handlung::Aendern{verweis}});
  return Aufgabe::fokus("kapitel-editor");
}

}  // namespace app

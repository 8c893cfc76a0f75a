#include <chrono>

#include <fmt/format.h>

#include "app/shell/korrektur/korrektur_arme.hpp"
#include "app/shell/navigation/nachrichten.hpp"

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

Aufgabe arm(Anwendung& a, n::VerweisEinfuegen m) {
  const auto verweis = texteditor::aenderung::Text{fmt::format("@kap:{}", m.kapitel)};
  (void)aktualisieren(a, n::EditorAktion{texteditor::handlung::Aendern{verweis}});
  return Aufgabe::fokus("kapitel-editor");
}

}  // namespace app

// Undo and redo in the open chapter: the lines kept by its history come back into the editor's
// buffer as an edit, so the counts, the unsaved mark and the title follow as after typing.
#include "app/shell/navigation.hpp"
#include "app/shell/navigation/navigation_arme.hpp"
#include "app/shell/vorschau_folgt.hpp"

namespace app {

namespace {

template <class Schritt>
Aufgabe herstellen(Anwendung& a, Schritt schritt) {
  if (!kapitel_offen(a)) return {};
  const auto bereich = schritt(offener_verlauf(a), *a.navigation.kapitel_inhalt.schreiben());
  if (!bereich) {
    a.status = bereich.error();
    return {};
  }
  nach_bearbeitung(a, *bereich);
  return vorschau_folgt_cursor(a);
}

}  // namespace

Aufgabe arm(Anwendung& a, nachrichten::Rueckgaengig) {
  return herstellen(a, [](Verlauf& v, texteditor::Editor& e) { return v.rueckgaengig(e); });
}

Aufgabe arm(Anwendung& a, nachrichten::Wiederholen) {
  return herstellen(a, [](Verlauf& v, texteditor::Editor& e) { return v.wiederholen(e); });
}

}  // namespace app

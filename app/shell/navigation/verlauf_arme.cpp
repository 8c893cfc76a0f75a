// Undo and redo in the open chapter: the state kept by its history comes back through the
// engine's own edit, so the counts, the unsaved mark and the title follow as after typing.
#include "app/shell/navigation.hpp"
#include "app/shell/navigation/navigation_arme.hpp"
#include "app/shell/vorschau_folgt.hpp"

namespace app {

namespace {

template <class Schritt>
Aufgabe herstellen(Anwendung& a, Schritt schritt, const char* nichts) {
  if (!kapitel_offen(a)) return {};
  Editorstand jetzt = stand_lesen(a.navigation.kapitel_inhalt.lesen()->puffer);
  const std::optional<Editorstand> ziel = schritt(offener_verlauf(a), std::move(jetzt));
  if (!ziel) {
    a.status = nichts;
    return {};
  }
  if (const auto bereich = stand_herstellen(*a.navigation.kapitel_inhalt.schreiben(), *ziel))
    nach_bearbeitung(a, *bereich);
  return vorschau_folgt_cursor(a);
}

}  // namespace

Aufgabe arm(Anwendung& a, nachrichten::Rueckgaengig) {
  return herstellen(a, [](Verlauf& v, Editorstand s) { return v.rueckgaengig(std::move(s)); },
                    "Nichts mehr rückgängig zu machen");
}

Aufgabe arm(Anwendung& a, nachrichten::Wiederholen) {
  return herstellen(a, [](Verlauf& v, Editorstand s) { return v.wiederholen(std::move(s)); }, "Nichts zu wiederholen");
}

}  // namespace app

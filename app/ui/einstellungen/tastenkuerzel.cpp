// The tab "Tastenkürzel": every command with its current shortcut and the three buttons that
// record, reset or remove it.
#include "app/befehle/befehle.hpp"
#include "app/design/optik.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/ui/einstellungen/karten.hpp"

namespace app::einstellungsseite {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Innenabstand;

// One table row for a command. The id is what ties it together: it finds the current keys, marks
// the row being recorded and goes along in all three messages.
El befehlszeile(const Befehl& b, const Anwendung& a) {
  const auto& f = aktuelle_farben();
  const std::string id(b.id);
  // The state holds a single id for the recording, so a row waits only while that id is its own;
  // starting on another row moves the prompt there.
  const bool wartet = a.einstellungen.kuerzel_aufnahme == id;
  El kuerzel = wartet ? notiz("Taste drücken …", f.warnung)
                      : notiz(kuerzel_anzeigen(tasten_nachschlagen(a.konfig, b.id)), f.text_leise);
  // The name takes the free width, which pushes keys and buttons to the right edge.
  return zeile(elemente(notiz(std::string(b.bezeichnung), f.text).breite(fuellen()), std::move(kuerzel),
                        knopf_klein("Ändern", 10, Innenabstand(2, 8), n::KuerzelAufnehmen{id}),
                        knopf_klein("Standard", 10, Innenabstand(2, 8), n::KuerzelZuruecksetzen{id}),
                        knopf_klein("Leeren", 10, Innenabstand(2, 8), n::KuerzelEntfernen{id})))
      .abstand(6)
      .ausrichtung_y(oberflaeche::Ausrichtung::Mitte);
}

}  // namespace

El tastenkuerzel_karte(const Anwendung& a) {
  std::vector<El> zeilen;
  zeilen.push_back(abschnitt_titel("Tastenkürzel (Ändern, dann gewünschte Tasten drücken · Esc bricht ab)"));
  // Rows follow the order of BEFEHLE, so a command added there appears here without further work.
  for (const auto& b : BEFEHLE) zeilen.push_back(befehlszeile(b, a));
  return spalte(std::move(zeilen)).abstand(4);
}

}  // namespace app::einstellungsseite

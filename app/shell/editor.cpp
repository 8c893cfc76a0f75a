#include "app/shell/editor.hpp"

#include "kern/text/unicode.hpp"

namespace app {

bool ungespeichert(const Anwendung& a) {
  return !a.band.geaenderte_teile.empty() || a.band.struktur_geaendert || a.band.metadaten_geaendert;
}

void editor_zurueckschreiben(Anwendung& a) {
  if (kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel))
    k->text = editor_text(a.navigation.kapitel_inhalt);
}

void editor_neu_laden(Anwendung& a) {
  const kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  const std::string text = k ? k->text : std::string();
  a.navigation.kapitel_inhalt = EditorInhalt(text);
  a.navigation.gezaehlte_woerter = kern::woerter_zaehlen(text);
}

void teil_geaendert(Anwendung& a, std::string_view kapitel_id, Anwendung::Zeitpunkt jetzt) {
  for (const kern::Teil& t : a.band.offenes_buch.teile)
    for (const kern::Kapitel& k : t.kapitel)
      if (k.id == kapitel_id) {
        a.band.geaenderte_teile.insert(t.id);
        a.band.letzte_aenderung = jetzt;
        return;
      }
  a.band.letzte_aenderung = jetzt;
}

void teil_vormerken(Anwendung& a, const std::optional<std::string>& teil_id) {
  if (teil_id) a.band.geaenderte_teile.insert(*teil_id);
}

}  // namespace app

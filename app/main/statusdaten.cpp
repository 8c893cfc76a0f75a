#include "app/main/statusdaten.hpp"

#include <tuple>

#include "app/editor/inhalt.hpp"
#include "app/main/nachzaehlen.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace {

std::uint64_t wortziel_von(const kern::Buch& buch, const std::string& kapitel_id) {
  for (const kern::Teil& t : buch.teile)
    for (const kern::Kapitel& k : t.kapitel)
      if (k.id == kapitel_id) return k.wortziel;
  return 0;
}

// The lines, each ended by a line break but the last, make up the text.
bool zeilen_ergeben(const std::vector<texteditor::Zeile>& zeilen, std::string_view text) {
  std::size_t stelle = 0;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const std::string_view z = zeilen[i].text;
    if (text.substr(stelle, z.size()) != z) return false;
    stelle += z.size();
    if (i + 1 == zeilen.size()) break;
    if (text.substr(stelle, 2) == "\r\n") stelle += 2;
    else if (stelle < text.size() && (text[stelle] == '\n' || text[stelle] == '\r')) ++stelle;
    else return false;
  }
  return stelle == text.size();
}

// Line breaks are white space, so the words of the lines are those of any text they make up:
// while the editor holds the open chapter's text, the chapter's kept count serves.
void editor_zahlen(const EditorInhalt& inhalt, const kern::Kapitel* kapitel, StatusleistenDaten& d) {
  const auto lesen = inhalt.lesen();
  const auto& zeilen = lesen->puffer.zeilen();
  std::tie(d.zeile, d.spalte) = cursor_anzeige(inhalt);
  if (kapitel && !kern::kapitel_ist_typst(*kapitel) && zeilen_ergeben(zeilen, kapitel->text))
    d.woerter = kapitel_gezaehlt(*kapitel).woerter;
  else
    d.woerter = gezaehlt("editor", lesen->puffer.text()).woerter;
}

}  // namespace

Sprachstand sprachstand_waehlen(bool sprachpruefung, const LtZustand& server, const Pruefzustand& kapitel) {
  if (!sprachpruefung) return Sprachstand::Aus;
  if (std::holds_alternative<lt_zustand::Verbindungstest>(server) || std::holds_alternative<lt_zustand::Startet>(server))
    return Sprachstand::Laeuft;
  if (!std::holds_alternative<lt_zustand::Bereit>(server)) return Sprachstand::NichtErreichbar;
  if (std::holds_alternative<pruefzustand::Laeuft>(kapitel)) return Sprachstand::Laeuft;
  if (std::holds_alternative<pruefzustand::Geprueft>(kapitel)) return Sprachstand::Geprueft;
  return Sprachstand::Bereit;
}

StatusleistenDaten statusleisten_daten(const Anwendung& a) {
  StatusleistenDaten d;
  d.schreibseite = a.navigation.bereich == Bereich::Schreiben;
  if (d.schreibseite) {
    editor_zahlen(a.navigation.kapitel_inhalt, kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel), d);
    d.wortziel = wortziel_von(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  }
  d.sprachstand = sprachstand_waehlen(a.konfig.sprachpruefung, a.installation.lt_status, a.sprache.sprachpruefung_zustand);
  if (const auto* g = std::get_if<pruefzustand::Geprueft>(&a.sprache.sprachpruefung_zustand)) d.hinweise = g->befunde;
  d.status = a.status;
  d.ungespeichert = ungespeichert(a);
  d.demo = !a.band.band_ordner;
  return d;
}

}  // namespace app

#include <chrono>

#include "app/editor/inhalt.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/kapitelkennungen.hpp"
#include "app/shell/navigation.hpp"
#include "app/shell/struktur/kapitelplatz.hpp"
#include "app/shell/struktur/struktur_arme.hpp"
#include "kern/speicher/struktur.hpp"

namespace app {

namespace {

using Uhr = std::chrono::steady_clock;

// A pasted title keeps to one line: each run of line breaks becomes one blank, so it never
// starts a heading of its own in the file.
std::string einzeilig(const std::string& eingabe) {
  std::string aus;
  bool umbruch = false;
  for (char c : eingabe) {
    if (c == '\n' || c == '\r') {
      umbruch = true;
      continue;
    }
    if (umbruch && !aus.empty()) aus += ' ';
    umbruch = false;
    aus += c;
  }
  return aus;
}

Aufgabe neues_kapitel(Anwendung& a, const std::string& titel) {
  const Kapitelplatz platz = neues_kapitel_platz(a);
  std::optional<std::string_view> nach;
  if (platz.hinter) nach = *platz.hinter;
  auto id = kern::kapitel_anlegen(a.band.offenes_buch, platz.teil, titel, nach);
  if (!id) {
    a.status = id.error();
    return {};
  }
  a.band.geaenderte_teile.insert(platz.teil);
  a.band.letzte_aenderung = Uhr::now();
  a.band.metadaten_geaendert = true;
  a.navigation.bereich = Bereich::Schreiben;
  // The open chapter that was a whole file got its heading: a step of its history.
  if (const kern::Kapitel* offen = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel))
    if (offen->text != editor_text(a.navigation.kapitel_inhalt)) editor_neu_laden(a);
  const auto wechsel = kennungen_nachfuehren(a);
  kapitel_wechseln(a, kern::kennung_nach(wechsel, *id).value_or(*id));
  // The author writes on below the heading, on its empty line.
  a.navigation.kapitel_inhalt.schreiben()->puffer.setzen({1, 0});
  return Aufgabe::fokus("kapitel-editor");
}

Aufgabe neuer_teil(Anwendung& a, const std::string& titel, bool typst) {
  auto id = kern::teil_anlegen(a.band.offenes_buch, titel, typst);
  if (!id) {
    a.status = id.error();
    return {};
  }
  a.band.geaenderte_teile.insert(*id);
  a.band.struktur_geaendert = true;
  a.band.letzte_aenderung = Uhr::now();
  a.navigation.aktueller_teil = *id;
  a.navigation.bereich = Bereich::Schreiben;
  a.dialoge.namensdialog = Namensdialog{"", false, NamensdialogArt::NeuesKapitel};
  return Aufgabe::fokus("dialog-eingabe");
}

Aufgabe kapitel_umbenennen(Anwendung& a, const std::string& titel) {
  auto erfolg = kern::kapitel_umbenennen(a.band.offenes_buch, a.navigation.aktuelles_kapitel, titel);
  if (!erfolg) {
    a.status = erfolg.error();
    return {};
  }
  teil_geaendert(a, a.navigation.aktuelles_kapitel, Uhr::now());
  // A heading that lost its declared id gives the chapter its running number.
  kennungen_nachfuehren(a);
  editor_neu_laden(a);
  return {};
}

Aufgabe teil_umbenennen(Anwendung& a, const std::string& titel) {
  auto erfolg = kern::teil_umbenennen(a.band.offenes_buch, a.navigation.aktueller_teil, titel);
  if (!erfolg) {
    a.status = erfolg.error();
    return {};
  }
  a.band.geaenderte_teile.insert(a.navigation.aktueller_teil);
  a.band.letzte_aenderung = Uhr::now();
  return {};
}

}  // namespace

Aufgabe arm(Anwendung& a, nachrichten::NamensdialogBestaetigen) {
  std::optional<Namensdialog> dialog = std::move(a.dialoge.namensdialog);
  a.dialoge.namensdialog.reset();
  if (!dialog) return Aufgabe::unveraendert();
  editor_zurueckschreiben(a);
  const std::string titel = einzeilig(dialog->eingabe);
  switch (dialog->art) {
    case NamensdialogArt::NeuesKapitel: return neues_kapitel(a, titel);
    case NamensdialogArt::NeuerTeil: return neuer_teil(a, titel, dialog->typst);
    case NamensdialogArt::KapitelUmbenennen: return kapitel_umbenennen(a, titel);
    case NamensdialogArt::TeilUmbenennen: return teil_umbenennen(a, titel);
  }
  return {};
}

}  // namespace app

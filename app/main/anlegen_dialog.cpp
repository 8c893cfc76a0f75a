/*
 * Builds the name dialog from the state alone: the kind of dialog picks the wording, and a new
 * part gets a format choice below its title field. Typing, choosing a format and confirming leave
 * as messages, so nothing is changed here and the result shows once the view is built again from
 * the new state.
 */
#include "app/main/anlegen_dialog.hpp"

#include <fmt/format.h>

#include "app/design/design.hpp"
#include "app/design/optik.hpp"
#include "app/ui/zusatz/dialog.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/struktur/kapitelplatz.hpp"
#include "app/shell/struktur/nachrichten.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;

struct Wortlaut {
  const char* titel;
  const char* erklaerung;
  const char* knopf;
};

Wortlaut wortlaut(NamensdialogArt art) {
  switch (art) {
    case NamensdialogArt::NeuesKapitel:
      // The empty explanation is never shown: anlegen_dialog puts the computed place of the
      // chapter there instead.
      return {"Neues Kapitel", "", "Anlegen"};
    case NamensdialogArt::NeuerTeil:
      return {"Neuer Buchteil",
              "Ein Teil fasst Kapitel zusammen und wird als eigene Datei gespeichert. Markdown- und Typst-Teile "
              "lassen sich in einem Buch mischen.",
              "Anlegen"};
    case NamensdialogArt::KapitelUmbenennen:
      return {"Kapitel umbenennen", "Ändert die Überschrift des Kapitels im Text.", "Umbenennen"};
    case NamensdialogArt::TeilUmbenennen:
      return {"Teil umbenennen", "Ändert den Titel des Buchteils.", "Umbenennen"};
  }
  // Reached only by a value outside the kinds above. The strings are empty rather than null
  // because std::string values are built from them.
  return {"", "", ""};
}

// Says where the confirmation puts the chapter, by the same placement.
std::string kapitelplatz_text(const Anwendung& a) {
  constexpr const char* spaeter = "Den Titel kannst du später ändern.";
  const Kapitelplatz platz = neues_kapitel_platz(a);
  const kern::Teil* teil = kern::teil_finden(a.band.offenes_buch, platz.teil);
  if (!teil) return spaeter;
  // A place without `hinter`, or with a chapter that is not found in the book, falls through to
  // the wordings about the part: its first chapter if it is empty, otherwise its end.
  const kern::Kapitel* vorher = platz.hinter ? kern::kapitel_finden(a.band.offenes_buch, *platz.hinter) : nullptr;
  if (vorher) return fmt::format("Das Kapitel kommt hinter „{}“. {}", vorher->titel, spaeter);
  if (teil->kapitel.empty()) return fmt::format("Das Kapitel wird das erste des Teils „{}“. {}", teil->titel, spaeter);
  return fmt::format("Das Kapitel kommt ans Ende des Teils „{}“. {}", teil->titel, spaeter);
}

// The field shows the text held in the state and sends each edit back as a message. Submitting it
// sends the same message as the primary button, so both ways confirm alike.
El eingabe(const std::string& wert) {
  return textfeld("Titel", wert)
      .id("dialog-eingabe")
      .groesse(15)
      .innenabstand({9, 12})
      .bei_eingabe([](std::string t) { return n::NamensdialogEingabe{std::move(t)}; })
      .bei_absenden(n::NamensdialogBestaetigen{});
}

// `typst` is the value the button sends, `gewaehlt` only decides its look. Pressing the format
// already chosen sends the same value again.
El formatwahl(std::string beschriftung, bool gewaehlt, bool typst) {
  return fokus_knopf(knopf(text(std::move(beschriftung)).groesse(12).zeilenhoehe(1.3F))
                         .innenabstand({4, 12})
                         .optik(optik_menuetitel(gewaehlt))
                         .bei_druck(n::TypstTeilWaehlen{typst}));
}

// Both buttons derive their mark from `d.typst`, so exactly one of them is marked, and the note
// below follows the same flag.
El teilformat(const Namensdialog& d) {
  const Designfarben& f = aktuelle_farben();
  El wahl = zeile({text("Format").groesse(12).zeilenhoehe(1.3F).farbe(f.text_leise),
                   formatwahl("Markdown", !d.typst, false), formatwahl("Typst", d.typst, true)})
                .abstand(6)
                .ausrichtung_y(oberflaeche::Ausrichtung::Mitte);
  const char* notiz = d.typst ? "Datei teil-N.typ · Kapitel beginnen mit „== Titel <kennung>“"
                              : "Datei teil-N.md · Kapitel beginnen mit „## Titel“";
  return spalte({eingabe(d.eingabe), std::move(wahl), text(notiz).groesse(11).zeilenhoehe(1.3F).farbe(f.text_leise)})
      .abstand(8);
}

}  // namespace

El anlegen_dialog(const Anwendung& a) {
  // Read without a check: the caller may build this dialog only while the state holds a name
  // dialog.
  const Namensdialog& d = *a.dialoge.namensdialog;
  const Wortlaut w = wortlaut(d.art);
  // Only the explanation for a new chapter depends on the open book, so it is computed at each
  // call; the other kinds use their fixed text.
  const std::string erklaerung = d.art == NamensdialogArt::NeuesKapitel ? kapitelplatz_text(a) : w.erklaerung;
  El inhalt = d.art == NamensdialogArt::NeuerTeil ? teilformat(d) : eingabe(d.eingabe);
  std::vector<El> knoepfe;
  knoepfe.push_back(knopf_neutral("Abbrechen", n::RueckfrageSchliessen{}));
  knoepfe.push_back(knopf_primaer(w.knopf, n::NamensdialogBestaetigen{}));
  return dialog_rahmen(w.titel, erklaerung, std::move(inhalt), "↵ bestätigt · Esc bricht ab", 480, 110,
                       std::move(knoepfe));
}

}  // namespace app

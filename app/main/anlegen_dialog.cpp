#include "app/main/anlegen_dialog.hpp"

#include "app/design/design.hpp"
#include "app/design/optik.hpp"
#include "app/main/dialog.hpp"
#include "app/shell/nachrichten/dialoge.hpp"
#include "app/shell/nachrichten/struktur.hpp"
#include "app/ui/fokus.hpp"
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
      return {"Neues Kapitel", "Das Kapitel kommt ans Ende des gewählten Teils. Den Titel kannst du später ändern.",
              "Anlegen"};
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
  return {"", "", ""};
}

El eingabe(const std::string& wert) {
  return textfeld("Titel", wert)
      .id("dialog-eingabe")
      .groesse(15)
      .innenabstand({9, 12})
      .bei_eingabe([](std::string t) { return n::NamensdialogEingabe{std::move(t)}; })
      .bei_absenden(n::NamensdialogBestaetigen{});
}

El formatwahl(std::string beschriftung, bool gewaehlt, bool typst) {
  return fokus_knopf(knopf(text(std::move(beschriftung)).groesse(12).zeilenhoehe(1.3F))
                         .innenabstand({4, 12})
                         .optik(optik_menuetitel(gewaehlt))
                         .bei_druck(n::TypstTeilWaehlen{typst}));
}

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

El anlegen_dialog(const Namensdialog& d) {
  const Wortlaut w = wortlaut(d.art);
  El inhalt = d.art == NamensdialogArt::NeuerTeil ? teilformat(d) : eingabe(d.eingabe);
  std::vector<El> knoepfe;
  knoepfe.push_back(knopf_neutral("Abbrechen", n::RueckfrageSchliessen{}));
  knoepfe.push_back(knopf_primaer(w.knopf, n::NamensdialogBestaetigen{}));
  return dialog_rahmen(w.titel, std::string(w.erklaerung), std::move(inhalt), "↵ bestätigt · Esc bricht ab", 480, 110,
                       std::move(knoepfe));
}

}  // namespace app

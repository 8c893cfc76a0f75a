#include "app/main/kapitel_editor.hpp"

#include <QFont>
#include <cmath>

#include "app/editor/feld.hpp"
#include "app/main/design.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;

QColor qfarbe(const Farbe& f) { return QColor::fromRgbF(f.r, f.g, f.b, f.a); }

QFont editor_schrift(const Darstellung& d) {
  QFont schrift;
  switch (d.schriftart) {
    case 0:
      schrift.setFamily("Sans Serif");
      schrift.setStyleHint(QFont::SansSerif);
      break;
    case 2:
      schrift.setFamily("Monospace");
      schrift.setStyleHint(QFont::Monospace);
      break;
    default: schrift.setFamily("Libertinus Serif"); break;
  }
  schrift.setWeight(QFont::Normal);
  schrift.setStretch(QFont::Unstretched);
  schrift.setStyle(QFont::StyleNormal);
  schrift.setPixelSize(std::max(1, static_cast<int>(std::lround(d.schriftgroesse))));
  return schrift;
}

EditorOptik editor_optik(EditorStatus) {
  const Designfarben& f = aktuelle_farben();
  return {.grund = Qt::transparent,
          .rahmen = Qt::transparent,
          .platzhalter_farbe = qfarbe(f.text_leise),
          .text_farbe = qfarbe(f.text),
          .auswahl_farbe = qfarbe(oberflaeche::mit_alpha(f.primaer, 0.45f))};
}

std::optional<std::any> rechtsklick_nachricht(const Rechtsklick& r) {
  return std::any(Nachricht(n::RechtschreibVorschlaege{r.wort, r.zeile, r.von, r.bis, {r.x, r.y}, r.ist_befund}));
}

}  // namespace

El kapitel_editor(const EditorInhalt& inhalt, std::optional<MarkiererEinstellungen> markierer, Markenhinweis hinweis,
                  bool bearbeitbar) {
  const Darstellung& d = darstellung();
  EditorFeldDaten daten;
  // The content is a shared cell: the widget lays it out in place, under the cell's own borrow check.
  daten.inhalt = const_cast<EditorInhalt*>(&inhalt);
  daten.platzhalter = "Hier beginnt dein Kapitel. Schreib einfach los …";
  daten.schrift = editor_schrift(d);
  daten.zeilenhoehe = d.zeilenabstand;
  daten.innenabstand = QMarginsF(40, 32, 40, 32);
  daten.optik = editor_optik;
  if (bearbeitbar)
    daten.bei_aenderung = [](const texteditor::EditorHandlung& h) { return std::any(Nachricht(n::EditorAktion{h})); };
  if (markierer) {
    daten.zeilen_marken = markierer->marken;
    daten.stil_marken = markierer->stil_marken;
  }
  daten.markierer_einstellungen = std::move(markierer);
  daten.hinweis = std::move(hinweis);
  daten.bei_rechtsklick = rechtsklick_nachricht;
  daten.schreibmaschine = d.schreibmaschine;
  return eigenes<EditorFeld>(std::move(daten)).id("kapitel-editor").breite(fuellen()).hoehe(fuellen());
}

}  // namespace app

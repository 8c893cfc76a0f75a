/*
 * Builds the chapter editor's field and hands it back as a finished element. The fixed look and
 * the values from darstellung() are always set; edit handling, hover text and markings are added
 * only when the caller supplies them. User actions leave the field as messages: edits as
 * EditorAktion, undo and redo as their own messages, right clicks through rechtsklick_nachricht.
 */
#include "app/main/kapitel_editor.hpp"

#include "app/editor/eingabeoptik.hpp"
#include "app/editor/feld_bau.hpp"
#include "app/design/design.hpp"
#include "app/design/schriften.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"

namespace app {

namespace {

namespace n = nachrichten;

// Passes the word, its line, its range and the click position on unchanged, so the receiver can
// place a menu and find the spot again; ist_befund tells a finding from a plain word.
std::optional<Nachricht> rechtsklick_nachricht(const Rechtsklick& r) {
  return n::RechtschreibVorschlaege{r.wort, r.zeile, r.von, r.bis, {r.x, r.y}, r.ist_befund};
}

}  // namespace

oberflaeche::Element<Nachricht> kapitel_editor(const EditorInhalt& inhalt, std::optional<MarkiererEinstellungen> markierer,
                                               Markenhinweis hinweis, bool bearbeitbar) {
  const Darstellung& d = darstellung();
  // The content is a shared cell: the widget lays it out in place, under the cell's own borrow check.
  auto bau = editor_feld<Nachricht>(const_cast<EditorInhalt&>(inhalt))
                 .id("kapitel-editor")
                 .platzhalter("Hier beginnt dein Kapitel. Schreib einfach los …")
                 .schrift(editor_schrift(d.schriftart))
                 .schriftgroesse(d.schriftgroesse)
                 .zeilenhoehe(d.zeilenabstand)
                 .breite(oberflaeche::fuellen())
                 .hoehe(oberflaeche::fuellen())
                 .innenabstand(QMarginsF(40, 32, 40, 32))
                 .optik(eingabeoptik::editor)
                 .bei_rechtsklick(rechtsklick_nachricht)
                 .schreibmaschine(d.schreibmaschine);
  // The setters change the builder in place.
  if (bearbeitbar) {
    // These handlers are the field's only route for edits and undo, so leaving them unset is what
    // makes it read-only.
    std::move(bau)
        .bei_aenderung([](const texteditor::EditorHandlung& h) { return n::EditorAktion{h}; })
        .bei_verlauf(n::Rueckgaengig{}, n::Wiederholen{});
  }
  if (hinweis) std::move(bau).mit_hinweistext(std::move(hinweis));
  if (markierer) {
    // Both mark lists are copied out first, because the chain below moves *markierer away before
    // it sets them.
    auto marken = markierer->marken;
    auto stil_marken = markierer->stil_marken;
    std::move(bau)
        .mit_markierung(std::move(*markierer), markierung_format)
        .zeilen_marken(std::move(marken))
        .stil_marken(std::move(stil_marken));
  }
  return std::move(bau).element();
}

}  // namespace app

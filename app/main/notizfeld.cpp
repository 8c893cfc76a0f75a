#include "app/main/notizfeld.hpp"

#include "app/editor/eingabeoptik.hpp"
#include "app/editor/feld_bau.hpp"
#include "app/shell/korrektur/nachrichten.hpp"

namespace app {

namespace {
namespace n = nachrichten;
}  // namespace

oberflaeche::Element<Nachricht> notizfeld(const Anwendung& a) {
  // The content is a shared cell: the widget lays it out in place, under the cell's own borrow check.
  return editor_feld<Nachricht>(const_cast<EditorInhalt&>(a.navigation.notiz_editor))
                  .platzhalter("Schreibabsicht, offene Punkte …")
                  .schriftgroesse(12)
                  .hoehe(oberflaeche::fest(110))
                  .innenabstand(QMarginsF(5, 5, 5, 5))
                  .optik(eingabeoptik::textfeld)
                  .bei_aenderung([](const texteditor::EditorHandlung& h) { return n::NotizenBearbeiten{h}; })
                  .element();
}

}  // namespace app

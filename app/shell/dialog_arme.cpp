/*
 * Runs the answer to an open confirmation and passes typing into an open name dialog; both live as
 * optionals in the application state.
 */
#include "app/shell/dialog_arme.hpp"

namespace app {

namespace n = nachrichten;

Aufgabe arm(Anwendung& a, n::RueckfrageSchliessen) {
  a.rueckfrage.reset();
  a.namensdialog.reset();
  a.ueber_offen = false;
  a.handbuch_offen = false;
  return {};
}

Aufgabe arm(Anwendung& a, n::RueckfrageKnopfGedrueckt m) {
  // Taken out before its message runs, so that a new question opened by that message is not
  // cleared afterwards.
  std::optional<Rueckfrage> frage = std::move(a.rueckfrage);
  a.rueckfrage.reset();
  if (!frage || m.index >= frage->knoepfe.size()) return {};
  return aktualisieren(a, std::move(frage->knoepfe[m.index].nachricht));
}

Aufgabe arm(Anwendung& a, n::NamensdialogEingabe m) {
  if (a.namensdialog) a.namensdialog->eingabe = std::move(m.text);
  return {};
}

Aufgabe arm(Anwendung& a, n::TypstTeilWaehlen m) {
  if (a.namensdialog) a.namensdialog->typst = m.typst;
  return {};
}

}  // namespace app

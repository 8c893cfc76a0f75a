/*
 * Maps a chapter's state to its German label and to a colour of the current design, taking a fresh
 * look at the design on each colour request.
 */
#include "app/main/kapitelstatus.hpp"

namespace app {

std::string_view status_beschriftung(kern::KapitelStatus status) {
  switch (status) {
    case kern::KapitelStatus::Entwurf: return "Entwurf";
    case kern::KapitelStatus::InArbeit: return "In Arbeit";
    case kern::KapitelStatus::Ueberarbeitet: return "Überarbeitet";
    case kern::KapitelStatus::Fertig: return "Fertig";
  }
  // Reached only by a value outside the four enumerators; it is then labelled like a draft, and
  // status_farbe falls back to the draft colour to match.
  return "Entwurf";
}

Farbe status_farbe(kern::KapitelStatus status) {
  const Designfarben& f = aktuelle_farben();
  switch (status) {
    case kern::KapitelStatus::Entwurf: return f.text_leise;
    case kern::KapitelStatus::InArbeit: return f.warnung;
    case kern::KapitelStatus::Ueberarbeitet: return f.akzent;
    case kern::KapitelStatus::Fertig: return f.erfolg;
  }
  return f.text_leise;
}

}  // namespace app

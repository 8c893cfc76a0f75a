#pragma once
// The undo history of one chapter's editor. A step keeps the editor as it was before the step
// (its lines, cursor and selection); undoing puts the present on the redo side and brings the
// kept state back. Consecutive typing is one step, so is a run of deletions; any other edit (an
// inserted text: a suggestion, a rephrasing, a paste, a replacement, a restored passage) is a step
// of its own, and a cursor move or selection ends the running group.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/editor/inhalt.hpp"
#include "plattform/texteditor/handlung.hpp"

namespace app {

struct Editorstand {
  std::vector<texteditor::Zeile> zeilen;
  texteditor::Position cursor;
  std::optional<texteditor::Position> anker;  // the selection's anchor, as a character selection
};

Editorstand stand_lesen(const texteditor::Puffer& puffer);
// Makes the editor hold the state: only the lines that differ are replaced, by the engine's own
// edit, and cursor and selection are placed as they were. The lines replaced, none when the text
// was already the same.
std::optional<texteditor::Aenderungsbereich> stand_herstellen(texteditor::Editor& editor, const Editorstand& stand);

enum class Schrittart : std::uint8_t { Schreiben, Loeschen, Einzeln };

// What kind of step an edit makes: typed characters and line breaks group, deletions group,
// an inserted text stands alone.
Schrittart schrittart(const texteditor::Aenderung& aenderung);

class Verlauf {
 public:
  // The number of steps kept; the oldest go first.
  static constexpr std::size_t hoechstens = 100;

  // Before an edit of the kind: a new step that keeps `vorher`, unless the edit goes on with the
  // running group. A new step forgets what was undone.
  template <class Vorher>
  void vor_bearbeitung(Schrittart art, Vorher vorher) {
    if (art != Schrittart::Einzeln && gruppe_ == art) return;
    schritt(vorher());
    gruppe_ = art == Schrittart::Einzeln ? std::nullopt : std::optional(art);
  }
  // A cursor move or a selection: the next edit starts a step of its own.
  void unterbrechen() { gruppe_.reset(); }

  // The state to bring back, none when nothing is left; `jetzt` goes to the other side.
  std::optional<Editorstand> rueckgaengig(Editorstand jetzt);
  std::optional<Editorstand> wiederholen(Editorstand jetzt);

  std::size_t rueckgaengig_moeglich() const { return zurueck_.size(); }
  std::size_t wiederholen_moeglich() const { return vor_.size(); }

 private:
  void schritt(Editorstand vorher);

  std::deque<Editorstand> zurueck_;
  std::vector<Editorstand> vor_;
  std::optional<Schrittart> gruppe_;
};

// The histories of the chapters edited in this session, by chapter id.
using Verlaeufe = std::map<std::string, Verlauf, std::less<>>;

}  // namespace app

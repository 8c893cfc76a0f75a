#pragma once
// The undo history of one chapter's editor. A step keeps only the lines it changed, as they were
// before it, with the cursor and selection of then; undoing puts them back in place of the lines
// the step left and turns those into the step to redo. Typing is one step until a line break, a
// pause or another kind of edit, and so is a run of deletions until it takes away a line break;
// any other edit (an inserted text: a suggestion, a rephrasing, a paste, a replacement, a text
// changed outside the editor) is a step of its own, and a cursor move or selection ends the
// running group.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/texteditor/handlung.hpp"

namespace app {

enum class Schrittart : std::uint8_t { Schreiben, Loeschen, Einzeln };

// What kind of step an edit makes: typed characters and line breaks group, deletions group,
// an inserted text stands alone.
Schrittart schrittart(const texteditor::Aenderung& aenderung);

// One step: the lines [ab, ab + anzahl) of the text after it were `zeilen` before it.
struct Verlaufsschritt {
  std::size_t ab = 0;
  std::size_t anzahl = 0;
  std::uint64_t pruefsumme = 0;  // of the lines the step left, to know them again
  std::vector<texteditor::Zeile> zeilen;
  texteditor::Position cursor;
  std::optional<texteditor::Position> anker;  // the selection's anchor, as a character selection
};

class Verlauf {
 public:
  using Zeitpunkt = std::chrono::steady_clock::time_point;

  // The number of steps kept; the oldest go first.
  static constexpr std::size_t hoechstens = 100;
  // A pause this long between two keys ends the running group.
  static constexpr std::chrono::milliseconds pause{1000};

  // Applies the edit to the editor and records it, in the running group or as a new step; a new
  // step forgets what was undone. The lines the edit replaced.
  texteditor::Aenderungsbereich bearbeiten(texteditor::Editor& editor, const texteditor::Aenderung& aenderung,
                                           Zeitpunkt jetzt);
  // The editor's text is about to be replaced by `neu` from outside the editor (a replacement, a
  // restored version): one step of its own, undone like an edit.
  void ersetzen(const texteditor::Puffer& bisher, std::string_view neu);
  // A cursor move or a selection: the next edit starts a step of its own.
  void unterbrechen() { gruppe_.reset(); }

  // Takes the last step back in the editor (or brings the last undone one again); the lines
  // replaced, or the German message when there is nothing to do. A history that no longer fits
  // the text (it changed in a way the history did not see) is dropped rather than applied.
  std::expected<texteditor::Aenderungsbereich, std::string> rueckgaengig(texteditor::Editor& editor);
  std::expected<texteditor::Aenderungsbereich, std::string> wiederholen(texteditor::Editor& editor);

  std::size_t rueckgaengig_moeglich() const { return zurueck_.size(); }
  std::size_t wiederholen_moeglich() const { return vor_.size(); }

 private:
  void neuer_schritt(Verlaufsschritt schritt);
  std::expected<texteditor::Aenderungsbereich, std::string> umkehren(texteditor::Editor& editor,
                                                                     std::deque<Verlaufsschritt>& von,
                                                                     std::deque<Verlaufsschritt>& nach, const char* nichts);

  std::deque<Verlaufsschritt> zurueck_;
  std::deque<Verlaufsschritt> vor_;
  std::optional<Schrittart> gruppe_;
  std::optional<Zeitpunkt> letzte_bearbeitung_;
};

// The histories of the chapters edited in this session, by chapter id.
using Verlaeufe = std::map<std::string, Verlauf, std::less<>>;

}  // namespace app

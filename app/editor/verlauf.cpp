/*
 * Records each edit as a range of lines with their former content, and undoes it by putting those
 * lines back. Before an edit runs, the lines it will touch are saved; afterwards the step learns
 * how many lines now stand there and their checksum. Undo and redo are one operation between two
 * stacks: it takes a step from one, applies it and pushes the opposite step on the other. The
 * checksum ties a step to the text, so a change that bypasses the history is noticed before old
 * lines are put in the wrong place.
 */
#include "app/editor/verlauf.hpp"

#include <algorithm>
#include <functional>
#include <utility>
#include <variant>

namespace app {

namespace {

using texteditor::Position;
using texteditor::Puffer;
using texteditor::Zeile;

bool gleich(const Zeile& a, const Zeile& b) { return a.ende == b.ende && a.text == b.text; }

// FNV-1a over the hashes of the lines' texts and their endings.
std::uint64_t pruefsumme(const std::vector<Zeile>& zeilen, std::size_t ab, std::size_t anzahl) {
  // std::hash promises equal values only within one run of the program, so these sums must not be
  // stored on disk.
  constexpr std::uint64_t faktor = 1099511628211ULL;
  std::uint64_t summe = 14695981039346656037ULL;
  for (std::size_t i = ab; i < ab + anzahl; ++i) {
    summe = (summe ^ std::hash<std::string>{}(zeilen[i].text)) * faktor;
    summe = (summe ^ static_cast<std::uint64_t>(zeilen[i].ende)) * faktor;
  }
  return summe;
}

std::vector<Zeile> zeilen_von(const std::vector<Zeile>& zeilen, std::size_t von, std::size_t bis) {
  return {zeilen.begin() + static_cast<long>(von), zeilen.begin() + static_cast<long>(bis)};
}

// A line break typed, or one taken away by a deletion, ends the group it belongs to: a step
// never spans more than a paragraph.
bool bricht_um(const texteditor::Aenderung& aenderung, std::size_t zeilen_vorher, std::size_t zeilen_nachher) {
  // A typed break counts as Schreiben, so it still joins the running group and only then closes
  // it.
  if (std::holds_alternative<texteditor::aenderung::Umbruch>(aenderung)) return true;
  return schrittart(aenderung) == Schrittart::Loeschen && zeilen_nachher < zeilen_vorher;
}

}  // namespace

// Whatever is neither typing, a break nor inserted text counts as a deletion, so a new kind of
// edit has to be sorted in here.
Schrittart schrittart(const texteditor::Aenderung& aenderung) {
  if (std::holds_alternative<texteditor::aenderung::Tippen>(aenderung) ||
      std::holds_alternative<texteditor::aenderung::Umbruch>(aenderung))
    return Schrittart::Schreiben;
  if (std::holds_alternative<texteditor::aenderung::Text>(aenderung)) return Schrittart::Einzeln;
  return Schrittart::Loeschen;
}

namespace {

// The lines a step left are still where it left them.
bool passt(const Verlaufsschritt& s, const Puffer& p) {
  // The size is checked first, since the checksum would otherwise read past the last line.
  return s.ab + s.anzahl <= p.zeilen().size() && pruefsumme(p.zeilen(), s.ab, s.anzahl) == s.pruefsumme;
}

// The cursor and selection of now, as a step keeps them: a word or line selection comes back as
// the characters it covered.
void cursor_merken(Verlaufsschritt& s, const Puffer& p) {
  if (const auto bereich = p.auswahl_bereich()) {
    // The direction is kept: for a selection dragged from column 5 back to column 1 the cursor is
    // stored at 1 and the anchor at 5.
    const bool rueckwaerts = p.cursor() < p.auswahl()->anker;
    s.cursor = rueckwaerts ? bereich->first : bereich->second;
    s.anker = rueckwaerts ? bereich->second : bereich->first;
  } else {
    s.cursor = p.cursor();
    s.anker.reset();
  }
}

// Makes the step cover the lines [von, bis) of the text of now; lines it did not cover are the
// same before and after it.
void erweitern(Verlaufsschritt& s, const std::vector<Zeile>& zeilen, std::size_t von, std::size_t bis) {
  if (von < s.ab) {
    s.zeilen.insert(s.zeilen.begin(), zeilen.begin() + static_cast<long>(von), zeilen.begin() + static_cast<long>(s.ab));
    s.anzahl += s.ab - von;
    s.ab = von;
  }
  const std::size_t ende = s.ab + s.anzahl;
  if (bis > ende) {
    s.zeilen.insert(s.zeilen.end(), zeilen.begin() + static_cast<long>(ende), zeilen.begin() + static_cast<long>(bis));
    s.anzahl = bis - s.ab;
  }
}

}  // namespace

texteditor::Aenderungsbereich Verlauf::bearbeiten(texteditor::Editor& editor, const texteditor::Aenderung& aenderung,
                                                  Zeitpunkt jetzt) {
  Puffer& p = editor.puffer;
  const Schrittart art = schrittart(aenderung);
  // Comes before the test for continuing, so that a key after a long pause finds no group to join.
  if (letzte_bearbeitung_ && jetzt - *letzte_bearbeitung_ >= pause) gruppe_.reset();
  letzte_bearbeitung_ = jetzt;
  // The range and the line count describe the text before the edit, so both are taken before
  // aendern.
  const auto [von, bis] = p.betroffene_zeilen(aenderung);
  const std::size_t zeilen_vorher = p.zeilen().size();
  // An empty gruppe_ equals no kind, so after an interruption a new step starts. The checksum test
  // keeps a group from growing over text that was changed elsewhere.
  const bool weiter = art != Schrittart::Einzeln && gruppe_ == art && !zurueck_.empty() && passt(zurueck_.back(), p);
  Verlaufsschritt neu;
  Verlaufsschritt& s = weiter ? zurueck_.back() : neu;
  if (weiter) {
    erweitern(s, p.zeilen(), von, bis);
  } else {
    s.ab = von;
    s.anzahl = bis - von;
    s.zeilen = zeilen_von(p.zeilen(), von, bis);
    // Only a new step stores the cursor; a continued one keeps that of its first edit, so undo
    // returns to where the group began.
    cursor_merken(s, p);
  }
  const texteditor::Aenderungsbereich bereich = p.aendern(aenderung);
  // The step grows or shrinks with the text: if it covers 2 lines and a deletion takes the text
  // from 10 lines to 9, it covers 2 + 9 - 10 = 1.
  s.anzahl = s.anzahl + p.zeilen().size() - zeilen_vorher;
  s.pruefsumme = pruefsumme(p.zeilen(), s.ab, s.anzahl);
  const bool offen = art != Schrittart::Einzeln && !bricht_um(aenderung, zeilen_vorher, p.zeilen().size());
  if (!weiter) {
    // An edit that changed nothing (a deletion at the text's start) is no step.
    const bool gleich_geblieben = s.anzahl == s.zeilen.size() &&
                                  std::equal(s.zeilen.begin(), s.zeilen.end(), p.zeilen().begin() + static_cast<long>(s.ab), gleich);
    // Returning before neuer_schritt keeps the steps that can be redone.
    if (gleich_geblieben) {
      gruppe_.reset();
      return bereich;
    }
    // A continued step needs no such call: a group runs only after a new step has emptied vor_,
    // and undo and redo end it.
    neuer_schritt(std::move(neu));
  }
  gruppe_ = offen ? std::optional(art) : std::nullopt;
  return bereich;
}

// Call this before the text is replaced: the step already carries the checksum of the new text, so
// undo refuses it until that text is in the editor. Equal lines at the front and back are left
// out. From A B C D to A X D, vorn is 1 and hinten is 1, so the step has ab 1, anzahl 1 and keeps
// B and C.
void Verlauf::ersetzen(const Puffer& bisher, std::string_view neu) {
  const Puffer ziel(neu);
  const std::vector<Zeile>& jetzt = bisher.zeilen();
  const std::vector<Zeile>& danach = ziel.zeilen();
  // Both buffers must have at least one line, or kuerzer - 1 below would wrap around.
  const std::size_t kuerzer = std::min(jetzt.size(), danach.size());
  std::size_t vorn = 0;
  while (vorn < kuerzer && gleich(jetzt[vorn], danach[vorn])) ++vorn;
  if (vorn == jetzt.size() && vorn == danach.size()) return;
  // At least one line on each side, so that the step never stands for no lines.
  vorn = std::min(vorn, kuerzer - 1);
  std::size_t hinten = 0;
  // The bound leaves one line on each side and keeps the back from counting lines already matched
  // at the front.
  while (hinten + 1 < kuerzer - vorn && gleich(jetzt[jetzt.size() - 1 - hinten], danach[danach.size() - 1 - hinten]))
    ++hinten;
  Verlaufsschritt s;
  s.ab = vorn;
  s.anzahl = danach.size() - hinten - vorn;
  s.pruefsumme = pruefsumme(danach, s.ab, s.anzahl);
  s.zeilen = zeilen_von(jetzt, vorn, jetzt.size() - hinten);
  cursor_merken(s, bisher);
  neuer_schritt(std::move(s));
  gruppe_.reset();
}

// The undone steps were made against a text that the new step replaces, so they go. The oldest
// step falls out when the 101st arrives.
void Verlauf::neuer_schritt(Verlaufsschritt schritt) {
  zurueck_.push_back(std::move(schritt));
  if (zurueck_.size() > hoechstens) zurueck_.pop_front();
  vor_.clear();
}

std::expected<texteditor::Aenderungsbereich, std::string> Verlauf::umkehren(texteditor::Editor& editor,
                                                                            std::deque<Verlaufsschritt>& von,
                                                                            std::deque<Verlaufsschritt>& nach,
                                                                            const char* nichts) {
  // Ends the group even when there is nothing to undo.
  gruppe_.reset();
  if (von.empty()) return std::unexpected(nichts);
  Puffer& p = editor.puffer;
  Verlaufsschritt& s = von.back();
  if (!passt(s, p)) {
    // The older steps build on the same text, so both stacks go; s refers into one of them and
    // must not be used after this.
    zurueck_.clear();
    vor_.clear();
    return std::unexpected("Der Verlauf passt nicht mehr zum Text und wurde verworfen");
  }
  // The opposite step covers the lines as they stand after the swap: if s has ab 3, anzahl 1 and
  // two saved lines, it gets ab 3 and anzahl 2. Its cursor is taken before the swap, as that of
  // the state being left.
  Verlaufsschritt gegen;
  gegen.ab = s.ab;
  gegen.anzahl = s.zeilen.size();
  cursor_merken(gegen, p);
  const texteditor::Aenderungsbereich bereich = p.zeilen_tauschen(s.ab, s.anzahl, s.zeilen);
  gegen.zeilen = std::move(s.zeilen);
  gegen.pruefsumme = pruefsumme(p.zeilen(), gegen.ab, gegen.anzahl);
  // Setting the anchor first and dragging to the cursor restores the selection with its direction.
  if (s.anker) {
    p.setzen(*s.anker);
    p.ziehen(s.cursor);
  } else {
    p.setzen(s.cursor);
  }
  // s refers to this element, so it is removed only after its last use.
  von.pop_back();
  nach.push_back(std::move(gegen));
  return bereich;
}

std::expected<texteditor::Aenderungsbereich, std::string> Verlauf::rueckgaengig(texteditor::Editor& editor) {
  return umkehren(editor, zurueck_, vor_, "Nichts mehr rückgängig zu machen");
}

// Goes past neuer_schritt, which would clear the steps still waiting to be redone.
std::expected<texteditor::Aenderungsbereich, std::string> Verlauf::wiederholen(texteditor::Editor& editor) {
  return umkehren(editor, vor_, zurueck_, "Nichts zu wiederholen");
}

}  // namespace app

#pragma once
// The figures of a chapter: its words as the statistics count them, its characters and those
// that are not white space. The open chapter keeps them per line of the editor, so that an edit
// counts only the lines it replaced.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kern/lib/buch.hpp"
#include "plattform/texteditor/puffer.hpp"

namespace app {

struct Zaehlstand {
  std::size_t woerter = 0;                // kern::kapitel_woerter: the prose of a Typst chapter
  std::size_t zeichen = 0;                // kern::zeichen_zaehlen
  std::size_t zeichen_ohne_leerraum = 0;  // kern::kapitel_zeichen
  bool operator==(const Zaehlstand&) const = default;
};

Zaehlstand kapitel_zaehlen(const kern::Kapitel& kapitel);

// Figures by chapter id.
using Kapitelzahlen = std::map<std::string, Zaehlstand, std::less<>>;

// The figures of an editor's text, in Typst (words of the prose) or not.
class Kapitelzaehlung {
 public:
  Kapitelzaehlung() = default;
  Kapitelzaehlung(const texteditor::Puffer& puffer, bool typst);

  // After an edit that replaced the lines of `bereich`. The prose of a Typst text is read anew
  // from the whole text: a change on one line can turn later lines into code or back.
  void nachzaehlen(const texteditor::Puffer& puffer, const texteditor::Aenderungsbereich& bereich);

  const Zaehlstand& stand() const { return stand_; }

 private:
  // Line breaks are white space and characters of their own, so the figures of a text are the
  // sums of those of its lines, each with its ending.
  std::vector<Zaehlstand> zeilen_;
  Zaehlstand roh_;    // their sums: the words of the raw text
  Zaehlstand stand_;  // as the chapter counts
  bool typst_ = false;
};

}  // namespace app

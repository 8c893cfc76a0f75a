/*
 * Gathers neighbouring running-text lines into one paragraph, joined by spaces, until another kind
 * of line closes it.
 */
#include "kern/stil/absaetze.hpp"

#include "kern/markdown/code.hpp"
#include "kern/stil/fliesstext.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace {

void absatz_abschliessen(std::string& absatz, std::vector<std::string>& absaetze) {
  const std::string bereinigt = prosa_bereinigen(trimmen(absatz));
  // Tested again after cleaning, since a paragraph may consist of nothing but markup.
  if (!trimmen(bereinigt).empty()) absaetze.push_back(bereinigt);
  absatz.clear();
}

}  // namespace

std::vector<std::string> fliesstext_absaetze(std::string_view kapiteltext) {
  std::vector<std::string> absaetze;
  std::string absatz;
  for (const Textzeile& zeile : zeilen_codestatus(kapiteltext)) {
    std::string_view t = trimmen(zeile.text);
    if (zeile.im_code || t.empty() || !ist_fliesstext(t)) {
      absatz_abschliessen(absatz, absaetze);
      continue;
    }
    while (!t.empty() && t.front() == '>') t.remove_prefix(1);
    t = trimmen(t);
    // A line left with nothing after its quote markers adds no text and keeps the paragraph open.
    if (t.empty()) continue;
    if (!absatz.empty()) absatz += ' ';
    absatz += t;
  }
  // Closes a paragraph that runs to the end of the chapter.
  absatz_abschliessen(absatz, absaetze);
  return absaetze;
}

}  // namespace kern

#pragma once
// One source file of a book build, read once and converted for every output: its text for the
// joined Markdown, its blocks with their table-of-contents entries for the print source and the
// figures, its XHTML body for the e-book.
#include <string>
#include <vector>

#include "satz/buchbau/md/satzblock.hpp"

namespace satz {

struct Quelldatei {
  std::string datei;  // the name as the profile lists it
  std::string text;
  std::vector<Satzblock> bloecke;
  std::vector<Inhaltseintrag> inhalt;  // headings of levels 1 and 2
  bool aus_typst = false;
  std::string html;
  bool titelei = false;  // "titelei.md" or "titelei.typ", exactly
};

}  // namespace satz

#pragma once
// The chapter sources of one build: the files that the series profile lists for a volume, each
// read once and converted into what every output needs.
#include <filesystem>
#include <string>
#include <vector>

#include "satz/buchbau/md/satzblock.hpp"
#include "satz/buchbau/profil.hpp"

namespace satz {

struct Quelldatei {
  std::string datei;  // as listed in quellen
  std::string text;
  std::vector<Satzblock> bloecke;
  std::vector<Inhaltseintrag> inhalt;  // headings of levels 1 and 2
  bool aus_typst = false;
  std::string html;  // the XHTML body of the e-book section
  bool titelei = false;
};

}  // namespace satz

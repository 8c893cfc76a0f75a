#pragma once
// A volume of one part with one chapter of 50,000 words of Markdown, for the benchmarks of typing.
#include <string>

#include "kern/lib/buch.hpp"

namespace bank {

inline std::string langer_kapiteltext() {
  const std::string satz = "Der Compiler prüft jede **Zeile** des Programms und meldet `Fehler` früh, siehe @kap:typen. ";
  std::string text = "## [gross] Ein Kapitel\n\n";
  for (std::size_t woerter = 0; woerter < 50000; woerter += 6 * 14) {
    for (int i = 0; i < 6; ++i) text += satz;
    text += "\n\n";
  }
  return text;
}

inline kern::Buch buch_mit_langem_kapitel() {
  kern::Buch b;
  kern::Teil teil{"teil-1", "Teil", "", "teil-1.md", {}};
  teil.kapitel.push_back(kern::kapitel_neu("gross", "Ein Kapitel", "teil-1.md", langer_kapiteltext()));
  b.teile.push_back(std::move(teil));
  return b;
}

}  // namespace bank

#pragma once
// What the chapter side panel keeps between redraws, in cells of Anwendung that only the views
// fill: the style analysis of the chapter text last asked for, and the outline, code lines and
// unknown words of that text. The panel is rebuilt at every keystroke; these keep it from analysing
// or checking a long chapter again while its text stays the same.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/rechtschreibung/pruefer.hpp"
#include "kern/stil/analyse.hpp"

namespace app {

// One result with the chapter id and text it was made from; pages hold the shared result while
// the cell moves on to another text. The text is kept whole: comparing it costs a fraction of
// hashing it.
struct Stilanalysespeicher {
  std::string kapitel;
  std::string text;
  std::shared_ptr<const kern::StilAnalyse> ergebnis;
};

struct Gliederungseintrag {
  std::string titel;
  std::size_t ebene = 0;
  std::size_t zeile = 0;  // 0-based
  bool operator==(const Gliederungseintrag&) const = default;
};

struct UnbekanntesWort {
  std::string wort;
  std::size_t anzahl = 0;
  std::optional<std::string> vorschlag;
  bool operator==(const UnbekanntesWort&) const = default;
};

// The outline and the code lines are kept by the text and its kind, the unknown words besides by
// the checker and the book's words.
struct Kapiteltextspeicher {
  std::optional<std::string> text;
  bool typst = false;
  std::vector<Gliederungseintrag> gliederung;
  std::size_t codezeilen = 0;  // in fenced code, backtick fence lines left out
  std::shared_ptr<Rechtschreibpruefer> pruefer;
  std::vector<std::string> woerter;
  std::optional<std::vector<UnbekanntesWort>> unbekannt;
};

}  // namespace app

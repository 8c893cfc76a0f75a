#pragma once
// What the chapter side panel and the writing page keep between redraws, in cells of Anwendung
// that only the views fill: the style analysis of the chapter text last asked for; the outline,
// code lines and unknown words of that text; the built Text page with what it shows; the chapter
// list's previews and the Details tab's figures. The page is rebuilt at every keystroke; these
// keep it from analysing, checking or reading a long chapter again while its text stays the same.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/textmarke.hpp"
#include "app/rechtschreibung/pruefer.hpp"
#include "kern/stil/analyse.hpp"

namespace app {

// One result with the chapter id and text it was made from; pages hold the shared result while
// the cell moves on to another text. The text is kept whole: comparing it costs a fraction of
// hashing it.
struct Stilanalysespeicher {
  std::string kapitel;
  std::string text;
  Textmarke marke;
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
// the checker and the book's words. The version counts up with every text the cell takes.
struct Kapiteltextspeicher {
  std::optional<std::string> text;
  Textmarke marke;
  std::uint64_t fassung = 0;
  bool typst = false;
  std::vector<Gliederungseintrag> gliederung;
  std::size_t codezeilen = 0;  // in fenced code, backtick fence lines left out
  std::shared_ptr<Rechtschreibpruefer> pruefer;
  std::vector<std::string> woerter;
  std::optional<std::vector<UnbekanntesWort>> unbekannt;
  // The suggestions of the words listed last, for `pruefer` and `woerter`: finding one is slow, and
  // a keystroke seldom changes which words are listed, so they outlive a change of the text.
  std::map<std::string, std::optional<std::string>, std::less<>> vorschlaege;
};

// What the writing page shows of a chapter beyond its counts: the Details tab's figures and the
// chapter list's preview, each made when first asked for.
struct Kapiteldetails {
  std::size_t absaetze = 0, rust = 0, dart = 0;
  std::vector<std::string> verweise;
};

struct Kapitelansicht {
  std::string text;
  bool typst = false;
  Textmarke marke;
  std::optional<std::string> vorschau;
  std::optional<Kapiteldetails> details;
};

using Kapitelansichtsspeicher = std::map<std::string, Kapitelansicht, std::less<>>;

}  // namespace app

#pragma once
// The open right-click menu: of a chapter, of a part, or of a marked word with its suggestions.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct KapitelMenue {
  std::string kapitel;
};

struct TeilMenue {
  std::string teil;
};

struct WortMenue {
  std::uint8_t art = 0;      // 0 spelling mark, 1 LanguageTool finding
  std::size_t hinweis = 0;   // index into the findings, for art 1
  std::string wort;
  std::vector<std::string> vorschlaege = {};
  std::string meldung = {};  // the finding's message; empty for a spelling mark
  std::size_t zeile = 0, von_spalte = 0, bis_spalte = 0;
  bool ist_rechtschreibung = false;
  bool tippfehler = false;   // the finding is of the category "TYPOS"
};

struct Kontextmenue {
  std::variant<KapitelMenue, TeilMenue, WortMenue> art;
  std::array<float, 2> position{0, 0};
};

}  // namespace app

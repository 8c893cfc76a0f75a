// How each kind of mark looks in the chapter editor.
#include "app/design/design.hpp"
#include "app/design/schriften.hpp"
#include "app/markierung/markierer.hpp"

namespace app {

namespace {

const std::vector<std::string>& editor_familie() { return editor_familien(darstellung().schriftart); }

// Takes the dark design's colour first and the light one's second, in 0 to 255 per channel. With
// hell set, TypstCode gets 111, 66, 193, otherwise 197, 146, 234.
oberflaeche::Farbe fest(bool hell, float r, float g, float b, float hr, float hg, float hb) {
  return hell ? oberflaeche::Farbe{hr / 255.0f, hg / 255.0f, hb / 255.0f, 1} : oberflaeche::Farbe{r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

}  // namespace

// Font and colour are set independently: strong text names a font but no colour, a reference a
// colour but no font, and a heading both.
Textformat markierung_format(MarkenArt art) {
  const auto& farben = aktuelle_farben();
  const bool hell = darstellung().hell;
  switch (art) {
    case MarkenArt::Kommentartext: return {std::nullopt, farben.text_leise};
    case MarkenArt::Ueberschrift: return {Schriftwahl{editor_familie(), true, false}, farben.akzent};
    case MarkenArt::Fett: return {Schriftwahl{editor_familie(), true, false}, std::nullopt};
    case MarkenArt::Kursiv: return {Schriftwahl{editor_familie(), false, true}, std::nullopt};
    case MarkenArt::Verweis: return {std::nullopt, farben.akzent};
    case MarkenArt::TypstCode: return {std::nullopt, fest(hell, 197, 146, 234, 111, 66, 193)};
    case MarkenArt::Code: return {std::nullopt, fest(hell, 222, 184, 135, 135, 84, 20)};
    case MarkenArt::Zeichen: {
      auto farbe = farben.text_leise;
      // Half opacity lets syntax characters recede behind the text they frame.
      farbe.a = 0.5f;
      return {std::nullopt, farbe};
    }
    case MarkenArt::UnbekanntesWort: return {std::nullopt, farben.gefahr};
    case MarkenArt::Befund: return {std::nullopt, farben.warnung};
  }
  // Reached only by a value outside the enum; without a default case, a compiler can warn about a
  // kind added later.
  return {};
}

}  // namespace app

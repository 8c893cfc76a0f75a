#pragma once
// The typeset preview pane: the status of the latest render over the page images of the last
// successful one, and the button of the text preview pane that switches back to it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/nachricht.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// What the pane shows of the renders: the pages and figures of the last success, the error of
// the last failure, and the generation that keeps to one render at a time.
struct SatzvorschauStand {
  std::vector<oberflaeche::Raster> seiten = {};  // at most 24, in page order
  std::string weg;                               // empty before the first result
  std::vector<std::string> warnungen = {};
  std::optional<std::string> fehler = std::nullopt;
  std::size_t seitenzahl = 0;
  std::size_t generation = 0;
  bool laeuft = false;
};

// `pandoc` is the version text of the Pandoc found (none when there is none): a notice says when it
// is missing or too old for the pages to come out as in the build.
oberflaeche::Element<Nachricht> satzvorschau_ansicht(const SatzvorschauStand& stand, const std::optional<std::string>& pandoc);

// The header of the text preview pane: the focusable button back to the typeset pages.
oberflaeche::Element<Nachricht> textvorschau_kopf();

}  // namespace app

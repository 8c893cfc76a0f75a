#pragma once
// The preview column beside the chapter editor: the typeset pages of the last preview, or the
// quick text view of what the editor holds, its cursor's block marked.
#include <memory>

#include "app/shell/anwendung.hpp"
#include "app/ui/vorschau/bloecke.hpp"
#include "app/ui/vorschau/blockvorrat.hpp"
#include "app/ui/vorschau/diagrammvorrat.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// What the text view keeps between builds of the view: the Markdown chapter's blocks as last
// cut, its drawn blocks and its diagrams, each source rendered once off the window thread.
struct Textvorschauvorrat {
  Zerlegung zerlegung;
  Blockvorrat bloecke;
  Diagrammvorrat diagramme{{}};
};

oberflaeche::Element<Nachricht> vorschau_spalte(const Anwendung& a);

// A diagram of the text view is still being rendered: the window is to be drawn again soon.
bool diagramme_ausstehend(const Anwendung& a);

}  // namespace app

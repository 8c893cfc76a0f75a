#pragma once
// The side panel's Stil page: the five style helpers with their switches and ratings, and the
// style analysis of the chapter.
#include <string>
#include <string_view>

#include "app/design/design.hpp"
#include "app/shell/anwendung.hpp"
#include "kern/stil/analyse.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// s: the chapter's style analysis (stilanalyse_holen).
oberflaeche::Element<Nachricht> stil_seite(const Anwendung& a, const kern::StilAnalyse& s);

// The rating colour from red (0) through amber (0.5) to green (1).
Farbe bewertungsfarbe(float r);

// What a filler phrase's button searches for: "nicht nur … sondern auch" gives "nicht nur".
std::string suchbegriff(std::string_view phrase);

}  // namespace app

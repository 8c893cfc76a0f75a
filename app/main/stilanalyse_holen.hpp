#pragma once
// The style analysis of the open chapter for the side panel's Tempo and Stil pages, made once
// per chapter text and kept in Anwendung's one-entry cell.
#include <memory>

#include "app/shell/anwendung.hpp"
#include "kern/lib/buch.hpp"
#include "kern/stil/analyse.hpp"

namespace app {

// A Typst chapter is analysed by its prose alone, with the offsets of the text kept.
std::shared_ptr<const kern::StilAnalyse> stilanalyse_holen(const Anwendung& a, const kern::Kapitel& k);

}  // namespace app

#pragma once
// The side panel's Tempo page: how far the chapter is from its word goal and how fast it
// grows, how long it takes to read, and how long its sentences are.
#include <cstdint>
#include <string>

#include "app/shell/anwendung.hpp"
#include "kern/lib/buch.hpp"
#include "kern/stil/analyse.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// s: the chapter's style analysis (stilanalyse_holen).
oberflaeche::Element<Nachricht> tempo_seite(const Anwendung& a, const kern::Kapitel& k, const kern::StilAnalyse& s);

}  // namespace app

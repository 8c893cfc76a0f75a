#pragma once
// The per-project data of the open volume beside its text: build commands, cover data and portal
// rules, its place in a series, its typesetting style. The check and build results of the
// previous volume are dropped.
#include "app/shell/anwendung.hpp"

namespace app {

void projekt_laden(Anwendung& a);

// Writes the book's language-check exceptions into the volume folder; nothing for the demo book.
// A failure is ignored: the exceptions stay in use for this run.
void ausnahmen_sichern(const Anwendung& a);

}  // namespace app

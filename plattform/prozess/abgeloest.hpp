#pragma once
// Starting a program that runs on by itself (the desktop's opener): nobody waits for its end,
// so it must not become our child, or it would stay a zombie until the workbench ends.
#include <expected>
#include <system_error>

#include "plattform/prozess/start.hpp"

namespace prozess {

// The program (a path: `suchen` does not apply) runs as a grandchild whose parent has already
// ended, so the system reaps it; its standard streams are the null device whatever `start` says.
// The error is that of the first fork; a program that cannot run is not reported (nobody is
// there to hear of it).
std::expected<void, std::error_code> abgeloest_starten(const Start& start);

}  // namespace prozess

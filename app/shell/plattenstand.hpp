#pragma once
// What each part file of the open volume held when the workbench last read or wrote it, so
// that a save notices a change made outside (a second editor, a git pull) before it writes.
#include <string>
#include <vector>

#include "app/shell/anwendung.hpp"

namespace app {

// Takes every part file of the open volume as it is on disk now: after the volume is loaded.
void plattenstaende_merken(Anwendung& a);

// Takes the files of the given parts as they are on disk now: after they were written.
void plattenstaende_merken(Anwendung& a, const std::vector<std::string>& teil_ids);

// The ids among the given parts whose file no longer holds what the workbench last read or
// wrote. A part the workbench never read (a new one) or whose file is gone counts as unchanged.
std::vector<std::string> aussen_geaendert(const Anwendung& a, const std::vector<std::string>& teil_ids);

}  // namespace app

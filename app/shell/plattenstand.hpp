#pragma once
// What each part file of the open volume held when the workbench last read or wrote it, so
// that a save notices a change made outside (a second editor, a git pull) before it writes.
#include <cstdint>
#include <string>
#include <vector>

#include "app/shell/anwendung.hpp"

namespace app {

// Takes every part file of the open volume as it is on disk now: after the volume is loaded.
void plattenstaende_merken(Anwendung& a);

// After a save: takes the files of the given parts that now hold their part's text (written, or
// holding it already); a file that a failed save left as it was keeps what was known of it, so
// a change made outside is still noticed by the next save.
void plattenstaende_merken(Anwendung& a, const std::vector<std::string>& teil_ids);

// One fingerprint of every part file as last read or written, the same on every run.
std::uint64_t texte_stand(const Anwendung& a);

// The ids among the given parts whose file no longer holds what the workbench last read or
// wrote. A part the workbench never read (a new one) or whose file is gone counts as unchanged.
std::vector<std::string> aussen_geaendert(const Anwendung& a, const std::vector<std::string>& teil_ids);

}  // namespace app

#pragma once
// The build's warnings: each print variant and the e-book meet the same faults of a chapter, and
// the author reads of each fault once.
#include <string>
#include <vector>

namespace satz {

// Appends the warning unless the list holds it already.
void hinweis_einmal(std::vector<std::string>& hinweise, std::string hinweis);

}  // namespace satz

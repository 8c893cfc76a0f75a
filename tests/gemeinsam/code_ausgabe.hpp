#pragma once
// Listing verdicts as text, so that a failing comparison shows the message.
#include <string>

#include "kern/codepruefung/codeblock.hpp"

namespace testhilfe {
inline std::string als_text(const kern::CodeErgebnis& e) { return std::to_string(static_cast<int>(e.status)) + ": " + e.text; }
}  // namespace testhilfe

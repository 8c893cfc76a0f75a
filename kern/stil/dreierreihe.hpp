#pragma once
// Sentences that end in a list of three ("Mehl, Eier und Zucker").
#include <string_view>

namespace kern {

bool dreierreihe(std::string_view satz);

}  // namespace kern

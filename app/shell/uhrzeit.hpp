#pragma once
#include <string>

namespace app {

// The local wall-clock time as "%H:%M:%S", for status texts.
std::string uhrzeit_jetzt();

}  // namespace app

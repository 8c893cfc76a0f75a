#pragma once
// German texts for operating-system errors, so that every message the author reads is German.
#include <string>
#include <system_error>

namespace kern {

std::string systemfehler_text(int fehlernummer);
std::string systemfehler_text(const std::error_code& fehler);

}  // namespace kern

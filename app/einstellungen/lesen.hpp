#pragma once
// Reading "einstellungen.json": strict, all or nothing. A single bad value, a null, a key that
// stands twice or text after the object discards the whole file; missing keys take defaults.
#include <expected>
#include <string>
#include <string_view>

#include "app/einstellungen/einstellungen.hpp"

namespace app {

// The error text is for logs and tests; the caller falls back to the defaults.
std::expected<Einstellungen, std::string> einstellungen_lesen(std::string_view text);

}  // namespace app

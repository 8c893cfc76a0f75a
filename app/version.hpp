#pragma once

namespace app {
inline constexpr const char* programmname = "Zandorel";
}

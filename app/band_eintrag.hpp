#pragma once
// One volume the user can switch to: its name and its folder (none for the demo book).
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct BandEintrag {
  std::string name;
  std::optional<std::filesystem::path> ordner;
  bool operator==(const BandEintrag&) const = default;
};

}  // namespace app

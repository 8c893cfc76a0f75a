#pragma once
// The command line of the program: "zandorel [ORDNER]", the folder of a book project to open
// instead of the last one. The toolkit's own options (-platform …) are taken out before.
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The arguments after the program's name; the folder made absolute against the working folder.
// An option or a second argument is refused with the usage line.
std::expected<std::optional<std::filesystem::path>, std::string> startordner_lesen(const std::vector<std::string>& argumente);

}  // namespace app

#include "app/aufruf.hpp"

namespace app {

std::expected<std::optional<std::filesystem::path>, std::string> startordner_lesen(const std::vector<std::string>& argumente) {
  if (argumente.empty()) return std::nullopt;
  if (argumente.size() > 1 || argumente.front().empty() || argumente.front().starts_with('-'))
    return std::unexpected("Aufruf: zandorel [Ordner mit Buchprojekt]");
  std::error_code fehler;
  std::filesystem::path ordner = std::filesystem::absolute(argumente.front(), fehler);
  if (fehler) ordner = argumente.front();
  // "buch/" and "." name the folder itself, as its name shows in the window.
  ordner = ordner.lexically_normal();
  if (!ordner.has_filename() && ordner.has_relative_path()) ordner = ordner.parent_path();
  return ordner;
}

}  // namespace app

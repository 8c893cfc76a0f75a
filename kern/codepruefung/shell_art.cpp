/*
 * Maps the language word of a fence to a shell by lowering its ASCII letters and searching a fixed
 * table; a word outside the table, the empty one included, gives none, so "PS1" finds PowerShell.
 */
#include "kern/codepruefung/shell_art.hpp"

#include <array>
#include <string>
#include <utility>

namespace kern {

std::optional<ShellArt> shell_art(std::string_view sprache) {
  static constexpr std::array<std::pair<std::string_view, ShellArt>, 8> namen{{
      {"bash", ShellArt::Bash},
      {"shell", ShellArt::Bash},
      {"sh", ShellArt::Sh},
      {"zsh", ShellArt::Zsh},
      {"fish", ShellArt::Fish},
      {"pwsh", ShellArt::PowerShell},
      {"ps1", ShellArt::PowerShell},
      {"powershell", ShellArt::PowerShell},
  }};
  std::string klein(sprache);
  for (char& c : klein)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const auto& [name, art] : namen)
    if (klein == name) return art;
  return std::nullopt;
}

}  // namespace kern

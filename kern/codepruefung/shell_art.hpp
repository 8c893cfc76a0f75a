#pragma once
// The shell a listing is written for, from the language word of its fence.
#include <optional>
#include <string_view>

namespace kern {

enum class ShellArt { Bash, Sh, Zsh, Fish, PowerShell };

// "bash"/"shell", "sh", "zsh", "fish", "pwsh"/"ps1"/"powershell", in any letter case.
std::optional<ShellArt> shell_art(std::string_view sprache);

}  // namespace kern

#include "kern/codepruefung/shell_art.hpp"

#include <gtest/gtest.h>

using namespace kern;

TEST(ShellArt, SprachwortOhneRuecksichtAufGrossschreibung) {
  const std::pair<const char*, std::optional<ShellArt>> faelle[] = {
      {"bash", ShellArt::Bash},      {"Shell", ShellArt::Bash},       {"SH", ShellArt::Sh},
      {"zsh", ShellArt::Zsh},        {"Fish", ShellArt::Fish},        {"pwsh", ShellArt::PowerShell},
      {"PS1", ShellArt::PowerShell}, {"PowerShell", ShellArt::PowerShell}, {"", std::nullopt},
      {"rust", std::nullopt},        {"bash ", std::nullopt},         {"shellscript", std::nullopt},
  };
  for (const auto& [wort, art] : faelle) EXPECT_EQ(shell_art(wort), art) << wort;
}

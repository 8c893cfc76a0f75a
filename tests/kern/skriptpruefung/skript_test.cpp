/*
 * Shell examples are followed from the removal of their prompts, through the verdict of the
 * matching shell, to the shortened message for the reader. The verdict tells an unfinished
 * construct from an ordinary error, and an example that cannot be judged comes back as not
 * checked, with a reason. Tests for zsh, fish and ShellCheck take effect only where the program is
 * found, whereas bash and sh have to be there. Each fixture test works in a temporary folder of
 * its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "gemeinsam/code_ausgabe.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/skriptpruefung/skript.hpp"

using namespace kern;
using namespace std::chrono_literals;

namespace {

// Without an info string the language stands in for it; marks such as "compile_fail" and "ignore"
// are passed through info. The language is copied, not moved, because the same initializer list
// reads it again.
Codeblock skript(std::string sprache, std::string code, std::string info = "") {
  return {"kap-01", "K", sprache, info.empty() ? sprache : info, std::move(code), 7};
}

class SkriptPruefung : public ::testing::Test {
 protected:
  CodeErgebnis pruefen(const Codeblock& b) { return skript_pruefen(b, ordner.pfad(), 20s); }
  testhilfe::TempOrdner ordner;
};

}  // namespace

TEST(SkriptText, Eingabeaufforderungen) {
  // An indented prompt goes together with its indent, the blank line stays so that line positions
  // hold, and the last line break is dropped.
  EXPECT_EQ(skript_text("$ ls\n\n  $ cd /\n", ShellArt::Bash), "ls\n\ncd /");
  // Once one line has a prompt, a line without one may be output, so there is no script to check.
  EXPECT_FALSE(skript_text("$ ls\ndatei.txt\n", ShellArt::Bash));
  EXPECT_EQ(skript_text("PS C:\\> Get-Item x\nPS> dir\n", ShellArt::PowerShell), "Get-Item x\ndir");
  EXPECT_EQ(skript_text("echo 1\n", ShellArt::Bash), "echo 1\n");
}

TEST(SkriptMeldung, ErsetztDenPfadUndKuerzt) {
  // Blank lines are dropped and the message ends after six lines, which is why the "5" is missing.
  EXPECT_EQ(skript_meldung("/tmp/a.sh: line 2: x\n\n/tmp/a.sh: y\n1\n2\n3\n4\n5\n", "/tmp/a.sh"),
            "Beispiel: line 2: x\nBeispiel: y\n1\n2\n3\n4");
}

// fish shortens the home folder to "~" (3.6 writes "~" before the whole path).
TEST(SkriptMeldung, FishsTildeGehoertZumPfad) {
  // Copied into a string because setenv may invalidate the pointer that getenv returned; the value
  // is put back at the end for the tests that follow.
  const std::string home = std::getenv("HOME");
  ::setenv("HOME", "/home/autor", 1);
  EXPECT_EQ(skript_meldung("~/.cache/a.sh (line 1): Missing end", "/home/autor/.cache/a.sh"), "Beispiel (line 1): Missing end");
  EXPECT_EQ(skript_meldung("~/home/autor/.cache/a.sh (line 1): x", "/home/autor/.cache/a.sh"), "Beispiel (line 1): x");
  ::setenv("HOME", home.c_str(), 1);
}

// An unfinished construct is a syntax error under every shell, whatever words it finds for it;
// a stray token is an ordinary error under every shell.
TEST_F(SkriptPruefung, GleichesUrteilUnterJederShell) {
  const struct {
    const char* code;
    CodeStatus status;
  } faelle[] = {
      {"if true; then\n  echo a\n", CodeStatus::Syntaxfehler},
      {"while true; do\n  echo a\n", CodeStatus::Syntaxfehler},
      {"f() {\n  echo a\n", CodeStatus::Syntaxfehler},
      {"case $1 in\n  a) echo a;;\n", CodeStatus::Syntaxfehler},
      {"echo \"offen\n", CodeStatus::Syntaxfehler},
      {"echo )\n", CodeStatus::Fehler},
  };
  for (const char* shell : {"bash", "sh", "zsh"}) {
    // A shell that is not installed is passed over without a message, so a green run does not
    // prove that all three were tried.
    if (!programm_finden(shell)) continue;
    for (const auto& fall : faelle) {
      const auto ergebnis = pruefen(skript(shell, fall.code));
      EXPECT_EQ(ergebnis.status, fall.status) << shell << ": " << fall.code << "\n" << ergebnis.text;
      EXPECT_TRUE(ergebnis.text.starts_with("Beispiel")) << ergebnis.text;
    }
  }
}

TEST_F(SkriptPruefung, FishNenntDasBeispiel) {
  if (!programm_finden("fish")) GTEST_SKIP() << "fish fehlt";
  const auto offen = pruefen(skript("fish", "if true\n  echo a\n"));
  EXPECT_EQ(offen.status, CodeStatus::Syntaxfehler);
  // fish reports the line where the open block begins, not the end of the script.
  EXPECT_TRUE(offen.text.starts_with("Beispiel (line 1): Missing end")) << offen.text;
}

TEST_F(SkriptPruefung, BashDashUndShellCheck) {
  EXPECT_EQ(pruefen(skript("bash", "for f in *; do\n  echo \"$f\"\ndone\n")), CodeErgebnis::bestanden());
  auto offen = pruefen(skript("bash", "if true; then\n  echo x\n"));
  EXPECT_EQ(offen.status, CodeStatus::Syntaxfehler);
  EXPECT_NE(offen.text.find("Beispiel"), std::string::npos) << offen.text;
  // "compile_fail" turns the verdict round: the broken script passes, and the valid one on the
  // next line is reported as an error.
  EXPECT_EQ(pruefen(skript("bash", "if true; then\n", "bash,compile_fail")), CodeErgebnis::bestanden());
  EXPECT_EQ(pruefen(skript("sh", "echo ok\n", "sh,compile_fail")).status, CodeStatus::Fehler);
  EXPECT_EQ(pruefen(skript("bash", "echo hi &;\n")).status, CodeStatus::Fehler);
  EXPECT_EQ(pruefen(skript("bash", "$ ls\n$ pwd\n")), CodeErgebnis::bestanden());
  EXPECT_EQ(pruefen(skript("bash", "$ ls\ndatei\n")), CodeErgebnis::nicht_geprueft("mischt Befehle und Ausgabe"));
  if (programm_finden("shellcheck")) {
    // Valid for bash -n, but ShellCheck rates the comparison without spaces as an error.
    auto befund = pruefen(skript("bash", "[[ $x=1 ]] && echo ja\n"));
    EXPECT_EQ(befund.status, CodeStatus::Fehler);
    EXPECT_TRUE(befund.text.starts_with("Beispiel:1:6: error: You need spaces around the comparison operator.")) << befund.text;
  }
}

TEST_F(SkriptPruefung, AndereShellsUndFehlendeProgramme) {
  if (programm_finden("zsh")) {
    EXPECT_EQ(pruefen(skript("zsh", "echo ${(U)x}\n")), CodeErgebnis::bestanden());
  }
  if (programm_finden("fish")) {
    EXPECT_EQ(pruefen(skript("fish", "for i in 1 2\n  echo $i\nend\n")), CodeErgebnis::bestanden());
    EXPECT_NE(pruefen(skript("fish", "for i in 1 2\n  echo $i\n")).status, CodeStatus::Bestanden);
  }
  // Either program name is enough for PowerShell, so the message can be tested only where both are
  // missing.
  if (!programm_finden("pwsh") && !programm_finden("powershell")) {
    EXPECT_EQ(pruefen(skript("pwsh", "Get-Item x\n")), CodeErgebnis::nicht_geprueft("PowerShell nicht gefunden (nicht installiert)"));
  }
  EXPECT_EQ(pruefen(skript("bash", "echo\n", "bash ignore")), CodeErgebnis::nicht_geprueft("als „ignore“ markiert"));
  // Checks leave nothing behind in the folder they were given, whether the example passed or was
  // not checked.
  EXPECT_TRUE(std::filesystem::is_empty(ordner.pfad()));
}

TEST(ShellVersionen, NenntGefundeneShells) {
  const auto liste = shell_versionen();
  ASSERT_FALSE(liste.empty());
  // Bash has to come first in the list, and the machine running the test needs its major version
  // 5.
  EXPECT_TRUE(liste[0].starts_with("Bash 5")) << liste[0];
}

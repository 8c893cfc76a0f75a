/*
 * Checks how the installed tools are probed: reading version texts, deciding which java is asked,
 * and the record built from the results. Small shell scripts play java, so the version that comes
 * back tells which of them ran. These tests change PATH for the probes and put it back before
 * comparing, so a failed check does not leak into later tests. The last test runs the real tools
 * and depends on what the machine has installed.
 */
#include "app/installer/werkzeugstand.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "gemeinsam/temp_ordner.hpp"

namespace fs = std::filesystem;

namespace {

TEST(JavaVersionLesen, QuotedTextAfterVersion) {
  // The version is the quoted text after the word "version". Without that there is none, even if a
  // number follows the name; a missing closing quote lets it run to the end.
  const std::pair<std::string, std::optional<std::string>> faelle[] = {
      {"openjdk version \"21.0.2\" 2024-01-16\nOpenJDK Runtime Environment", "21.0.2"},
      {"java version \"1.8.0_392\"\nJava(TM) SE Runtime", "1.8.0_392"},
      {"openjdk 21.0.2 2024-01-16", std::nullopt},
      {"version \"17", "17"},
  };
  for (const auto& [ausgabe, erwartet] : faelle) EXPECT_EQ(app::java_version_lesen(ausgabe), erwartet) << ausgabe;
}

TEST(TypstVersionLesen, LeadingNameRemoved) {
  EXPECT_EQ(app::typst_version_lesen("typst 0.13.1 (8ace67d9)"), "0.13.1 (8ace67d9)");
  // A repeated name is removed too, not just the first.
  EXPECT_EQ(app::typst_version_lesen("typst typst 0.12.0"), "0.12.0");
}

TEST(JavaPruefen, PathWinsOverJavaHome) {
  testhilfe::TempOrdner ordner;
  auto java = [&](const fs::path& pfad, const std::string& version) {
    // Prints to the error output and ends with status 1: the version counts all the same.
    testhilfe::datei_schreiben(pfad, "#!/bin/sh\necho 'openjdk version \"" + version + "\" 2024-01-16' >&2\nexit 1\n");
    fs::permissions(pfad, fs::perms::owner_all);
  };
  java(ordner / "pfad/java", "21.0.2");
  // Below JAVA_HOME the program is expected in bin, while a PATH folder holds it directly.
  java(ordner / "home/bin/java", "17.0.9");
  const std::string alter_pfad = std::getenv("PATH");
  ::setenv("JAVA_HOME", (ordner / "home").c_str(), 1);
  ::setenv("PATH", (ordner / "pfad").c_str(), 1);
  const auto vom_pfad = app::java_pruefen();
  ::setenv("PATH", (ordner / "leer").c_str(), 1);
  const auto von_home = app::java_pruefen();
  ::setenv("PATH", alter_pfad.c_str(), 1);
  ::unsetenv("JAVA_HOME");
  EXPECT_EQ(vom_pfad, "21.0.2");
  EXPECT_EQ(von_home, "17.0.9");
}

// The settings' program is the one the server starts with: a path stands as it is (also when a
// java on PATH exists), a bare name is looked up.
TEST(JavaPruefen, SettingFirst) {
  testhilfe::TempOrdner ordner;
  auto java = [&](const fs::path& pfad, const std::string& version) {
    testhilfe::datei_schreiben(pfad, "#!/bin/sh\necho 'openjdk version \"" + version + "\"' >&2\n");
    fs::permissions(pfad, fs::perms::owner_all);
  };
  java(ordner / "pfad/java", "21.0.2");
  // The blank in the folder name shows that a configured path is not split into words.
  java(ordner / "jdk 8/bin/java", "1.8.0_292");
  java(ordner / "pfad/java17", "17.0.2");
  const std::string alter_pfad = std::getenv("PATH");
  ::setenv("PATH", (ordner / "pfad").c_str(), 1);
  const auto eigener = app::java_pruefen((ordner / "jdk 8/bin/java").string());
  // A path that leads nowhere gives no version, although PATH has a java to fall back on.
  const auto fehlt = app::java_pruefen("/nicht/da");
  const auto benannt = app::java_pruefen(" java17 ");
  // Blanks alone count as no setting, so the java on PATH answers.
  const auto leer = app::java_pruefen("  ");
  ::setenv("PATH", alter_pfad.c_str(), 1);
  EXPECT_EQ(eigener, "1.8.0_292");
  EXPECT_EQ(fehlt, std::nullopt);
  EXPECT_EQ(benannt, "17.0.2");
  EXPECT_EQ(leer, "21.0.2");
}

// A java that never ends (and keeps a child of its own holding its output open) is stopped at
// the limit and counts as missing; the probe goes on.
TEST(JavaPruefen, HangingJavaEndsAtTheLimit) {
  testhilfe::TempOrdner ordner;
  const fs::path java = ordner / "pfad/java";
  // The version is printed before the wait, so an empty result proves that output from a stopped
  // run is discarded. sleep is named in full because PATH does not contain it.
  testhilfe::datei_schreiben(java, "#!/bin/sh\necho 'openjdk version \"21.0.2\"' >&2\n/bin/sleep 600\n");
  fs::permissions(java, fs::perms::owner_all);
  const std::string alter_pfad = std::getenv("PATH");
  ::setenv("PATH", (ordner / "pfad").c_str(), 1);
  const auto beginn = std::chrono::steady_clock::now();
  const auto version = app::java_pruefen("java", std::chrono::milliseconds(300));
  const auto dauer = std::chrono::steady_clock::now() - beginn;
  ::setenv("PATH", alter_pfad.c_str(), 1);
  EXPECT_EQ(version, std::nullopt);
  // Ten seconds leave room for a slow machine and are still far below the 600 the child would
  // wait.
  EXPECT_LT(dauer, std::chrono::seconds(10));
}

TEST(Werkzeugstand, DroppedJobYieldsTheEmptyRecord) {
  const auto leer = app::werkzeugstand_abbilden(std::nullopt);
  EXPECT_FALSE(leer.geprueft);
  EXPECT_EQ(leer, app::Werkzeugstand{});
}

TEST(Werkzeugstand, RealToolsOfThisMachine) {
  const auto stand = app::werkzeugstand_abbilden(app::werkzeuge_pruefen());
  EXPECT_TRUE(stand.geprueft);
  ASSERT_TRUE(stand.ghostscript);
  // isdigit is undefined for negative values, which a plain char can have.
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(stand.ghostscript->front()))) << *stand.ghostscript;
  ASSERT_FALSE(stand.shells.empty());
  EXPECT_TRUE(stand.shells.back().starts_with("ShellCheck"));
  ASSERT_TRUE(stand.selbsttest);
  // Two layers: the optional tells whether the self-test ran, the expected inside it whether it
  // succeeded.
  ASSERT_TRUE(*stand.selbsttest) << stand.selbsttest->error();
  EXPECT_TRUE((*stand.selbsttest)->ends_with("Bytes PDF")) << **stand.selbsttest;
}

}  // namespace

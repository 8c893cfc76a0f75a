/*
 * Starts LanguageTool through a shell script that plays Java and checks the working folder,
 * arguments and input the script records. A start first needs the server's jar as a regular file
 * in the given folder and then a Java program that can be executed. The tests cover a failure at
 * each of these two steps and one complete run, from the start to the end of the process.
 */
#include "app/languagetool/start.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "gemeinsam/temp_ordner.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A stand-in for Java: writes where it runs, its arguments and what its input is, then waits.
fs::path java_attrappe(const fs::path& ordner) {
  fs::path java = ordner / "java";
  // The record is written under a temporary name and then renamed, so a test that sees aufruf.txt
  // finds it complete. exec replaces the shell with sleep, so ending the started process leaves no
  // child behind.
  testhilfe::datei_schreiben(java,
                             "#!/bin/sh\n"
                             "{ pwd; for a in \"$@\"; do echo \"$a\"; done; readlink /proc/self/fd/0; } > aufruf.tmp\n"
                             "mv aufruf.tmp aufruf.txt\n"
                             "exec sleep 30\n");
  fs::permissions(java, fs::perms::owner_all);
  return java;
}

TEST(LanguagetoolStarten, OhneJarWirdJavaNichtGestartet) {
  testhilfe::TempOrdner ordner;
  fs::path java = java_attrappe(ordner.pfad());
  // This creates a folder with the jar's name. Together with the empty folder it shows that the
  // name alone is not enough.
  fs::create_directories(ordner / "lt/languagetool-server.jar");
  for (fs::path lt : {ordner / "leer", ordner / "lt"}) {
    fs::create_directories(lt);
    auto kind = app::languagetool_starten(java.string(), lt, 8081);
    ASSERT_FALSE(kind);
    EXPECT_EQ(kind.error(), "In „" + lt.string() + "“ liegt keine languagetool-server.jar.");
    EXPECT_FALSE(fs::exists(lt / "aufruf.txt"));
  }
}

TEST(LanguagetoolStarten, StartetJavaImOrdnerMitDerKommandozeile) {
  testhilfe::TempOrdner ordner;
  fs::path java = java_attrappe(ordner.pfad());
  fs::path lt = ordner / "languagetool";
  testhilfe::datei_schreiben(lt / "languagetool-server.jar", "PK");
  auto kind = app::languagetool_starten(java.string(), lt, 8099);
  ASSERT_TRUE(kind) << kind.error();
  // The process runs on its own, so the test waits for its record, 500 times 10 ms or about five
  // seconds at most.
  for (int i = 0; i < 500 && !fs::exists(lt / "aufruf.txt"); ++i) std::this_thread::sleep_for(10ms);
  // The jar is passed as a relative name, which works because the process runs in that folder. The
  // input is /dev/null, so the server does not read from the terminal.
  EXPECT_EQ(testhilfe::datei_lesen(lt / "aufruf.txt"),
            fs::canonical(lt).string() +
                "\n-cp\nlanguagetool-server.jar\norg.languagetool.server.HTTPServer\n--port\n8099\n/dev/null\n");
  EXPECT_TRUE(kind->laeuft());
  kind->beenden();
  EXPECT_FALSE(kind->laeuft());
}

TEST(LanguagetoolStarten, FehlendesJavaMitSystemtext) {
  testhilfe::TempOrdner ordner;
  testhilfe::datei_schreiben(ordner / "languagetool-server.jar", "PK");
  auto kind = app::languagetool_starten("/nicht/da/java", ordner.pfad(), 8081);
  ASSERT_FALSE(kind);
  EXPECT_TRUE(kind.error().starts_with("Java („/nicht/da/java“) ließ sich nicht starten: ")) << kind.error();
  // A text longer than the fixed beginning shows that the system's reason was appended.
  EXPECT_GT(kind.error().size(), std::string("Java („/nicht/da/java“) ließ sich nicht starten: ").size());
}

}  // namespace

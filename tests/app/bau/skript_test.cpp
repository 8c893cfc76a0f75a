/*
 * Runs short bash scripts through skript_ausfuehren and checks the messages that come back, then
 * checks the tool search path and the listing of finished output files. A script test writes
 * build.sh into a temporary folder, passes an order whose sender appends to the fixture's Empfang,
 * and reads the collected messages once the call has returned. Output lines and the closing end
 * message share one list, so their order can be checked too. The search path test works on the
 * environment of the test process itself and therefore puts HOME and PATH back at its end.
 */
#include "app/bau/skript.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "app/bau/ausgabe.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace fs = std::filesystem;

namespace {

// The mutex guards the appending only. zeilen() and ende() read without it, so call them after
// skript_ausfuehren has returned. The sender captures this, so the Empfang must outlive every
// sender taken from it.
struct Empfang {
  std::mutex mutex;
  std::vector<app::SkriptMeldung> meldungen;
  app::SkriptSender sender() {
    return [this](app::SkriptMeldung m) {
      std::lock_guard sperre(mutex);
      meldungen.push_back(std::move(m));
      return true;
    };
  }
  std::vector<std::string> zeilen() {
    std::vector<std::string> texte;
    for (const auto& m : meldungen) {
      if (const auto* z = std::get_if<app::SkriptZeile>(&m)) texte.push_back(z->text);
    }
    return texte;
  }
  // Expects the end message to be the very last one: std::get throws if a line came after it, and
  // an empty list must not get here.
  app::SkriptEnde ende() const { return std::get<app::SkriptEnde>(meldungen.back()); }
};

class SkriptTest : public ::testing::Test {
 protected:
  // Each order gets its own cancel flag, initially false, while all orders of one test report to
  // the same empfang.
  app::SkriptAuftrag auftrag(const std::string& skript) {
    testhilfe::datei_schreiben(ordner / "build.sh", skript);
    return {.programm = "bash", .args = {"build.sh"}, .ordner = ordner.pfad(),
            .abbrechen = std::make_shared<std::atomic<bool>>(false), .senden = empfang.sender()};
  }
  testhilfe::TempOrdner ordner;
  Empfang empfang;
};

TEST_F(SkriptTest, LinesTrimmedAndExitCode) {
  // The doubled backslashes leave the escapes to printf. The carriage return and the trailing
  // blanks go, the empty line stays, and "xyz" arrives although no newline follows it.
  app::skript_ausfuehren(auftrag("printf 'abc\\r\\n\\nxyz  '\nexit 3\n"));
  EXPECT_EQ(empfang.zeilen(), (std::vector<std::string>{"abc", "", "xyz"}));
  EXPECT_EQ(empfang.ende(), app::SkriptEnde{3});
}

TEST_F(SkriptTest, KilledBySignalHasNoCode) {
  app::skript_ausfuehren(auftrag("kill -TERM $$\n"));
  EXPECT_EQ(empfang.ende(), app::SkriptEnde{std::nullopt});
}

TEST_F(SkriptTest, ChildSeesUtf8SettingsAndToolPath) {
  // The second line is compared with the path computed in this process, so both sides must start
  // from the same HOME and PATH.
  app::skript_ausfuehren(auftrag("echo \"$PYTHONUTF8 $PYTHONIOENCODING\"\necho \"$PATH\"\n"));
  const auto zeilen = empfang.zeilen();
  ASSERT_EQ(zeilen.size(), 2u);
  EXPECT_EQ(zeilen[0], "1 utf-8");
  EXPECT_EQ(zeilen[1], app::werkzeug_suchpfad());
}

TEST_F(SkriptTest, StartFailureIsReported) {
  app::SkriptAuftrag a{.programm = "gibt-es-nicht-zandorel", .ordner = ordner.pfad(), .senden = empfang.sender()};
  app::skript_ausfuehren(a);
  ASSERT_EQ(empfang.meldungen.size(), 2u);
  EXPECT_TRUE(empfang.zeilen()[0].starts_with("Start fehlgeschlagen: gibt-es-nicht-zandorel (")) << empfang.zeilen()[0];
  EXPECT_EQ(empfang.ende(), app::SkriptEnde{std::nullopt});
}

// The script's own child holds the pipes too: only ending the whole group lets the run end.
TEST_F(SkriptTest, CancelEndsTheWholeProcessGroup) {
  auto a = auftrag("sleep 60 &\necho los\nsleep 60\n");
  const auto anfang = std::chrono::steady_clock::now();
  // The lambda holds its own share of the flag. The half second gives the script time to print
  // "los", which the expected lines need.
  std::thread abbruch([flag = a.abbrechen] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    *flag = true;
  });
  app::skript_ausfuehren(a);
  abbruch.join();
  // The bound lies well below the 60 seconds of either sleep, so a run that merely waits them out
  // fails.
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(20));
  EXPECT_EQ(empfang.zeilen(), (std::vector<std::string>{"los", "— abgebrochen —"}));
  EXPECT_EQ(empfang.ende(), app::SkriptEnde{std::nullopt});
}

// A watcher started in the background holds the pipes on: the run still ends with the script,
// and the watcher goes on running.
TEST_F(SkriptTest, BackgroundProcessDoesNotHoldTheRun) {
  const auto anfang = std::chrono::steady_clock::now();
  app::skript_ausfuehren(auftrag("sleep 60 &\necho $! > waechter.pid\necho fertig\n"));
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(10));
  EXPECT_EQ(empfang.zeilen(), std::vector<std::string>{"fertig"});
  EXPECT_EQ(empfang.ende(), app::SkriptEnde{0});
  const pid_t waechter = std::stoi(testhilfe::datei_lesen(ordner / "waechter.pid"));
  // Signal 0 delivers nothing and only tells whether the process exists; the watcher is killed
  // afterwards so that it doesn't outlive the test by a minute.
  EXPECT_EQ(::kill(waechter, 0), 0);
  ::kill(waechter, SIGKILL);
}

TEST(WerkzeugSuchpfad, HomeFoldersFirstThenPath) {
  // Copied into strings before the first setenv, which may invalidate the pointers getenv
  // returned.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  const std::string pfad = std::getenv("PATH");
  ::setenv("HOME", "/home/autor", 1);
  ::setenv("PATH", "/usr/bin:/bin", 1);
  EXPECT_EQ(app::werkzeug_suchpfad(), "/home/autor/.local/bin:/home/autor/.cargo/bin:/usr/bin:/bin");
  ::unsetenv("HOME");
  ::unsetenv("USERPROFILE");
  EXPECT_EQ(app::werkzeug_suchpfad(), "/usr/bin:/bin");
  ::setenv("USERPROFILE", "/mit:doppelpunkt", 1);
  // A colon separates the entries of the path, so a home folder containing one can't be listed;
  // the expected result is empty as a whole, without even the PATH part.
  EXPECT_EQ(app::werkzeug_suchpfad(), "");
  ::unsetenv("USERPROFILE");
  ::setenv("PATH", pfad.c_str(), 1);
  if (!home.empty()) ::setenv("HOME", home.c_str(), 1);
}

TEST(AusgabeDateien, DepthExtensionAndTime) {
  testhilfe::TempOrdner ordner;
  const fs::path out = ordner / "out";
  testhilfe::datei_schreiben(out / "a/b/c/tief.pdf", "123");
  testhilfe::datei_schreiben(out / "a/b/c/d/zu-tief.pdf", "1");
  testhilfe::datei_schreiben(out / "GROSS.PDF", "1");
  testhilfe::datei_schreiben(out / "buch.epub", "12");
  testhilfe::datei_schreiben(out / "notiz.md", "1");
  testhilfe::datei_schreiben(out / "alt.pdf", "1");
  fs::create_symlink(out / "buch.epub", out / "verweis.epub");
  const auto jetzt = fs::file_time_type::clock::now();
  fs::last_write_time(out / "alt.pdf", jetzt - std::chrono::hours(1));
  // Only two files pass: tief.pdf lies three folders below out, the deepest level listed. The
  // others drop out for a fourth level, an upper-case extension, another file type, an age of one
  // hour against a limit of one minute, or being a symbolic link.
  const auto liste = app::ausgabe_dateien(ordner.pfad(), jetzt - std::chrono::minutes(1));
  EXPECT_EQ(liste, (std::vector<app::Ausgabedatei>{{out / "a/b/c/tief.pdf", 3}, {out / "buch.epub", 2}}));
}

}  // namespace

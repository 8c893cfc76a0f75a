/*
 * Starts real shell scripts and small programs as child processes and checks how they start, talk
 * through pipes and end. Most tests go through sh, which hands back a running child; the test then
 * waits for it, ends it or lets it go out of scope and looks at the exit code or signal. Where the
 * outcome lies outside the child object, the tests ask the system itself through waitpid, poll and
 * /proc.
 */
#include "plattform/prozess/kind.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "gemeinsam/temp_ordner.hpp"

namespace {

using namespace std::chrono_literals;

prozess::Kind sh(const std::string& skript) {
  auto kind = prozess::Kind::starten({.programm = "/bin/sh", .argumente = {"-c", skript}});
  EXPECT_TRUE(kind) << kind.error().message();
  return std::move(*kind);
}

// Gone, or a zombie that whoever adopted it has yet to reap.
bool ist_weg(pid_t pid) {
  // The state letter follows the program name in brackets, as in "123 (sleep) Z 1". An empty text
  // means the entry is gone.
  const std::string stat = testhilfe::datei_lesen("/proc/" + std::to_string(pid) + "/stat");
  return stat.empty() || stat.find(") Z ") != std::string::npos;
}

// Polls for up to 500 × 10 ms = 5 s. If the file is still empty then, stoi throws and the test
// fails.
pid_t warten_auf_kennung(const std::filesystem::path& datei) {
  for (int i = 0; i < 500 && testhilfe::datei_lesen(datei).empty(); ++i) std::this_thread::sleep_for(10ms);
  return std::stoi(testhilfe::datei_lesen(datei));
}

TEST(Kind, EndeMitCodeOderSignal) {
  struct Fall {
    const char* skript;
    std::optional<int> code;
    int signal;
    const char* text;
  };
  // Code and signal exclude each other: an exit leaves the signal at 0, a kill leaves the code
  // empty.
  for (const Fall& f : {Fall{"exit 3", 3, 0, "Exit-Code 3"}, Fall{"kill -TERM $$", std::nullopt, SIGTERM, "Signal 15"}}) {
    auto kind = sh(f.skript);
    const auto ende = kind.warten(10s);
    ASSERT_TRUE(ende) << f.skript;
    EXPECT_EQ(ende->code, f.code) << f.skript;
    EXPECT_EQ(ende->signal, f.signal) << f.skript;
    EXPECT_EQ(ende->text(), f.text);
  }
}

TEST(Kind, StartfehlerNenntDenSystemfehler) {
  EXPECT_EQ(prozess::Kind::starten({.programm = "/gibt/es/nicht"}).error(), std::errc::no_such_file_or_directory);
  EXPECT_EQ(prozess::Kind::starten({.programm = "/bin/true", .ordner = "/gibt/es/nicht"}).error(),
            std::errc::no_such_file_or_directory);
}

TEST(Kind, BeendenBittetZuerstUndToetetNachDerFrist) {
  auto folgsam = sh("sleep 30");
  EXPECT_EQ(folgsam.beenden(5s)->signal, SIGTERM);
  auto angehalten = sh("sleep 30");
  ::kill(angehalten.kennung(), SIGSTOP);
  // A stopped process acts on SIGTERM only once it is continued. Ending by SIGTERM and not SIGKILL
  // shows it was woken within the time allowed.
  EXPECT_EQ(angehalten.beenden(5s)->signal, SIGTERM);
  auto stur = sh("trap '' TERM; sleep 30 & wait; sleep 30");
  // Gives the shell time to set its trap; a SIGTERM before that would end it at once.
  std::this_thread::sleep_for(100ms);
  const auto anfang = std::chrono::steady_clock::now();
  EXPECT_EQ(stur.beenden(300ms)->signal, SIGKILL);
  EXPECT_GE(std::chrono::steady_clock::now() - anfang, 300ms);
}

TEST(Kind, FallengelassenEndetDieGanzeGruppeUndWirdGeerntet) {
  testhilfe::TempOrdner ordner;
  pid_t pid = 0, enkel = 0;
  {
    auto kind = sh("sleep 30 & echo $! > " + (ordner / "enkel").string() + "; wait");
    pid = kind.kennung();
    enkel = warten_auf_kennung(ordner / "enkel");
  }
  int status = 0;
  // A child left as a zombie would return its pid here; -1 with ECHILD means it was already
  // reaped. The grandchild is no child of ours, so it is looked up in /proc.
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(ist_weg(enkel));
}

TEST(Kind, RohreInBeideRichtungen) {
  auto kind = prozess::Kind::starten({.programm = "/bin/cat", .eingabe = prozess::Strom::Rohr,
                                      .ausgabe = prozess::Strom::Rohr});
  ASSERT_TRUE(kind);
  ASSERT_EQ(::write(kind->eingabe(), "hallo", 5), 5);
  // cat ends only when its input does, so without this the wait below would run out.
  kind->eingabe_schliessen();
  char puffer[16] = {};
  EXPECT_EQ(::read(kind->ausgabe(), puffer, sizeof puffer), 5);
  EXPECT_STREQ(puffer, "hallo");
  EXPECT_EQ(kind->warten(10s)->code, 0);
  EXPECT_EQ(kind->fehler(), -1);
}

// A descriptor of ours that lacks close-on-exec stays ours: the child holds no copy of it, so the
// pipe's reader sees its end once we close our writing end, while the child still runs.
TEST(Kind, ErbtKeineOffenenDeskriptoren) {
  int rohr[2];
  ASSERT_EQ(::pipe(rohr), 0);
  auto kind = sh("sleep 30");
  ::close(rohr[1]);
  pollfd p{rohr[0], POLLIN, 0};
  // If the child held a copy of the writing end, no end of file would come and poll would return 0
  // after 5 seconds.
  ASSERT_EQ(::poll(&p, 1, 5000), 1);
  char c = 0;
  EXPECT_EQ(::read(rohr[0], &c, 1), 0);
  ::close(rohr[0]);
  EXPECT_TRUE(kind.laeuft());
}

// A relative program path names a file from our folder, even when the child works elsewhere.
TEST(Kind, RelativerPfadGiltVonUnseremOrdnerAus) {
  testhilfe::TempOrdner ordner;
  testhilfe::datei_schreiben(ordner / "bin/werkzeug", "#!/bin/sh\npwd > \"$1\"\n");
  std::filesystem::permissions(ordner / "bin/werkzeug", std::filesystem::perms::owner_all);
  std::filesystem::create_directories(ordner / "arbeit");
  const auto vorher = std::filesystem::current_path();
  std::filesystem::current_path(ordner.pfad());
  auto kind = prozess::Kind::starten(
      {.programm = "bin/werkzeug", .argumente = {(ordner / "ort").string()}, .ordner = ordner / "arbeit"});
  // The current folder belongs to the whole process, so it is put back before an assertion can
  // leave the test.
  std::filesystem::current_path(vorher);
  ASSERT_TRUE(kind) << kind.error().message();
  EXPECT_EQ(kind->warten(10s)->code, 0);
  EXPECT_EQ(testhilfe::datei_lesen(ordner / "ort"), (ordner / "arbeit").string() + "\n");
}

}  // namespace

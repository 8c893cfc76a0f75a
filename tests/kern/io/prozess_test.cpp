/*
 * Runs small shell commands through ausfuehren and checks what comes back: both output streams,
 * the exit status and whether the time limit struck. The harder cases are full pipes in either
 * direction and a grandchild that outlives the shell. The search path is tested apart from that,
 * on a temporary folder and a changed PATH.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/io/prozess.hpp"

using namespace kern;
using namespace std::chrono_literals;

TEST(Prozess, AusgabeFehlerStatusUndEingabe) {
  auto lauf = ausfuehren({"/bin/sh", {"-c", "echo aus; echo fehler >&2; exit 3"}}, 10s);
  ASSERT_TRUE(lauf);
  EXPECT_EQ(lauf->ausgabe, "aus\n");
  EXPECT_EQ(lauf->fehler, "fehler\n");
  EXPECT_EQ(lauf->status, 3);
  auto katze = ausfuehren({"/bin/cat", {}, std::nullopt, {}, std::string("hallo")}, 10s);
  EXPECT_EQ(katze->ausgabe, "hallo");
  auto fehlt = ausfuehren({"/gibt/es/nicht", {}}, 10s);
  // Only a program that cannot be started is an error; the exit status 3 above came back as a
  // normal result.
  ASSERT_FALSE(fehlt);
  EXPECT_EQ(fehlt.error(), "Datei oder Verzeichnis nicht gefunden");
}

TEST(Prozess, VielAusgabeIstKeineZeitueberschreitung) {
  // Far more than a pipe holds, so the child blocks unless we read while it runs.
  auto lauf = ausfuehren({"/bin/sh", {"-c", "head -c 5000000 /dev/zero"}}, 20s);
  ASSERT_TRUE(lauf);
  EXPECT_FALSE(lauf->zeitueberschreitung);
  EXPECT_EQ(lauf->ausgabe.size(), 5000000u);
}

TEST(Prozess, KindOhneLesenBeendetNichtDasProgramm) {
  // More input than a pipe holds, to a child that never reads it: the write fails with EPIPE.
  auto lauf = ausfuehren({"/bin/sh", {"-c", "exit 4"}, std::nullopt, {}, std::string(1 << 20, 'x')}, 10s);
  ASSERT_TRUE(lauf);
  EXPECT_EQ(lauf->status, 4);
}

TEST(Prozess, ZeitlimitBeendetDieGanzeGruppe) {
  testhilfe::TempOrdner ordner;
  const auto pid_datei = ordner / "kind";
  const auto anfang = std::chrono::steady_clock::now();
  // The shell puts sleep in the background, notes its process id and waits. Ending the shell alone
  // would leave sleep running for 30 s.
  auto lauf = ausfuehren({"/bin/sh", {"-c", "sleep 30 & echo $! > " + pid_datei.string() + "; wait"}}, 300ms);
  ASSERT_TRUE(lauf);
  EXPECT_TRUE(lauf->zeitueberschreitung);
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, 5s);
  const pid_t kind = std::stoi(testhilfe::datei_lesen(pid_datei));
  std::this_thread::sleep_for(100ms);
  // Gone, or a zombie waiting for whoever adopted it.
  const std::string stat = testhilfe::datei_lesen("/proc/" + std::to_string(kind) + "/stat");
  // In /proc stat the state letter follows the command name in parentheses, hence the search for
  // ") Z ".
  EXPECT_TRUE(stat.empty() || stat.find(") Z ") != std::string::npos) << stat;
}

TEST(Prozess, SuchpfadOhneLeereEintraege) {
  testhilfe::TempOrdner ordner;
  testhilfe::datei_schreiben(ordner / "werkzeug", "");
  EXPECT_EQ(programm_suchen("werkzeug", {"/gibt/es/nicht", ordner.pfad()}), ordner / "werkzeug");
  EXPECT_FALSE(programm_suchen("werkzeug", {"/gibt/es/nicht"}));
  const char* alt = std::getenv("PATH");
  // A copy, because setenv may invalidate the pointer that getenv returned.
  const std::string gemerkt = alt ? alt : "";
  ::setenv("PATH", ":/usr/bin::/bin:", 1);
  // Three of the five fields are empty. POSIX reads an empty field as the current folder, so they
  // must be dropped.
  EXPECT_EQ(suchpfad(), (std::vector<std::filesystem::path>{"/usr/bin", "/bin"}));
  ::setenv("PATH", gemerkt.c_str(), 1);
}

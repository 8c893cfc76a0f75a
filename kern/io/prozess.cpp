#include "kern/io/prozess.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "kern/io/fehler.hpp"

extern char** environ;

namespace kern {

namespace fs = std::filesystem;

namespace {

struct Rohr {
  int lesen = -1, schreiben = -1;
  bool oeffnen() {
    int fd[2];
    if (::pipe2(fd, O_CLOEXEC) != 0) return false;
    lesen = fd[0];
    schreiben = fd[1];
    return true;
  }
  void schliessen() {
    if (lesen >= 0) ::close(lesen);
    if (schreiben >= 0) ::close(schreiben);
    lesen = schreiben = -1;
  }
};

void alles_lesen(int fd, std::string& ziel) {
  char puffer[1 << 15];
  for (;;) {
    ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    ziel.append(puffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
}

void alles_schreiben(int fd, std::string text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
}

std::vector<std::string> umgebung_mit(const std::vector<std::pair<std::string, std::string>>& zusatz) {
  std::vector<std::string> liste;
  for (char** e = environ; *e; ++e) {
    std::string_view eintrag(*e);
    bool ersetzt = false;
    for (const auto& [name, _] : zusatz)
      if (eintrag.starts_with(name + "=")) ersetzt = true;
    if (!ersetzt) liste.emplace_back(eintrag);
  }
  for (const auto& [name, wert] : zusatz) liste.push_back(name + "=" + wert);
  return liste;
}

}  // namespace

std::expected<Lauf, std::string> ausfuehren(const Befehl& befehl, std::chrono::nanoseconds zeitlimit,
                                            std::chrono::milliseconds takt) {
  Rohr aus, fehler, ein;
  if (!aus.oeffnen() || !fehler.oeffnen() || (befehl.eingabe && !ein.oeffnen())) {
    const int e = errno;
    aus.schliessen();
    fehler.schliessen();
    ein.schliessen();
    return std::unexpected(systemfehler_text(e));
  }
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  if (befehl.eingabe) posix_spawn_file_actions_adddup2(&aktionen, ein.lesen, 0);
  else posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&aktionen, aus.schreiben, 1);
  posix_spawn_file_actions_adddup2(&aktionen, fehler.schreiben, 2);
  if (befehl.ordner) posix_spawn_file_actions_addchdir_np(&aktionen, befehl.ordner->c_str());
  posix_spawnattr_t attribute;
  posix_spawnattr_init(&attribute);
  // Its own process group, so that a time-out ends the children it started as well.
  posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attribute, 0);
  sigset_t leer, alle;
  sigemptyset(&leer);
  sigfillset(&alle);
  posix_spawnattr_setsigmask(&attribute, &leer);
  posix_spawnattr_setsigdefault(&attribute, &alle);

  std::vector<std::string> argumente{befehl.programm.string()};
  argumente.insert(argumente.end(), befehl.argumente.begin(), befehl.argumente.end());
  std::vector<char*> argv;
  for (auto& a : argumente) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto umgebung = umgebung_mit(befehl.umgebung);
  std::vector<char*> envp;
  for (auto& u : umgebung) envp.push_back(u.data());
  envp.push_back(nullptr);

  pid_t pid = -1;
  const int start = ::posix_spawn(&pid, befehl.programm.c_str(), &aktionen, &attribute, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&aktionen);
  posix_spawnattr_destroy(&attribute);
  ::close(aus.schreiben);
  ::close(fehler.schreiben);
  if (ein.lesen >= 0) ::close(ein.lesen);
  if (start != 0) {
    ::close(aus.lesen);
    ::close(fehler.lesen);
    if (ein.schreiben >= 0) ::close(ein.schreiben);
    return std::unexpected(systemfehler_text(start));
  }

  Lauf lauf;
  std::jthread leser_aus(alles_lesen, aus.lesen, std::ref(lauf.ausgabe));
  std::jthread leser_fehler(alles_lesen, fehler.lesen, std::ref(lauf.fehler));
  std::jthread schreiber;
  if (befehl.eingabe) schreiber = std::jthread(alles_schreiben, ein.schreiben, *befehl.eingabe);

  const auto anfang = std::chrono::steady_clock::now();
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      lauf.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    if (r < 0 && errno != EINTR) {
      lauf.zeitueberschreitung = true;
      ::kill(-pid, SIGKILL);
      break;
    }
    if (std::chrono::steady_clock::now() - anfang > zeitlimit) {
      lauf.zeitueberschreitung = true;
      ::kill(-pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    std::this_thread::sleep_for(takt);
  }
  // Children the program left behind would hold the pipes open; they belong to its group.
  if (lauf.zeitueberschreitung) ::kill(-pid, SIGKILL);
  leser_aus.join();
  leser_fehler.join();
  return lauf;
}

std::vector<fs::path> suchpfad() {
  std::vector<fs::path> ordner;
  const char* pfad = std::getenv("PATH");
  if (!pfad) return ordner;
  std::string_view rest(pfad);
  while (true) {
    const auto schnitt = rest.find(':');
    const std::string_view eintrag = rest.substr(0, schnitt);
    if (!eintrag.empty()) ordner.emplace_back(eintrag);
    if (schnitt == std::string_view::npos) break;
    rest.remove_prefix(schnitt + 1);
  }
  return ordner;
}

std::optional<fs::path> programm_suchen(std::string_view name, const std::vector<fs::path>& ordner) {
  for (const fs::path& o : ordner) {
    std::error_code ec;
    const fs::path kandidat = o / name;
    if (fs::is_regular_file(kandidat, ec)) return kandidat;
  }
  return std::nullopt;
}

}  // namespace kern

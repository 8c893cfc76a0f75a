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

// Runs on a thread of its own with SIGPIPE blocked: a child that ends without reading its input
// must show as EPIPE here, not end the whole program.
void alles_schreiben(int fd, std::string text) {
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  std::string_view rest = text;
  while (!rest.empty()) {
    ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EPIPE) {
      timespec sofort{};
      sigtimedwait(&pipe, nullptr, &sofort);
    }
    if (n <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
}

}  // namespace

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

std::expected<int, int> kind_starten(const Kindstart& start) {
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  const int ziele[3] = {start.eingabe, start.ausgabe, start.fehler};
  for (int fd = 0; fd < 3; ++fd) {
    if (ziele[fd] >= 0) posix_spawn_file_actions_adddup2(&aktionen, ziele[fd], fd);
    else posix_spawn_file_actions_addopen(&aktionen, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  if (start.ordner && !start.ordner->empty()) posix_spawn_file_actions_addchdir_np(&aktionen, start.ordner->c_str());
  posix_spawnattr_t attribute;
  posix_spawnattr_init(&attribute);
  posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attribute, 0);
  sigset_t leer, alle;
  sigemptyset(&leer);
  sigfillset(&alle);
  posix_spawnattr_setsigmask(&attribute, &leer);
  posix_spawnattr_setsigdefault(&attribute, &alle);

  std::vector<std::string> argumente{start.programm};
  argumente.insert(argumente.end(), start.argumente.begin(), start.argumente.end());
  std::vector<char*> argv;
  for (auto& a : argumente) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> eigene;
  if (start.umgebung) eigene = *start.umgebung;
  std::vector<char*> envp;
  for (auto& u : eigene) envp.push_back(u.data());
  envp.push_back(nullptr);
  char** env = start.umgebung ? envp.data() : environ;

  pid_t pid = -1;
  const int ergebnis = start.suchen ? ::posix_spawnp(&pid, start.programm.c_str(), &aktionen, &attribute, argv.data(), env)
                                    : ::posix_spawn(&pid, start.programm.c_str(), &aktionen, &attribute, argv.data(), env);
  posix_spawn_file_actions_destroy(&aktionen);
  posix_spawnattr_destroy(&attribute);
  if (ergebnis != 0) return std::unexpected(ergebnis);
  return pid;
}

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
  const auto umgebung = umgebung_mit(befehl.umgebung);
  Kindstart kind{befehl.programm.string(), false, befehl.argumente, &umgebung, befehl.ordner,
                 befehl.eingabe ? ein.lesen : -1, aus.schreiben, fehler.schreiben};
  const auto gestartet = kind_starten(kind);
  const pid_t pid = gestartet ? *gestartet : -1;
  const int start = gestartet ? 0 : gestartet.error();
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

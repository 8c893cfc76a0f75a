/*
 * Starts a child with posix_spawn and owns its process number and our ends of its pipes. starten
 * opens the pipes, describes streams, folder and signals as spawn actions and attributes, and
 * fills a handle once the spawn has succeeded. From then on laeuft asks the system for the child's
 * state and keeps the answer in ende_; warten and beenden build on it. Moving empties the source,
 * so one handle at a time ends the child and closes the descriptors.
 */
#include "plattform/prozess/kind.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <thread>
#include <utility>

#include "plattform/prozess/aufruf.hpp"

namespace prozess {

namespace {

// The -1 makes a second call on the same descriptor do nothing, which the clean-up paths below
// rely on.
void zu(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

std::error_code letzter_fehler() { return {errno, std::system_category()}; }

// A relative path with a folder in it names a file from our working folder, not from the
// child's: the program is found before the child changes its folder.
std::string programmpfad(const Start& start) {
  // "./tool" becomes absolute here, while a bare "tool" stays as it is, so that it can still be
  // looked up in PATH.
  const std::string text = start.programm.string();
  if (text.find('/') == std::string::npos || start.programm.is_absolute()) return text;
  std::error_code fehler;
  const auto absolut = std::filesystem::absolute(start.programm, fehler);
  return fehler ? text : absolut.string();
}

Ende ende_aus(int status) {
  if (WIFEXITED(status)) return {WEXITSTATUS(status), 0};
  if (WIFSIGNALED(status)) return {std::nullopt, WTERMSIG(status)};
  return {};
}

struct Rohr {
  int lesen = -1;
  int schreiben = -1;
};

// The child's stream fd goes to its pipe end, to the log, or to the null device.
void stroeme_einrichten(posix_spawn_file_actions_t& aktionen, const std::array<Strom, 3>& stroeme,
                        const std::array<Rohr, 3>& rohre, int protokoll) {
  for (int fd = 0; fd < 3; ++fd) {
    const auto& rohr = rohre[static_cast<std::size_t>(fd)];
    if (stroeme[static_cast<std::size_t>(fd)] == Strom::Rohr) {
      // The pipe ends are close-on-exec, but the copy made by dup2 is not, so just the copy on fd
      // survives the exec.
      posix_spawn_file_actions_adddup2(&aktionen, fd == 0 ? rohr.lesen : rohr.schreiben, fd);
    } else if (fd > 0 && protokoll >= 0) {
      posix_spawn_file_actions_adddup2(&aktionen, protokoll, fd);
    } else {
      posix_spawn_file_actions_addopen(&aktionen, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    }
  }
  // Nothing else of ours reaches the child: a descriptor that a library opened without
  // close-on-exec (libdbus's pipe while it starts a bus) would otherwise stay open in it, and
  // whoever waits for that pipe's end would wait as long as the child lives.
  posix_spawn_file_actions_addclosefrom_np(&aktionen, 3);
}

// Its own process group, an empty signal mask and every signal at its default action.
void attribute_einrichten(posix_spawnattr_t& attribute) {
  posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // Group 0 means a new group whose number is the child's own process number, which is why
  // -kennung_ addresses the whole group in kill.
  posix_spawnattr_setpgroup(&attribute, 0);
  sigset_t leer, alle;
  sigemptyset(&leer);
  sigfillset(&alle);
  posix_spawnattr_setsigmask(&attribute, &leer);
  posix_spawnattr_setsigdefault(&attribute, &alle);
}

}  // namespace

std::string Ende::text() const {
  if (code) return "Exit-Code " + std::to_string(*code);
  if (signal != 0) return "Signal " + std::to_string(signal);
  return "unbekanntes Ende";
}

std::expected<Kind, std::error_code> Kind::starten(const Start& start) {
  const std::array<Strom, 3> stroeme{start.eingabe, start.ausgabe, start.fehler};
  std::array<Rohr, 3> rohre;
  const auto alle_schliessen = [&] {
    for (auto& r : rohre) {
      zu(r.lesen);
      zu(r.schreiben);
    }
  };
  for (std::size_t i = 0; i < 3; ++i) {
    int fd[2];
    if (stroeme[i] != Strom::Rohr) continue;
    // Close-on-exec keeps a child started by another thread at the same moment from inheriting
    // these ends and holding the pipe open.
    if (::pipe2(fd, O_CLOEXEC) != 0) {
      const auto fehler = letzter_fehler();
      alle_schliessen();
      return std::unexpected(fehler);
    }
    rohre[i] = {fd[0], fd[1]};
  }

  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  stroeme_einrichten(aktionen, stroeme, rohre, start.protokoll);
  if (start.ordner && !start.ordner->empty()) posix_spawn_file_actions_addchdir_np(&aktionen, start.ordner->c_str());
  posix_spawnattr_t attribute;
  posix_spawnattr_init(&attribute);
  attribute_einrichten(attribute);

  const std::string programm = programmpfad(start);
  Aufruf aufruf(programm, start);
  pid_t kennung = -1;
  // The spawn call returns its error number instead of setting errno, so the error is built from
  // ergebnis.
  const int ergebnis = start.suchen
                           ? ::posix_spawnp(&kennung, programm.c_str(), &aktionen, &attribute, aufruf.argv(), aufruf.envp())
                           : ::posix_spawn(&kennung, programm.c_str(), &aktionen, &attribute, aufruf.argv(), aufruf.envp());
  posix_spawn_file_actions_destroy(&aktionen);
  posix_spawnattr_destroy(&attribute);
  // The child has its own copies now. If we kept the writing ends, a reader of its output would
  // never see the end of the pipe.
  zu(rohre[0].lesen);
  zu(rohre[1].schreiben);
  zu(rohre[2].schreiben);
  if (ergebnis != 0) {
    alle_schliessen();
    return std::unexpected(std::error_code(ergebnis, std::system_category()));
  }
  Kind kind;
  kind.kennung_ = kennung;
  kind.eingabe_ = rohre[0].schreiben;
  kind.ausgabe_ = rohre[1].lesen;
  kind.fehler_ = rohre[2].lesen;
  return kind;
}

Kind::Kind(Kind&& anderes) noexcept
    : kennung_(std::exchange(anderes.kennung_, -1)),
      eingabe_(std::exchange(anderes.eingabe_, -1)),
      ausgabe_(std::exchange(anderes.ausgabe_, -1)),
      fehler_(std::exchange(anderes.fehler_, -1)),
      ende_(std::exchange(anderes.ende_, std::nullopt)) {}

// The child held so far is ended and reaped first, which can take the grace period and the wait
// after SIGKILL; otherwise nobody would own it any more.
Kind& Kind::operator=(Kind&& anderes) noexcept {
  if (this == &anderes) return *this;
  beenden();
  schliessen();
  kennung_ = std::exchange(anderes.kennung_, -1);
  eingabe_ = std::exchange(anderes.eingabe_, -1);
  ausgabe_ = std::exchange(anderes.ausgabe_, -1);
  fehler_ = std::exchange(anderes.fehler_, -1);
  ende_ = std::exchange(anderes.ende_, std::nullopt);
  return *this;
}

Kind::~Kind() {
  beenden();
  schliessen();
}

void Kind::schliessen() {
  zu(eingabe_);
  zu(ausgabe_);
  zu(fehler_);
}

int Kind::eingabe_nehmen() { return std::exchange(eingabe_, -1); }
int Kind::ausgabe_nehmen() { return std::exchange(ausgabe_, -1); }
int Kind::fehler_nehmen() { return std::exchange(fehler_, -1); }
void Kind::eingabe_schliessen() { zu(eingabe_); }

// A child can be reaped just once, so the result is stored and later calls do not ask again. The
// number must be positive because waitpid(-1) would reap some other handle's child. A failed query
// counts as an unknown end, an interrupted one as still running.
bool Kind::laeuft() {
  if (kennung_ <= 0 || ende_) return false;
  int status = 0;
  const pid_t r = ::waitpid(kennung_, &status, WNOHANG);
  if (r == kennung_) ende_ = ende_aus(status);
  else if (r < 0 && errno != EINTR) ende_ = Ende{};
  return !ende_;
}

std::optional<Ende> Kind::warten(std::chrono::milliseconds hoechstens, std::chrono::milliseconds takt) {
  const auto frist = std::chrono::steady_clock::now() + hoechstens;
  while (laeuft()) {
    const auto jetzt = std::chrono::steady_clock::now();
    if (jetzt >= frist) return std::nullopt;
    // The last sleep is cut to the deadline: with 25 ms and a step of 10 ms it sleeps 10, 10 and
    // about 5.
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(takt, frist - jetzt));
  }
  return ende_;
}

std::optional<Ende> Kind::beenden(std::chrono::milliseconds gnadenfrist) {
  if (!laeuft()) return ende_;
  ::kill(-kennung_, SIGTERM);
  // A stopped child hears the TERM only once it runs again.
  ::kill(-kennung_, SIGCONT);
  if (!warten(gnadenfrist)) {
    ::kill(-kennung_, SIGKILL);
    warten(std::chrono::seconds(5));
  }
  return ende_;
}

void Kind::gruppe_toeten() {
  // With no child, -kennung_ would be 1 and name a foreign process.
  if (kennung_ > 0) ::kill(-kennung_, SIGKILL);
}

}  // namespace prozess

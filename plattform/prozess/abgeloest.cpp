/*
 * Starts a program detached by forking twice. The middle process exits at once and is reaped here,
 * while enkel_ausfuehren resets streams, descriptors and signal mask in the grandchild before
 * execve.
 */
#include "plattform/prozess/abgeloest.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "plattform/prozess/aufruf.hpp"

namespace prozess {

namespace {

// Runs in the grandchild, after fork in a process with threads: only calls that are safe
// there (open, dup2, close_range, chdir, sigprocmask, execve).
[[noreturn]] void enkel_ausfuehren(const char* programm, char** argv, char** envp, const char* ordner) {
  ::setpgid(0, 0);
  const int leer = ::open("/dev/null", O_RDWR);
  // Where the null device landed above 2, the close_range that follows closes that spare
  // descriptor too.
  for (int fd = 0; fd < 3; ++fd) ::dup2(leer, fd);
  ::close_range(3, ~0U, 0);
  // A blocked signal mask survives execve, so it is emptied here.
  sigset_t keine;
  sigemptyset(&keine);
  ::sigprocmask(SIG_SETMASK, &keine, nullptr);
  if (ordner && ::chdir(ordner) != 0) ::_exit(127);
  ::execve(programm, argv, envp);
  ::_exit(127);
}

}  // namespace

std::expected<void, std::error_code> abgeloest_starten(const Start& start) {
  // All strings and arrays are built before the fork, since allocating in the child of a threaded
  // process can deadlock.
  const std::string programm = start.programm.string();
  Aufruf aufruf(programm, start);
  char** argv = aufruf.argv();
  char** envp = aufruf.envp();
  const std::string ordner = start.ordner ? start.ordner->string() : std::string();

  const pid_t mitte = ::fork();
  if (mitte < 0) return std::unexpected(std::error_code(errno, std::system_category()));
  if (mitte == 0) {
    if (::fork() == 0) enkel_ausfuehren(programm.c_str(), argv, envp, ordner.empty() ? nullptr : ordner.c_str());
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(mitte, &status, 0) < 0 && errno == EINTR) {
  }
  return {};
}

}  // namespace prozess

#include "app/bau/oeffnen.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "kern/io/prozess.hpp"

extern char** environ;

namespace app {

void extern_oeffnen(const std::string& ziel) {
  const auto programm = kern::programm_suchen("xdg-open", kern::suchpfad());
  if (!programm) return;
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  for (int fd = 0; fd <= 2; ++fd) posix_spawn_file_actions_addopen(&aktionen, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  std::string name = "xdg-open";
  std::string argument = ziel;
  char* argv[] = {name.data(), argument.data(), nullptr};
  pid_t pid = -1;
  const int start = ::posix_spawn(&pid, programm->c_str(), &aktionen, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&aktionen);
  if (start != 0) return;
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace app

#include "kern/io/kindprozess.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <utility>

#include "kern/io/fehler.hpp"

extern char** environ;

namespace kern {

Kindprozess::Kindprozess(Kindprozess&& anderer) noexcept
    : pid_(std::exchange(anderer.pid_, -1)), status_(anderer.status_) {}

Kindprozess& Kindprozess::operator=(Kindprozess&& anderer) noexcept {
  if (this != &anderer) {
    beenden();
    pid_ = std::exchange(anderer.pid_, -1);
    status_ = anderer.status_;
  }
  return *this;
}

Kindprozess::~Kindprozess() { beenden(); }

std::optional<int> Kindprozess::warten(std::chrono::milliseconds hoechstens) {
  if (status_ || pid_ <= 0) return status_;
  auto frist = std::chrono::steady_clock::now() + hoechstens;
  while (true) {
    int status = 0;
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_ || (r < 0 && errno != EINTR)) {
      status_ = r == pid_ ? status : -1;
      return status_;
    }
    if (std::chrono::steady_clock::now() >= frist) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool Kindprozess::laeuft() { return pid_ > 0 && !warten(std::chrono::milliseconds(0)); }

void Kindprozess::beenden() {
  if (pid_ <= 0 || status_) return;
  ::kill(-pid_, SIGTERM);
  if (!warten(std::chrono::milliseconds(2000))) {
    ::kill(-pid_, SIGKILL);
    warten(std::chrono::milliseconds(5000));
  }
}

namespace {

struct Startmittel {
  posix_spawn_file_actions_t aktionen;
  posix_spawnattr_t attribute;
  Startmittel() {
    posix_spawn_file_actions_init(&aktionen);
    posix_spawnattr_init(&attribute);
  }
  ~Startmittel() {
    posix_spawn_file_actions_destroy(&aktionen);
    posix_spawnattr_destroy(&attribute);
  }
};

}  // namespace

std::expected<Kindprozess, std::string> prozess_starten(const Prozessauftrag& auftrag) {
  Startmittel mittel;
  for (int fd : {0, 1, 2}) {
    posix_spawn_file_actions_addopen(&mittel.aktionen, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  if (!auftrag.ordner.empty()) posix_spawn_file_actions_addchdir_np(&mittel.aktionen, auftrag.ordner.c_str());
  posix_spawnattr_setflags(&mittel.attribute, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&mittel.attribute, 0);
  sigset_t leer;
  sigemptyset(&leer);
  posix_spawnattr_setsigmask(&mittel.attribute, &leer);

  // A relative path names a file from the workbench's folder, not from the child's.
  std::string programm = auftrag.programm;
  if (programm.find('/') != std::string::npos && std::filesystem::path(programm).is_relative()) {
    std::error_code fehler;
    programm = std::filesystem::absolute(programm, fehler).string();
  }
  std::vector<char*> argv;
  argv.push_back(programm.data());
  for (const std::string& argument : auftrag.argumente) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  int fehler = ::posix_spawnp(&pid, programm.c_str(), &mittel.aktionen, &mittel.attribute, argv.data(), environ);
  if (fehler != 0) return std::unexpected(systemfehler_text(fehler));
  return Kindprozess(pid);
}

}  // namespace kern

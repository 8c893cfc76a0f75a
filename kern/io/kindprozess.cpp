#include "kern/io/kindprozess.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <utility>

#include "kern/io/fehler.hpp"
#include "kern/io/prozess.hpp"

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

std::expected<Kindprozess, std::string> prozess_starten(const Prozessauftrag& auftrag) {
  // A relative path names a file from the workbench's folder, not from the child's.
  std::string programm = auftrag.programm;
  if (programm.find('/') != std::string::npos && std::filesystem::path(programm).is_relative()) {
    std::error_code fehler;
    programm = std::filesystem::absolute(programm, fehler).string();
  }
  Kindstart start{programm, true, auftrag.argumente};
  if (!auftrag.ordner.empty()) start.ordner = auftrag.ordner;
  const auto pid = kind_starten(start);
  if (!pid) return std::unexpected(systemfehler_text(pid.error()));
  return Kindprozess(*pid);
}

}  // namespace kern

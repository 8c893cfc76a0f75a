#pragma once
// A started outside program that runs on beside the workbench (a local server, for example).
// It gets its own process group, so that ending it also ends the children it started.
#include <sys/types.h>

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kern {

class Kindprozess {
 public:
  explicit Kindprozess(pid_t pid) : pid_(pid) {}
  Kindprozess(Kindprozess&& anderer) noexcept;
  Kindprozess& operator=(Kindprozess&& anderer) noexcept;
  Kindprozess(const Kindprozess&) = delete;
  Kindprozess& operator=(const Kindprozess&) = delete;
  // Dropping the handle ends the process: nothing is left running unowned.
  ~Kindprozess();

  pid_t pid() const { return pid_; }
  bool laeuft();
  // The exit status once the process has ended within the wait, else nothing.
  std::optional<int> warten(std::chrono::milliseconds hoechstens);
  // SIGTERM to the group, SIGKILL after a grace period, then reaped.
  void beenden();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

struct Prozessauftrag {
  std::string programm;  // a command name (looked up in PATH) or a path
  std::vector<std::string> argumente;
  std::filesystem::path ordner;  // working directory; empty: the workbench's own
};

// Standard input, output and error of the child are connected to nothing. The error is the
// system's German text.
std::expected<Kindprozess, std::string> prozess_starten(const Prozessauftrag& auftrag);

}  // namespace kern

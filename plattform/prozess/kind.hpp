#pragma once
// One started child process. It runs in a process group of its own, so that ending it also ends
// whatever it started; dropping the handle ends the group and reaps the child, so nothing is
// left running unowned and no zombie stays behind.
#include <sys/types.h>

#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <system_error>

#include "plattform/prozess/start.hpp"

namespace prozess {

// How a reaped child ended: its exit code (0 to 255), or the signal that ended it; neither when
// its state could not be queried.
struct Ende {
  std::optional<int> code;
  int signal = 0;
  // "Exit-Code 1" or "Signal 9", for messages.
  std::string text() const;
};

class Kind {
 public:
  // The error is the system's error of the failed start (a missing program, a missing folder).
  static std::expected<Kind, std::error_code> starten(const Start& start);

  Kind(Kind&& anderes) noexcept;
  Kind& operator=(Kind&& anderes) noexcept;
  Kind(const Kind&) = delete;
  Kind& operator=(const Kind&) = delete;
  ~Kind();

  pid_t kennung() const { return kennung_; }

  // Our ends of the child's pipes, -1 where the stream is not a pipe or has been handed over.
  int eingabe() const { return eingabe_; }
  int ausgabe() const { return ausgabe_; }
  int fehler() const { return fehler_; }
  // Hands our end over to the caller, who closes it from then on.
  int eingabe_nehmen();
  int ausgabe_nehmen();
  int fehler_nehmen();
  void eingabe_schliessen();

  // Reaps the child without waiting when it has ended.
  bool laeuft();
  // Polls every `takt` until the child has ended or `hoechstens` has passed.
  std::optional<Ende> warten(std::chrono::milliseconds hoechstens,
                             std::chrono::milliseconds takt = std::chrono::milliseconds(10));
  std::optional<Ende> ende() const { return ende_; }

  // SIGTERM to the group, SIGKILL once the grace period has passed, then reaped. None when the
  // child did not end even after SIGKILL within five seconds (it stays owned and is tried again
  // by the destructor).
  std::optional<Ende> beenden(std::chrono::milliseconds gnadenfrist = std::chrono::seconds(2));
  // SIGKILL to the whole group at once, the children it left behind included; does not reap.
  void gruppe_toeten();

 private:
  Kind() = default;
  void schliessen();

  pid_t kennung_ = -1;
  int eingabe_ = -1;
  int ausgabe_ = -1;
  int fehler_ = -1;
  std::optional<Ende> ende_;
};

}  // namespace prozess

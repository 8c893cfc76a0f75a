#pragma once
// Running a project's build script: output lines stream back while it runs, and cancelling
// ends the script together with every process it started.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <variant>
#include <vector>

#include "plattform/prozess/leser.hpp"

namespace app {

struct SkriptZeile {
  std::string text;
  bool operator==(const SkriptZeile&) const = default;
};
// The run is over; no code when it was killed by a signal, cancelled or did not start.
struct SkriptEnde {
  std::optional<std::int32_t> code;
  bool operator==(const SkriptEnde&) const = default;
};
using SkriptMeldung = std::variant<SkriptZeile, SkriptEnde>;

// Called from several threads at once; false once nobody receives any more.
using SkriptSender = std::function<bool(SkriptMeldung)>;

struct SkriptAuftrag {
  std::string programm;
  std::vector<std::string> args = {};
  std::filesystem::path ordner;
  std::shared_ptr<std::atomic<bool>> abbrechen = {};  // none: only `stopp` ends the run early
  SkriptSender senden;
  // Set once nobody listens any more; the run then ends as if cancelled.
  std::stop_token stopp = {};
};

// Blocks until the script and the readers of its output have ended; the last message is
// always one `SkriptEnde`.
void skript_ausfuehren(const SkriptAuftrag& auftrag);

// A reader thread that sends every line of the pipe, trailing white space removed, until its
// end or until nobody receives; it closes the pipe.
prozess::Leser rohr_lesen(const SkriptSender& senden, int rohr);

// ".local/bin" and ".cargo/bin" of the home folder, then PATH, joined by ":"; empty when an
// entry itself holds ":".
std::string werkzeug_suchpfad();

}  // namespace app

#pragma once
// One process of the service with pipes on its standard input, output and error, started and
// ended by plattform/prozess (its own process group, so that it is ended with everything it
// started); here the frames are exchanged over its pipes.
#include <sys/types.h>

#include <chrono>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/prozess/kind.hpp"
#include "plattform/typst_dienst/rahmen.hpp"

namespace typst_dienst {

enum class Stoerung { Zeitablauf, Ende, Protokoll };

struct Fehlschlag {
  Stoerung art;
  std::string text;
  bool zugestellt = true;  // the whole request reached the process
};

class Kindprozess {
 public:
  // argumente[0] is the program's path; umgebung holds "NAME=wert" entries.
  static std::expected<std::unique_ptr<Kindprozess>, std::string> starten(
      const std::vector<std::string>& argumente, const std::vector<std::string>& umgebung,
      const std::filesystem::path& ordner);
  ~Kindprozess();
  Kindprozess(const Kindprozess&) = delete;
  Kindprozess& operator=(const Kindprozess&) = delete;

  // Writes the request (may be empty) and reads the next whole frame, both before the deadline.
  std::expected<Rahmen, Fehlschlag> austauschen(std::string_view anfrage, std::chrono::steady_clock::time_point frist);

  pid_t kennung() const { return kind_.kennung(); }
  bool laeuft();
  // How the process ended ("Signal 9", "Exit-Code 1"), for messages.
  std::string ende_text();
  // The last lines the process wrote to its standard error.
  const std::string& fehlerausgabe() const { return fehlerausgabe_; }
  // Ends the whole process group and reaps the process.
  void beenden();

 private:
  explicit Kindprozess(prozess::Kind kind);
  bool fehlerausgabe_lesen();
  bool ausgabe_lesen();

  prozess::Kind kind_;
  int eingabe_ = -1;  // our ends of its pipes, taken over from kind_
  int ausgabe_ = -1;
  int fehler_ = -1;
  RahmenLeser leser_;
  std::string fehlerausgabe_;
};

}  // namespace typst_dienst

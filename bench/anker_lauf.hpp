#pragma once
// Runs a benchmark's Node anchor: the script gets the service folder and a file of input, and
// answers one line per timed run that begins with its milliseconds; all runs at once, or one
// run for each number it is sent, in turns with the measurement it anchors.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "plattform/typst_dienst/dienst.hpp"

namespace bank {

inline std::vector<double> node_anker(const std::string& skript, const std::string& eingabe) {
  char muster[] = "/tmp/zandorel-bench-XXXXXX";
  int fd = ::mkstemp(muster);
  if (fd < 0) return {};
  bool geschrieben = ::write(fd, eingabe.data(), eingabe.size()) == static_cast<ssize_t>(eingabe.size());
  ::close(fd);
  std::vector<double> zeiten;
  int rohr[2];
  if (!geschrieben || ::pipe(rohr) != 0) {
    ::unlink(muster);
    return zeiten;
  }
  const std::string pfad = std::string(ZANDOREL_BENCHORDNER) + "/" + skript;
  const std::string ordner = typst_dienst::standard_einstellungen().ordner.string();
  pid_t kennung = ::fork();
  if (kennung == 0) {
    ::dup2(rohr[1], 1);
    ::close(rohr[0]);
    ::execlp("node", "node", pfad.c_str(), ordner.c_str(), muster, nullptr);
    ::_exit(127);
  }
  ::close(rohr[1]);
  if (FILE* aus = ::fdopen(rohr[0], "r")) {
    char zeile[256];
    while (std::fgets(zeile, sizeof zeile, aus)) zeiten.push_back(std::strtod(zeile, nullptr));
    std::fclose(aus);
  }
  if (kennung > 0) ::waitpid(kennung, nullptr, 0);
  ::unlink(muster);
  return zeiten;
}

// An anchor that stays up between its runs: each call to `lauf` sends the run's number and
// waits for its milliseconds.
class NodeAnkerImWechsel {
 public:
  NodeAnkerImWechsel(const std::string& skript, const std::string& eingabe) {
    int fd = ::mkstemp(datei_);
    if (fd < 0) return;
    bool geschrieben = ::write(fd, eingabe.data(), eingabe.size()) == static_cast<ssize_t>(eingabe.size());
    ::close(fd);
    int hin[2], zurueck[2];
    if (!geschrieben || ::pipe(hin) != 0) return;
    if (::pipe(zurueck) != 0) {
      ::close(hin[0]);
      ::close(hin[1]);
      return;
    }
    const std::string pfad = std::string(ZANDOREL_BENCHORDNER) + "/" + skript;
    const std::string ordner = typst_dienst::standard_einstellungen().ordner.string();
    kennung_ = ::fork();
    if (kennung_ == 0) {
      ::dup2(hin[0], 0);
      ::dup2(zurueck[1], 1);
      ::close(hin[1]);
      ::close(zurueck[0]);
      ::execlp("node", "node", pfad.c_str(), ordner.c_str(), datei_, nullptr);
      ::_exit(127);
    }
    ::close(hin[0]);
    ::close(zurueck[1]);
    hin_ = ::fdopen(hin[1], "w");
    zurueck_ = ::fdopen(zurueck[0], "r");
  }
  ~NodeAnkerImWechsel() {
    if (hin_) std::fclose(hin_);
    if (zurueck_) std::fclose(zurueck_);
    if (kennung_ > 0) ::waitpid(kennung_, nullptr, 0);
    ::unlink(datei_);
  }
  NodeAnkerImWechsel(const NodeAnkerImWechsel&) = delete;
  NodeAnkerImWechsel& operator=(const NodeAnkerImWechsel&) = delete;

  // The milliseconds of run `nummer`; none when the anchor is gone.
  std::optional<double> lauf(int nummer) {
    if (!hin_ || !zurueck_ || std::fprintf(hin_, "%d\n", nummer) < 0 || std::fflush(hin_) != 0) return std::nullopt;
    char zeile[256];
    if (!std::fgets(zeile, sizeof zeile, zurueck_)) return std::nullopt;
    return std::strtod(zeile, nullptr);
  }

 private:
  char datei_[32] = "/tmp/zandorel-bench-XXXXXX";
  pid_t kennung_ = -1;
  FILE* hin_ = nullptr;
  FILE* zurueck_ = nullptr;
};

// The anchor's times as the iterations' manual times.
inline void anker_zeiten_melden(benchmark::State& state, const std::vector<double>& zeiten) {
  std::size_t i = 0;
  for (auto _ : state) {
    if (i >= zeiten.size()) {
      state.SkipWithError("Node direkt fehlgeschlagen");
      break;
    }
    state.SetIterationTime(zeiten[i++] / 1000.0);
  }
}

}  // namespace bank

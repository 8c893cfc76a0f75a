#pragma once
// Runs a benchmark's Node anchor: the script gets the service folder and a file of input, and
// answers one line per timed run that begins with its milliseconds.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

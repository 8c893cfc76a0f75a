#pragma once
// The argument and environment vectors of a start, as the system calls take them, built before
// the start (after a fork only the finished vectors may be used).
#include <string>
#include <vector>

#include "plattform/prozess/start.hpp"

namespace prozess {

class Aufruf {
 public:
  // The program's own name as argv[0] is `programm`.
  Aufruf(const std::string& programm, const Start& start);
  Aufruf(const Aufruf&) = delete;
  Aufruf& operator=(const Aufruf&) = delete;

  char** argv() { return argv_.data(); }
  // The start's environment, or the one for children when it names none.
  char** envp();

 private:
  std::vector<std::string> argumente_;
  std::vector<std::string> umgebung_;
  std::vector<char*> argv_;
  std::vector<char*> envp_;
};

}  // namespace prozess

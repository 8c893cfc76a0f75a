#pragma once
// Records of the series profile that the chapter reader and the writers need.
#include <string>

namespace satz {

// One rubric: a level-3 heading beginning with `titel` opens a rubric of kind `art`.
struct Rubrik {
  std::string titel;
  std::string art;
  bool operator==(const Rubrik&) const = default;
};

}  // namespace satz

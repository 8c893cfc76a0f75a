#pragma once
// Line numbers of byte offsets: lines are counted at "\n" only, from 0.
#include <cstddef>
#include <string_view>
#include <vector>

namespace kern {

class Zeilenanfaenge {
 public:
  explicit Zeilenanfaenge(std::string_view text);
  // The line that holds the byte at the offset.
  std::size_t zeile(std::size_t offset) const;

 private:
  std::vector<std::size_t> anfaenge_;
};

}  // namespace kern

#pragma once
// What one run of the book build leaves: the files it wrote, its warnings and the page count of
// the greyscale print.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace satz {

struct SatzErgebnis {
  std::vector<std::filesystem::path> dateien;
  std::vector<std::string> hinweise;
  std::uint32_t seiten = 0;
};

}  // namespace satz

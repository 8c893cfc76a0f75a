#pragma once
// The files a build script left in the project's "out" folder.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace app {

struct Ausgabedatei {
  std::filesystem::path pfad;
  std::uint64_t groesse;
  bool operator==(const Ausgabedatei&) const = default;
};

// Regular files down to three folder levels below "{ordner}/out", changed at `seit` or later,
// with the extension epub, html, pdf, jpg, png or txt; sorted by path, then size.
std::vector<Ausgabedatei> ausgabe_dateien(const std::filesystem::path& ordner, std::filesystem::file_time_type seit);

}  // namespace app

#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace testhilfe {

class TempOrdner {
 public:
  TempOrdner() {
    std::string muster = (std::filesystem::temp_directory_path() / "zandorel-test-XXXXXX").string();
    pfad_ = ::mkdtemp(muster.data());
  }
  ~TempOrdner() {
    std::error_code ec;
    std::filesystem::permissions(pfad_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(pfad_, ec);
  }
  TempOrdner(const TempOrdner&) = delete;
  TempOrdner& operator=(const TempOrdner&) = delete;

  const std::filesystem::path& pfad() const { return pfad_; }
  std::filesystem::path operator/(std::string_view name) const { return pfad_ / name; }

 private:
  std::filesystem::path pfad_;
};

inline void datei_schreiben(const std::filesystem::path& pfad, std::string_view inhalt) {
  std::filesystem::create_directories(pfad.parent_path());
  std::ofstream aus(pfad, std::ios::binary);
  aus.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
}

inline std::string datei_lesen(const std::filesystem::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), {});
}

// Every ".md" file below the folder gets its blanks turned into "_": other words at the same
// size and change time, which only a reader that trusts size and time does not notice.
inline void woerter_unbemerkt_aendern(const std::filesystem::path& ordner) {
  for (const std::filesystem::directory_entry& e : std::filesystem::recursive_directory_iterator(ordner)) {
    if (e.path().extension() != ".md") continue;
    const std::filesystem::file_time_type zeit = std::filesystem::last_write_time(e.path());
    std::string text = datei_lesen(e.path());
    std::ranges::replace(text, ' ', '_');
    datei_schreiben(e.path(), text);
    std::filesystem::last_write_time(e.path(), zeit);
  }
}

}  // namespace testhilfe

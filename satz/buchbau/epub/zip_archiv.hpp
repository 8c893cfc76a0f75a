#pragma once
// A ZIP archive written entry by entry in the order of adding (libzip underneath). Every entry
// is dated 1980-01-01 00:00:00, the earliest time the format knows, so the same book gives the
// same bytes; entries are deflated unless stored is asked for.
#include <deque>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

struct zip;

namespace satz {

class ZipArchiv {
 public:
  // Opens the archive over the file, which is created or emptied first.
  static std::expected<ZipArchiv, std::string> anlegen(const std::filesystem::path& pfad);
  ZipArchiv(ZipArchiv&& anderes) noexcept;
  ZipArchiv& operator=(ZipArchiv&&) = delete;
  ~ZipArchiv();

  // The error is the ZIP library's text (a name written twice, for one).
  std::expected<void, std::string> eintragen(std::string_view name, std::string inhalt, bool gespeichert = false);

  // Writes the central directory and closes the file; what was added so far is kept.
  std::expected<void, std::string> abschliessen();

 private:
  explicit ZipArchiv(zip* archiv) : archiv_(archiv) {}
  zip* archiv_;
  // The library reads the entries' bytes only when it writes the archive.
  std::deque<std::string> inhalte_;
};

}  // namespace satz

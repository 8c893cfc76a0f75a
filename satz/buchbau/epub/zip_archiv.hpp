#pragma once
// A ZIP archive written entry by entry in the order of adding (libzip underneath). Every entry
// is dated 1980-01-01 00:00:00, the earliest time the format knows, so the same book gives the
// same bytes; entries are deflated unless stored is asked for.
#include <deque>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

struct zip;

namespace satz {

class ZipArchiv {
 public:
  // Opens the archive for the file. It is written under a temporary name in the file's folder
  // (kern::temporaere_datei) and takes the file's name when it is closed whole; until then, and
  // after an error, a file of that name keeps its old content.
  static std::expected<ZipArchiv, std::string> anlegen(const std::filesystem::path& pfad);
  ZipArchiv(ZipArchiv&& anderes) noexcept;
  ZipArchiv& operator=(ZipArchiv&&) = delete;
  ~ZipArchiv();

  // The error is the ZIP library's text (a name written twice, for one).
  std::expected<void, std::string> eintragen(std::string_view name, std::string inhalt, bool gespeichert = false);

  // Writes the central directory, closes the archive and renames it onto the file.
  std::expected<void, std::string> abschliessen();

 private:
  ZipArchiv(zip* archiv, std::filesystem::path ziel, std::filesystem::path temporaer)
      : archiv_(archiv), ziel_(std::move(ziel)), temporaer_(std::move(temporaer)) {}
  zip* archiv_;
  std::filesystem::path ziel_;
  std::filesystem::path temporaer_;
  // The library reads the entries' bytes only when it writes the archive.
  std::deque<std::string> inhalte_;
};

}  // namespace satz

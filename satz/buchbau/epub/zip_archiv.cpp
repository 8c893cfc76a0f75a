/*
 * Builds the archive through libzip in a temporary file beside the target. The calls go anlegen,
 * then eintragen for each entry, then abschliessen, which writes the data and moves the file into
 * place. The object owns the libzip handle, and a null archiv_ means there is nothing left to
 * discard, which the destructor relies on.
 */
#include "satz/buchbau/epub/zip_archiv.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <utility>

#include <fmt/format.h>

#include "kern/io/atomar.hpp"
#include "kern/io/fehler.hpp"

namespace satz {

namespace {

constexpr zip_uint16_t dos_zeit_mitternacht = 0;
// A DOS date packs years since 1980 from bit 9, the month from bit 5 and the day below: 0 + 32 + 1
// = 33.
constexpr zip_uint16_t dos_datum_1980_01_01 = (0 << 9) | (1 << 5) | 1;

bool nur_ascii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The message belongs to the error, so it is copied before zip_error_fini frees it.
std::string zipfehler(zip_error_t* fehler) {
  std::string text = zip_error_strerror(fehler);
  zip_error_fini(fehler);
  return text;
}

}  // namespace

std::expected<ZipArchiv, std::string> ZipArchiv::anlegen(const std::filesystem::path& pfad) {
  const std::filesystem::path temporaer = kern::temporaere_datei(pfad);
  // Opened once by hand so that a folder we may not write says so before any entry is packed.
  int datei = ::open(temporaer.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (datei < 0) return std::unexpected(fmt::format("{}: {}", pfad.string(), kern::systemfehler_text(errno)));
  ::close(datei);
  int code = 0;
  zip* archiv = zip_open(temporaer.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archiv == nullptr) {
    ::unlink(temporaer.c_str());
    zip_error_t fehler;
    zip_error_init_with_code(&fehler, code);
    return std::unexpected(fmt::format("{}: {}", pfad.string(), zipfehler(&fehler)));
  }
  return ZipArchiv(archiv, pfad, temporaer);
}

// The source is left with a null handle, so its destructor neither discards the archive nor
// deletes the temporary file.
ZipArchiv::ZipArchiv(ZipArchiv&& anderes) noexcept
    : archiv_(std::exchange(anderes.archiv_, nullptr)),
      ziel_(std::move(anderes.ziel_)),
      temporaer_(std::move(anderes.temporaer_)),
      inhalte_(std::move(anderes.inhalte_)) {}

// An archive left open by an error is dropped with its temporary file; the target stays as it was.
ZipArchiv::~ZipArchiv() {
  if (archiv_ == nullptr) return;
  zip_discard(archiv_);
  ::unlink(temporaer_.c_str());
}

std::expected<void, std::string> ZipArchiv::eintragen(std::string_view name, std::string inhalt, bool gespeichert) {
  // libzip gets only a pointer to these bytes (the last argument 0 leaves ownership here). A deque
  // keeps its elements in place as it grows at the back; in a vector, growth would move short
  // strings and leave the pointers dangling.
  const std::string& bytes = inhalte_.emplace_back(std::move(inhalt));
  zip_source_t* quelle = zip_source_buffer(archiv_, bytes.data(), bytes.size(), 0);
  if (quelle == nullptr) return std::unexpected(std::string(zip_strerror(archiv_)));
  zip_flags_t kodierung = nur_ascii(name) ? ZIP_FL_ENC_GUESS : ZIP_FL_ENC_UTF_8;
  zip_int64_t index = zip_file_add(archiv_, std::string(name).c_str(), quelle, kodierung);
  // The archive takes over the source only when adding succeeds; after a failure it is still ours
  // to free.
  if (index < 0) {
    zip_source_free(quelle);
    return std::unexpected(std::string(zip_strerror(archiv_)));
  }
  auto nummer = static_cast<zip_uint64_t>(index);
  if (zip_set_file_compression(archiv_, nummer, gespeichert ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) < 0 ||
      zip_file_set_dostime(archiv_, nummer, dos_zeit_mitternacht, dos_datum_1980_01_01, 0) < 0) {
    return std::unexpected(std::string(zip_strerror(archiv_)));
  }
  return {};
}

std::expected<void, std::string> ZipArchiv::abschliessen() {
  // If this fails the handle stays open, and the destructor discards it with the temporary file.
  if (zip_close(archiv_) < 0) return std::unexpected(std::string(zip_strerror(archiv_)));
  archiv_ = nullptr;
  if (::rename(temporaer_.c_str(), ziel_.c_str()) != 0) {
    // Saved first because unlink may overwrite errno.
    const int nummer = errno;
    ::unlink(temporaer_.c_str());
    return std::unexpected(fmt::format("{}: {}", ziel_.string(), kern::systemfehler_text(nummer)));
  }
  return {};
}

}  // namespace satz

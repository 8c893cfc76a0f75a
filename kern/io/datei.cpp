/*
 * Reads regular files into strings. A file is opened first and then judged through its descriptor,
 * so that the check and the reading concern the same file even if the path changes in between.
 * regulaere_oeffnen hands an open descriptor to its caller, which closes it after lesen_bis
 * whether the reading succeeded or not.
 */
#include "kern/io/datei.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kern/io/fehler.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace {

// Opens a regular file for reading. O_NONBLOCK keeps a FIFO from blocking the open; anything
// but a regular file is refused right after.
std::expected<int, std::string> regulaere_oeffnen(const std::filesystem::path& pfad, struct stat& st) {
  int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::unexpected(systemfehler_text(errno));
  std::string fehler;
  // Opening a folder for reading succeeds on POSIX systems, so its error has to be produced here.
  if (::fstat(fd, &st) != 0) fehler = systemfehler_text(errno);
  else if (S_ISDIR(st.st_mode)) fehler = systemfehler_text(EISDIR);
  else if (!S_ISREG(st.st_mode)) fehler = "Keine gewöhnliche Datei";
  if (!fehler.empty()) {
    ::close(fd);
    return std::unexpected(fehler);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Reads until the end or until more than `grenze` bytes were read.
std::expected<std::string, std::string> lesen_bis(int fd, std::size_t grenze, std::size_t vorab) {
  std::string inhalt;
  // vorab only saves reallocations. A file that reports size 0 but has content, as under /proc, is
  // still read to its end.
  inhalt.reserve(std::min(vorab, grenze));
  char puffer[1 << 16];
  while (inhalt.size() < grenze) {
    ssize_t n = ::read(fd, puffer, std::min(sizeof puffer, grenze - inhalt.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(systemfehler_text(errno));
    }
    if (n == 0) break;
    inhalt.append(puffer, static_cast<std::size_t>(n));
  }
  return inhalt;
}

}  // namespace

std::expected<std::string, std::string> datei_lesen(const std::filesystem::path& pfad, std::uintmax_t hoechstens) {
  struct stat st;
  auto fd = regulaere_oeffnen(pfad, st);
  if (!fd) return std::unexpected(fd.error());
  if (static_cast<std::uintmax_t>(st.st_size) > hoechstens) {
    ::close(*fd);
    return std::unexpected(fmt::format("Die Datei ist zu groß ({} Bytes)", st.st_size));
  }
  // One byte past the limit tells a file that grew while it was read.
  const std::size_t grenze = static_cast<std::size_t>(std::min<std::uintmax_t>(hoechstens, SIZE_MAX - 1)) + 1;
  // With a limit of 10, grenze is 11: a file of 10 bytes ends normally, while one that has grown
  // reaches 11 and is refused below. The SIZE_MAX - 1 above keeps the addition from wrapping to 0.
  auto inhalt = lesen_bis(*fd, grenze, static_cast<std::size_t>(st.st_size));
  ::close(*fd);
  if (inhalt && inhalt->size() > hoechstens)
    return std::unexpected(fmt::format("Die Datei ist zu groß ({} Bytes)", inhalt->size()));
  return inhalt;
}

// A longer file is cut without an error, possibly in the middle of a UTF-8 character.
std::expected<std::string, std::string> datei_anfang_lesen(const std::filesystem::path& pfad, std::size_t n) {
  struct stat st;
  auto fd = regulaere_oeffnen(pfad, st);
  if (!fd) return std::unexpected(fd.error());
  auto inhalt = lesen_bis(*fd, n, std::min<std::size_t>(n, static_cast<std::size_t>(st.st_size)));
  ::close(*fd);
  return inhalt;
}

std::expected<std::string, std::string> textdatei_lesen(const std::filesystem::path& pfad, std::uintmax_t hoechstens) {
  auto inhalt = datei_lesen(pfad, hoechstens);
  // A reading error passes through unchanged; the text check applies only to content that was
  // read.
  if (inhalt && !ist_gueltiges_utf8(*inhalt)) return std::unexpected(std::string("Kein gültiger UTF-8-Text"));
  return inhalt;
}

bool ist_datei(const std::filesystem::path& pfad) {
  // The overload with an error code does not throw for a missing file but yields false.
  std::error_code fehler;
  return std::filesystem::is_regular_file(pfad, fehler);
}

bool ist_datei(const std::filesystem::directory_entry& eintrag) {
  std::error_code fehler;
  return eintrag.is_regular_file(fehler);
}

}  // namespace kern

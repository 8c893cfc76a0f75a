#include "kern/io/datei.hpp"

#include <cerrno>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kern/io/fehler.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

std::expected<std::string, std::string> datei_lesen(const std::filesystem::path& pfad, std::uintmax_t hoechstens) {
  // O_NONBLOCK keeps a FIFO from blocking the open; it is refused right after.
  int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::unexpected(systemfehler_text(errno));
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int e = errno;
    ::close(fd);
    return std::unexpected(systemfehler_text(e));
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return std::unexpected(systemfehler_text(EISDIR));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::unexpected(std::string("Keine gewöhnliche Datei"));
  }
  if (static_cast<std::uintmax_t>(st.st_size) > hoechstens) {
    ::close(fd);
    return std::unexpected(fmt::format("Die Datei ist zu groß ({} Bytes)", st.st_size));
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string inhalt;
  inhalt.reserve(static_cast<std::size_t>(st.st_size));
  char puffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      return std::unexpected(systemfehler_text(e));
    }
    if (n == 0) break;
    inhalt.append(puffer, static_cast<std::size_t>(n));
    if (inhalt.size() > hoechstens) {
      ::close(fd);
      return std::unexpected(fmt::format("Die Datei ist zu groß ({} Bytes)", inhalt.size()));
    }
  }
  ::close(fd);
  return inhalt;
}

std::expected<std::string, std::string> textdatei_lesen(const std::filesystem::path& pfad, std::uintmax_t hoechstens) {
  auto inhalt = datei_lesen(pfad, hoechstens);
  if (inhalt && !ist_gueltiges_utf8(*inhalt)) return std::unexpected(std::string("Kein gültiger UTF-8-Text"));
  return inhalt;
}

}  // namespace kern

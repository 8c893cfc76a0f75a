#include "satz/buchbau/ausgabedatei.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <fmt/format.h>

#include "kern/io/fehler.hpp"

namespace satz {

std::expected<void, std::string> ausgabe_schreiben(const std::filesystem::path& pfad, std::string_view bytes) {
  auto fehler = [&](int nummer) {
    return std::unexpected(fmt::format("{}: {}", pfad.string(), kern::systemfehler_text(nummer)));
  };
  int datei = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (datei < 0) return fehler(errno);
  while (!bytes.empty()) {
    ssize_t n = ::write(datei, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int nummer = errno;
      ::close(datei);
      return fehler(nummer);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::close(datei) != 0) return fehler(errno);
  return {};
}

}  // namespace satz

/*
 * Creates folders and files with owner-only modes. A cache folder is chosen from the environment,
 * made, and then checked for kind and owner before its path is returned; file contents go out
 * through plain system calls.
 */
#include "kern/io/privatordner.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kern/io/fehler.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

std::string umgebung(const char* name) {
  const char* wert = std::getenv(name);
  return wert ? wert : "";
}

std::expected<fs::path, std::string> privat_anlegen(const fs::path& ordner) {
  std::error_code ec;
  // Only the parents are made here; if that fails, the mkdir below has nowhere to work and reports
  // it.
  fs::create_directories(ordner.parent_path(), ec);
  if (::mkdir(ordner.c_str(), 0700) != 0 && errno != EEXIST) return std::unexpected(systemfehler_text(errno));
  struct stat st;
  // lstat looks at the entry itself, so a link standing in the folder's place fails the directory
  // test, whatever it points to.
  if (::lstat(ordner.c_str(), &st) != 0) return std::unexpected(systemfehler_text(errno));
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    return std::unexpected(fmt::format("Der Ordner {} gehört nicht dem Benutzer", ordner.string()));
  if ((st.st_mode & 0077) != 0) ::chmod(ordner.c_str(), 0700);
  return ordner;
}

}  // namespace

std::expected<fs::path, std::string> privater_cacheordner(std::string_view name) {
  const std::string cache = umgebung("XDG_CACHE_HOME"), home = umgebung("HOME");
  if (!cache.empty()) return privat_anlegen(fs::path(cache) / "zandorel" / name);
  if (!home.empty()) return privat_anlegen(fs::path(home) / ".cache" / "zandorel" / name);
  // mkdtemp replaces the six X in place, so the string must be writable and afterwards holds the
  // real name.
  std::string muster = (fs::temp_directory_path() / fmt::format("zandorel-{}-XXXXXX", name)).string();
  if (!::mkdtemp(muster.data())) return std::unexpected(systemfehler_text(errno));
  return fs::path(muster);
}

std::expected<void, std::string> privat_schreiben(const fs::path& pfad, std::string_view inhalt) {
  int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return std::unexpected(systemfehler_text(errno));
  while (!inhalt.empty()) {
    ssize_t n = ::write(fd, inhalt.data(), inhalt.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because close may overwrite errno.
      const int e = errno;
      ::close(fd);
      return std::unexpected(systemfehler_text(e));
    }
    // write may take fewer bytes than offered; the remainder goes out in the next round.
    inhalt.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::close(fd) != 0) return std::unexpected(systemfehler_text(errno));
  return {};
}

}  // namespace kern

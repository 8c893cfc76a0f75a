/*
 * Replaces a file by filling a temporary one and renaming it over the target. The order of the
 * steps carries the promise: the content is flushed before the rename, so the target's name does
 * not come to stand for data still missing on disk, and the folder is flushed afterwards to make
 * the rename itself lasting.
 */
#include "kern/io/atomar.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace fs = std::filesystem;

fs::path temporaere_datei(const fs::path& ziel) {
  std::string name = ziel.filename().string();
  if (name.empty() || name == "." || name == ".." || !ist_gueltiges_utf8(name)) name = "datei";
  return ziel.parent_path() / ("." + name + ".tmp.zandorel");
}

namespace {

std::unexpected<std::string> fehler() { return std::unexpected(systemfehler_text(errno)); }

// write may take only part of the bytes, so the loop goes on with the rest; a call interrupted by
// a signal is repeated.
std::expected<void, std::string> alles_schreiben(int fd, std::string_view inhalt) {
  while (!inhalt.empty()) {
    ssize_t n = ::write(fd, inhalt.data(), inhalt.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fehler();
    }
    inhalt.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// Opens the temporary file for writing; a symbolic link in its place is removed, not followed.
int temporaere_oeffnen(const fs::path& pfad) {
  struct stat st;
  if (::lstat(pfad.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) ::unlink(pfad.c_str());
  // O_TRUNC empties a file left over from an earlier run, and O_NOFOLLOW makes the open fail if a
  // link appears after the check.
  return ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Errors are dropped here because the target already has its new content by then.
void ordner_sichern(const fs::path& ordner) {
  int fd = ::open(ordner.empty() ? "." : ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::expected<void, std::string> atomar_schreiben(const fs::path& ziel, std::string_view inhalt) {
  return atomar_schreiben(ziel, inhalt, temporaere_datei(ziel));
}

std::expected<void, std::string> atomar_schreiben(const fs::path& ziel, std::string_view inhalt, const fs::path& tmp) {
  const fs::path ordner = ziel.parent_path();
  if (!ordner.empty()) {
    std::error_code ec;
    fs::create_directories(ordner, ec);
    if (ec) return std::unexpected(systemfehler_text(ec));
  }
  int fd = temporaere_oeffnen(tmp);
  if (fd < 0) return fehler();
  auto geschrieben = alles_schreiben(fd, inhalt);
  if (geschrieben && ::fsync(fd) != 0) geschrieben = fehler();
  // The descriptor is closed after a failure too, but an earlier error is kept because it names
  // the cause.
  if (::close(fd) != 0 && geschrieben) geschrieben = fehler();
  if (!geschrieben) {
    // A half-written file would keep the space a full disk needs for the next save.
    ::unlink(tmp.c_str());
    return geschrieben;
  }
  // rename replaces the target in one step only within one file system, hence the temporary file
  // in the same folder.
  if (::rename(tmp.c_str(), ziel.c_str()) != 0) return fehler();
  ordner_sichern(ordner);
  return {};
}

// The source is read completely before the target is touched, within the default size limit of
// datei_lesen.
std::expected<void, std::string> atomar_kopieren(const fs::path& quelle, const fs::path& ziel) {
  auto inhalt = datei_lesen(quelle);
  if (!inhalt) return std::unexpected(inhalt.error());
  return atomar_schreiben(ziel, *inhalt);
}

bool ist_temporaere_datei(std::string_view name) {
  static constexpr std::string_view endung = ".tmp.zandorel";
  if (name.size() <= 1 + endung.size() || name[0] != '.') return false;
  if (name.ends_with(endung)) return true;
  // The ZIP library's own: a dot and six letters or digits behind ours.
  constexpr std::size_t eigene = 7;
  if (name.size() <= 1 + endung.size() + eigene || name[name.size() - eigene] != '.') return false;
  const std::string_view zusatz = name.substr(name.size() - eigene + 1);
  const bool zufall = std::ranges::all_of(zusatz, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
  // So ".a.tmp.zandorel.Ab12Cd" is recognised, while ".a.tmp.zandorel.Ab1" is not.
  return zufall && name.substr(0, name.size() - eigene).ends_with(endung);
}

}  // namespace kern

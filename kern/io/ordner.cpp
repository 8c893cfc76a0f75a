/*
 * Walks one open folder entry by entry and asks for each status relative to the folder's
 * descriptor, keeping regular files only.
 */
#include "kern/io/ordner.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <string_view>

namespace kern {

namespace {

struct OrdnerSchliessen {
  void operator()(DIR* d) const { ::closedir(d); }
};

Zeitpunkt aenderungszeit(const struct stat& st) {
  const auto seit = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
  return Zeitpunkt(std::chrono::duration_cast<Zeitpunkt::duration>(seit));
}

}  // namespace

std::vector<Ordnerdatei> ordnerdateien(const std::filesystem::path& ordner) {
  std::vector<Ordnerdatei> dateien;
  const std::unique_ptr<DIR, OrdnerSchliessen> offen(::opendir(ordner.c_str()));
  if (!offen) return dateien;
  // The descriptor belongs to the DIR stream and ends with its closedir, so it must not be closed
  // separately.
  const int fd = ::dirfd(offen.get());
  while (const dirent* eintrag = ::readdir(offen.get())) {
    const std::string_view name = eintrag->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    // Flag 0 follows links: a link to a regular file is listed with its target's size and time,
    // while a dangling one fails here.
    if (::fstatat(fd, eintrag->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
    dateien.push_back(Ordnerdatei{std::string(name), static_cast<std::uint64_t>(st.st_size), aenderungszeit(st)});
  }
  return dateien;
}

}  // namespace kern

/*
 * Streams tar.gz and ZIP archives through libarchive from an open descriptor into a target folder.
 * Both entry points open a reader, let one shared loop walk the headers and turn the internal
 * error into the text the caller gets. An entry's name has to pass sicherer_name before it is
 * joined to the target. A ZIP is read twice, first to count its entries for the progress reports,
 * so its descriptor must be seekable.
 */
#include "app/installer/entpacken.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "kern/io/fehler.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t PUFFER = 32 * 1024;

using Leser = std::unique_ptr<archive, decltype(&archive_read_free)>;

struct Fehler {
  enum Art { Archiv, Lesen, Ordner, Schreiben } art;
  std::string text;
};

// A null reader means that opening failed. Freeing a reader leaves the descriptor open, since
// libarchive does not own one passed to archive_read_open_fd; the callers close it.
Leser leser_oeffnen(int datei, bool zip) {
  Leser a(archive_read_new(), archive_read_free);
  if (zip) {
    archive_read_support_format_zip(a.get());
  } else {
    archive_read_support_filter_gzip(a.get());
    archive_read_support_format_tar(a.get());
  }
  if (archive_read_open_fd(a.get(), datei, PUFFER) != ARCHIVE_OK) return Leser(nullptr, archive_read_free);
  return a;
}

std::string leserfehler(archive* a) {
  const char* text = archive_error_string(a);
  // libarchive may have no text for an error, and a std::string must not be built from a null
  // pointer.
  return text ? text : "unbekannter Fehler";
}

bool ordner_anlegen(const fs::path& ordner, std::error_code& fehler) {
  fs::create_directories(ordner, fehler);
  return !fehler;
}

// Copies the data of the entry whose header was read last, so it must run before the next header
// is fetched. On an error the partly written file stays where it is.
std::expected<void, Fehler> datei_schreiben(archive* a, archive_entry* eintrag, const fs::path& pfad, bool zeit) {
  std::error_code ec;
  if (!ordner_anlegen(pfad.parent_path(), ec)) return std::unexpected(Fehler{Fehler::Ordner, kern::systemfehler_text(ec)});
  // A name that occurs twice overwrites the earlier file. O_NOFOLLOW makes the open fail when the
  // last part of the path is a symbolic link.
  const int datei = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (datei < 0) return std::unexpected(Fehler{Fehler::Schreiben, kern::systemfehler_text(errno)});
  std::vector<char> puffer(PUFFER);
  for (;;) {
    const la_ssize_t n = archive_read_data(a, puffer.data(), puffer.size());
    if (n == 0) break;
    if (n < 0) {
      ::close(datei);
      return std::unexpected(Fehler{Fehler::Lesen, leserfehler(a)});
    }
    // write may take fewer bytes than offered: if 20000 of 32768 go out first, the next round
    // sends the remaining 12768.
    for (la_ssize_t geschrieben = 0; geschrieben < n;) {
      const ssize_t m = ::write(datei, puffer.data() + geschrieben, static_cast<std::size_t>(n - geschrieben));
      if (m < 0 && errno == EINTR) continue;
      if (m <= 0) {
        // A write that returns 0 sets no errno, so it is reported as a full disk.
        const int e = m < 0 ? errno : ENOSPC;
        ::close(datei);
        return std::unexpected(Fehler{Fehler::Schreiben, kern::systemfehler_text(e)});
      }
      geschrieben += m;
    }
  }
  // Unlike the mode given to open, fchmod is not narrowed by the umask, so the entry's execute
  // bits arrive in full. Set-user-ID and similar bits are masked off; an entry with mode 0 keeps
  // the mode from open.
  if (const auto rechte = archive_entry_perm(eintrag) & 0777; rechte != 0) ::fchmod(datei, rechte);
  if (zeit && archive_entry_mtime_is_set(eintrag)) {
    // Set after the last write, which would otherwise renew the modification time. UTIME_OMIT
    // leaves the access time alone.
    const timespec zeiten[2] = {{0, UTIME_OMIT}, {archive_entry_mtime(eintrag), archive_entry_mtime_nsec(eintrag)}};
    ::futimens(datei, zeiten);
  }
  // Some file systems report a failed write only on close, so its result counts as well.
  if (::close(datei) != 0) return std::unexpected(Fehler{Fehler::Schreiben, kern::systemfehler_text(errno)});
  return {};
}

// Walks the archive; `zip` decides the details that differ between the two formats.
std::expected<void, Fehler> alle_eintraege(archive* a, const fs::path& ziel, bool zip, std::size_t anzahl,
                                           const EntpackFortschritt& melden) {
  archive_entry* eintrag = nullptr;
  for (std::size_t i = 0;; ++i) {
    const int r = archive_read_next_header(a, &eintrag);
    if (r == ARCHIVE_EOF) return {};
    // A warning still delivers a usable entry; only worse results end the walk. Failing at the
    // very first header means an unreadable archive, later on a read error, and zip_entpacken
    // words the two differently.
    if (r < ARCHIVE_WARN) return std::unexpected(Fehler{i == 0 ? Fehler::Archiv : Fehler::Lesen, leserfehler(a)});
    const char* roh = archive_entry_pathname(eintrag);
    const std::string name = roh ? roh : "";
    const auto sicher = sicherer_name(name);
    const auto art = archive_entry_filetype(eintrag);
    // Skipped entries still advance i, which keeps the index in step with the count from
    // eintraege_zaehlen.
    if (!sicher || archive_entry_hardlink(eintrag) || (art != AE_IFREG && art != AE_IFDIR)) continue;
    const fs::path pfad = ziel / *sicher;
    std::error_code ec;
    if (art == AE_IFDIR || name.ends_with('/') || name.ends_with('\\')) {
      if (!ordner_anlegen(pfad, ec)) return std::unexpected(Fehler{Fehler::Ordner, kern::systemfehler_text(ec)});
      continue;
    }
    if (auto geschrieben = datei_schreiben(a, eintrag, pfad, !zip); !geschrieben) return geschrieben;
    // Folders and skipped entries never get here, so one that sits at index 50 leaves that report
    // out.
    if (zip && melden && i % 50 == 0) melden(i, anzahl);
  }
}

// Stops at the first error and returns the count so far, 0 for an unreadable archive. It moves the
// descriptor's offset, so zip_entpacken rewinds before it opens the second reader.
std::size_t eintraege_zaehlen(int datei) {
  Leser a = leser_oeffnen(datei, true);
  std::size_t anzahl = 0;
  archive_entry* eintrag = nullptr;
  while (a) {
    const int r = archive_read_next_header(a.get(), &eintrag);
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) break;
    ++anzahl;
  }
  return anzahl;
}

}  // namespace

std::optional<fs::path> sicherer_name(std::string_view name) {
  std::string text(name);
  std::replace(text.begin(), text.end(), '\\', '/');
  const fs::path pfad(text);
  if (text.empty() || pfad.is_absolute()) return std::nullopt;
  const fs::path normal = pfad.lexically_normal();
  // Normalising leaves a surviving ".." only at the front, so the first part is enough to check:
  // "a/../b" becomes "b" and passes, "a/../../b" becomes "../b" and is refused.
  if (normal.empty() || *normal.begin() == ".." || normal == ".") return std::nullopt;
  return normal;
}

std::expected<void, std::string> tar_gz_entpacken(int datei, const fs::path& ziel) {
  Leser a = leser_oeffnen(datei, false);
  if (!a) {
    ::close(datei);
    return std::unexpected("Auspacken fehlgeschlagen: Archiv nicht lesbar");
  }
  auto ergebnis = alle_eintraege(a.get(), ziel, false, 0, {});
  a.reset();
  ::close(datei);
  if (!ergebnis) return std::unexpected(fmt::format("Auspacken fehlgeschlagen: {}", ergebnis.error().text));
  return {};
}

std::expected<void, std::string> zip_entpacken(int datei, const fs::path& ziel, const EntpackFortschritt& melden) {
  const std::size_t anzahl = eintraege_zaehlen(datei);
  ::lseek(datei, 0, SEEK_SET);
  Leser a = leser_oeffnen(datei, true);
  if (!a) {
    ::close(datei);
    return std::unexpected("Archiv nicht lesbar: kein ZIP-Archiv");
  }
  auto ergebnis = alle_eintraege(a.get(), ziel, true, anzahl, melden);
  a.reset();
  ::close(datei);
  if (!ergebnis) {
    const auto& f = ergebnis.error();
    if (f.art == Fehler::Archiv) return std::unexpected(fmt::format("Archiv nicht lesbar: {}", f.text));
    if (f.art == Fehler::Schreiben) return std::unexpected(fmt::format("Schreiben fehlgeschlagen (genug Speicherplatz?): {}", f.text));
    return std::unexpected(f.text);
  }
  return {};
}

}  // namespace app

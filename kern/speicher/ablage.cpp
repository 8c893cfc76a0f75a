/*
 * Works out where a volume's backups, snapshots and copies lie and what they are called, and
 * limits how many snapshots pile up. One key per part names its folder under both "backups" and
 * "snapshots". Numbers and ages are read from the folder's contents each time, with no counter
 * kept elsewhere. Folder scans use error codes, so a missing folder acts like an empty one instead
 * of throwing.
 */
#include "kern/speicher/ablage.hpp"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <vector>

#include <fmt/format.h>

#include "kern/io/datei.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace fs = std::filesystem;

fs::path projektordner(const fs::path& band) { return band / projektordner_name; }

namespace {

std::string stamm(std::string_view teil_datei) { return fs::path(teil_datei).stem().string(); }

// An unsigned 32-bit decimal: an optional '+', digits only, no overflow.
std::optional<std::uint32_t> zahl_lesen(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::uint32_t wert = 0;
  // from_chars reports overflow: 4294967295 is still read, 4294967296 gives none. The digit check
  // above has already turned away signs such as "-" and an empty text.
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  if (fehler != std::errc() || ende != text.data() + text.size()) return std::nullopt;
  return wert;
}

}  // namespace

namespace {

// Looks at the entry itself without following a link, so a link to a missing target counts as
// present. A status that cannot be read counts as absent.
bool vorhanden(const fs::path& pfad) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(pfad, ec));
}

bool teilt_stamm(const Buch& buch, const Teil& teil) {
  const std::string eigener = stamm(teil.datei);
  return std::ranges::any_of(buch.teile, [&](const Teil& anderer) {
    return anderer.datei != teil.datei && stamm(anderer.datei) == eigener;
  });
}

// The book must have a folder, as it is dereferenced unchecked. A whole-name folder under either
// "backups" or "snapshots" decides the key for both, so a part's two folders always carry the same
// name.
std::string ordnerschluessel(const Buch& buch, const Teil& teil) {
  const std::string name = fs::path(teil.datei).filename().string();
  const fs::path projekt = projektordner(*buch.ordner);
  if (teilt_stamm(buch, teil) || vorhanden(projekt / "backups" / name) || vorhanden(projekt / "snapshots" / name))
    return name;
  return stamm(teil.datei);
}

}  // namespace

fs::path sicherungsordner(const Buch& buch, const Teil& teil) {
  return projektordner(*buch.ordner) / "backups" / ordnerschluessel(buch, teil);
}

fs::path snapshotordner(const Buch& buch, const Teil& teil) {
  return projektordner(*buch.ordner) / "snapshots" / ordnerschluessel(buch, teil);
}

std::optional<std::uint32_t> sicherungsnummer_lesen(std::string_view stem, const fs::path& pfad) {
  const std::string name = pfad.filename().string();
  const std::string praefix = std::string(stem) + "-";
  static constexpr std::string_view suffix = ".md";
  // The length check keeps prefix and suffix from overlapping and the subtraction below from
  // wrapping. With the stem "teil-1", "teil-1-12.md" has 12 characters, 7 of prefix and 3 of
  // suffix, which leaves "12".
  if (!ist_gueltiges_utf8(name) || name.size() < praefix.size() + suffix.size()) return std::nullopt;
  if (!name.starts_with(praefix) || !name.ends_with(suffix)) return std::nullopt;
  return zahl_lesen(std::string_view(name).substr(praefix.size(), name.size() - praefix.size() - suffix.size()));
}

// Gaps are not filled: with 1, 2 and 5 present the next number is 6. Files whose names do not fit
// the stem are passed over.
std::uint32_t naechste_sicherungsnummer(const fs::path& ordner, std::string_view stem) {
  std::uint32_t groesste = 0;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    if (!ist_datei(*it) || it->path().extension() != ".md") continue;
    if (auto nummer = sicherungsnummer_lesen(stem, it->path())) groesste = std::max(groesste, *nummer);
  }
  return groesste + 1;
}

bool snapshot_faellig(const fs::path& ordner, std::chrono::nanoseconds mindestalter) {
  std::optional<fs::file_time_type> neueste;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    // An entry whose time cannot be read is skipped and does not end the scan; if none can be
    // read, a snapshot is due.
    std::error_code zeit_fehler;
    const fs::file_time_type zeit = it->last_write_time(zeit_fehler);
    if (zeit_fehler) continue;
    if (!neueste || zeit > *neueste) neueste = zeit;
  }
  if (!neueste) return true;
  const fs::file_time_type jetzt = fs::file_time_type::clock::now();
  if (*neueste > jetzt) return false;
  return jetzt - *neueste >= mindestalter;
}

void snapshots_begrenzen(const fs::path& ordner) {
  std::vector<fs::path> dateien;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec))
    if (it->path().extension() == ".md") dateien.push_back(it->path());
  // After a broken scan the list may be incomplete, so nothing is deleted.
  if (ec || dateien.size() <= snapshots_hoechstens) return;
  // Relies on names that begin with zeitstempel's stamp, where name order is age order. Of 203
  // files the first 3, the oldest, are then removed.
  std::ranges::sort(dateien, [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  for (std::size_t i = 0; i < dateien.size() - snapshots_hoechstens; ++i) {
    std::error_code loesch_fehler;
    fs::remove(dateien[i], loesch_fehler);
  }
}

std::string zeitstempel(std::chrono::system_clock::time_point zeit) {
  const std::time_t sekunden = std::chrono::system_clock::to_time_t(zeit);
  std::tm lokal{};
  ::localtime_r(&sekunden, &lokal);
  char puffer[32];
  const std::size_t laenge = std::strftime(puffer, sizeof puffer, "%Y%m%d-%H%M%S", &lokal);
  return std::string(puffer, laenge);
}

// The stamp is fixed once before the loop, so all candidates share it and differ only in the
// number. A dangling link also counts as a taken name.
fs::path freier_kopiepfad(const fs::path& ordner, std::chrono::system_clock::time_point zeit, std::string_view name) {
  const std::string stempel = zeitstempel(zeit);
  fs::path pfad = ordner / fmt::format("{}-{}", stempel, name);
  for (unsigned n = 2; vorhanden(pfad); ++n) pfad = ordner / fmt::format("{}-{}-{}", stempel, n, name);
  return pfad;
}

}  // namespace kern

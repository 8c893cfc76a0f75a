/*
 * Loads the settings with the defaults as the answer to every failure, and notes whether a file
 * was there all the same. That note has to travel from reading to writing: it makes the write move
 * the refused file aside first, and a successful write clears it. Without it the defaults would
 * replace a file the user might still want to repair.
 */
#include "app/einstellungen/datei.hpp"

#include <ctime>

#include <fmt/format.h>

#include "app/einstellungen/dateitext.hpp"
#include "app/einstellungen/lesen.hpp"
#include "kern/io/atomar.hpp"
#include "kern/io/benutzerordner.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/text/unicode.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

// 64 shifted by 20 bits is 67,108,864 bytes, the limit handed to the file reader.
constexpr std::uintmax_t HOECHSTENS = std::uintmax_t(64) << 20;

std::expected<Einstellungen, std::string> datei_einlesen(const fs::path& datei) {
  auto text = kern::datei_lesen(datei, HOECHSTENS);
  if (!text) return std::unexpected(text.error());
  if (!kern::ist_gueltiges_utf8(*text)) return std::unexpected("Die Datei ist kein UTF-8");
  return einstellungen_lesen(*text);
}

std::string zeitstempel() {
  std::time_t jetzt = std::time(nullptr);
  std::tm ortszeit{};
  ::localtime_r(&jetzt, &ortszeit);
  // The format yields 8 + 1 + 6 = 15 characters for a four-digit year, which fits with its
  // terminator.
  char puffer[32];
  std::strftime(puffer, sizeof puffer, "%Y%m%d-%H%M%S", &ortszeit);
  return puffer;
}

// Looks for a free name, because a rename can replace an existing file. The second copy within one
// second ends in "-2". symlink_status does not follow links, so a dangling link also counts as
// taken.
fs::path kopie_pfad(const fs::path& datei) {
  std::string stamm = "einstellungen-unlesbar-" + zeitstempel();
  fs::path kopie = datei.parent_path() / (stamm + ".json");
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(kopie, ec)); ++n)
    kopie = datei.parent_path() / fmt::format("{}-{}.json", stamm, n);
  return kopie;
}

// The defaults were used for a file the reader refused; the user's file must survive the write.
std::expected<void, std::string> unlesbares_behalten(const fs::path& datei) {
  std::error_code ec;
  // With no file there, nothing needs keeping and the write may go ahead.
  if (!fs::exists(fs::symlink_status(datei, ec))) return {};
  fs::path kopie = kopie_pfad(datei);
  // The copy lies in the same folder, so the rename moves the entry without copying its content.
  fs::rename(datei, kopie, ec);
  if (ec)
    return std::unexpected(fmt::format("Die unlesbaren Einstellungen ließen sich nicht beiseitelegen: {}",
                                       kern::systemfehler_text(ec)));
  return {};
}

}  // namespace

GeleseneEinstellungen einstellungen_einlesen(const std::optional<fs::path>& ordner) {
  if (!ordner) return {einstellungen_standard(), false};
  const fs::path datei = *ordner / EINSTELLUNGS_DATEI;
  if (auto gelesen = datei_einlesen(datei)) return {std::move(*gelesen), false};
  std::error_code ec;
  // Tells a missing file, which is normal and gives false, from one that exists but could not be
  // used.
  return {einstellungen_standard(), fs::exists(fs::symlink_status(datei, ec))};
}

Einstellungen einstellungen_laden(const std::optional<fs::path>& ordner) {
  return einstellungen_einlesen(ordner).einstellungen;
}

std::expected<void, std::string> einstellungen_speichern(const Einstellungen& einstellungen, const fs::path& datei,
                                                         bool unlesbare_beiseitelegen) {
  if (unlesbare_beiseitelegen) {
    auto behalten = unlesbares_behalten(datei);
    // Leaving here keeps the unreadable file in place, since the write below would replace it.
    if (!behalten) return behalten;
  }
  return kern::atomar_schreiben(datei, einstellungen_text(einstellungen));
}

void einstellungen_schreiben(const Einstellungen& einstellungen, bool& unlesbare_datei) {
  auto ordner = kern::konfig_ordner();
  if (!ordner) return;
  // The mark falls only when the whole save succeeds. If the file was moved aside but the write
  // failed, the next call finds nothing to move and simply writes.
  if (einstellungen_speichern(einstellungen, *ordner / EINSTELLUNGS_DATEI, unlesbare_datei)) unlesbare_datei = false;
}

}  // namespace app

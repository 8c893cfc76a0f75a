#include "kern/speicher/papierkorb.hpp"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/speicher/ablage.hpp"
#include "kern/speicher/reihenfolge.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t stempel_laenge = 15;

std::vector<fs::path> dateien_mit(const fs::path& ordner, std::string_view endung) {
  std::vector<fs::path> dateien;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    if (ist_datei(*it) && it->path().extension() == endung) dateien.push_back(it->path());
  }
  return dateien;
}

std::optional<Zeitpunkt> stempelzeit(std::string_view name) {
  if (name.size() < stempel_laenge || !ist_gueltiges_utf8(name.substr(0, stempel_laenge))) return std::nullopt;
  return zeitstempel_lesen(name.substr(0, stempel_laenge));
}

std::string titel_lesen(std::string_view text) {
  while (!text.empty()) {
    const std::size_t ende = std::min(text.find('\n'), text.size());
    std::string_view zeile = text.substr(0, ende);
    text.remove_prefix(std::min(ende + 1, text.size()));
    if (zeile.ends_with('\r')) zeile.remove_suffix(1);
    if (!zeile.starts_with('#') && !zeile.starts_with("= ")) continue;
    zeile.remove_prefix(std::min(zeile.find_first_not_of("#="), zeile.size()));
    zeile = zeile.substr(0, zeile.find_first_of("{<"));
    return std::string(trimmen(zeile));
  }
  return {};
}

// The part's own file name: the bin file's name without its time stamp.
std::string teilname(const fs::path& pfad) {
  std::string datei = pfad.filename().string();
  if (!ist_gueltiges_utf8(datei)) return {};
  if (stempelzeit(datei) && datei.size() >= stempel_laenge + 1) return datei.substr(stempel_laenge + 1);
  return datei;
}

std::optional<PapierkorbEintrag> eintrag_lesen(const fs::path& pfad) {
  std::string datei = pfad.filename().string();
  if (!ist_gueltiges_utf8(datei)) datei.clear();
  std::optional<Zeitpunkt> zeit = stempelzeit(datei);
  PapierkorbEintrag eintrag{.pfad = pfad, .name = teilname(pfad), .titel = {}, .zeit = {}};
  if (!zeit) {
    std::error_code ec;
    const auto geaendert = fs::last_write_time(pfad, ec);
    if (ec) return std::nullopt;
    zeit = aus_dateizeit(geaendert);
  }
  eintrag.zeit = *zeit;
  const std::string text = textdatei_lesen(pfad).value_or("");
  eintrag.titel = titel_lesen(text);
  if (eintrag.titel.empty()) eintrag.titel = eintrag.name;
  std::error_code ec;
  const std::uintmax_t groesse = fs::file_size(pfad, ec);
  eintrag.groesse = ec ? 0 : groesse;
  eintrag.wortzahl = woerter_zaehlen(text);
  return eintrag;
}

bool vorhanden(const fs::path& pfad) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(pfad, ec));
}

std::string freier_name(const fs::path& ordner, const std::string& name) {
  if (!vorhanden(ordner / name)) return name;
  const std::size_t punkt = name.rfind('.');
  const std::string stamm = punkt == std::string::npos ? name : name.substr(0, punkt);
  const std::string endung = punkt == std::string::npos ? "md" : name.substr(punkt + 1);
  std::string kandidat = fmt::format("{}-zurueck.{}", stamm, endung);
  for (unsigned n = 2; vorhanden(ordner / kandidat); ++n) kandidat = fmt::format("{}-zurueck-{}.{}", stamm, n, endung);
  return kandidat;
}

std::expected<void, std::string> in_reihenfolge_anhaengen(const fs::path& ordner, const std::string& name) {
  const fs::path pfad = ordner / reihenfolge_datei;
  auto text = textdatei_lesen(pfad);
  if (!text) return std::unexpected(text.error());
  // A name listed already loads once; a second line would only double it in the file.
  const std::vector<std::string> gelistet = reihenfolge_namen(*text);
  if (std::ranges::find(gelistet, name) != gelistet.end()) return {};
  if (auto haltbar = reihenfolge_name_pruefen(name); !haltbar) return haltbar;
  if (!text->ends_with('\n')) *text += '\n';
  *text += name + "\n";
  return atomar_schreiben(pfad, *text);
}

// Without an order file the part comes back at the end only if the default list or the folder
// scan puts it there; otherwise (a name outside the default list, a scan that sorts it between
// others) an order file of the parts before and then the part keeps it in the book.
std::expected<void, std::string> ans_ende_stellen(const fs::path& ordner, std::vector<std::string> vorher,
                                                  const std::string& name) {
  vorher.push_back(name);
  const auto nachher = namen_ohne_reihenfolge(ordner);
  if (nachher && *nachher == vorher) return {};
  std::string text;
  for (const std::string& n : vorher) {
    if (auto haltbar = reihenfolge_name_pruefen(n); !haltbar) return haltbar;
    text += n + "\n";
  }
  return atomar_schreiben(ordner / reihenfolge_datei, text);
}

}  // namespace

fs::path papierkorbordner(const fs::path& band) { return projektordner(band) / "papierkorb"; }

std::string papierkorb_name(std::string_view datei) {
  return fmt::format("{}-{}", zeitstempel(std::chrono::system_clock::now()), datei);
}

std::vector<PapierkorbEintrag> papierkorb_eintraege(const Buch& buch) {
  if (!buch.ordner) return {};
  const fs::path ordner = papierkorbordner(*buch.ordner);
  std::vector<PapierkorbEintrag> eintraege;
  for (std::string_view endung : {".md", ".typ"})
    for (const fs::path& pfad : dateien_mit(ordner, endung))
      if (auto eintrag = eintrag_lesen(pfad)) eintraege.push_back(std::move(*eintrag));
  std::ranges::stable_sort(eintraege, std::greater<>{}, &PapierkorbEintrag::zeit);
  return eintraege;
}

std::vector<std::string> papierkorb_namen(const fs::path& band) {
  std::vector<std::string> namen;
  for (std::string_view endung : {".md", ".typ"})
    for (const fs::path& pfad : dateien_mit(papierkorbordner(band), endung)) namen.push_back(teilname(pfad));
  return namen;
}

std::expected<std::string, std::string> aus_papierkorb_holen(const fs::path& ordner, const PapierkorbEintrag& eintrag) {
  const std::string ziel = freier_name(ordner, eintrag.name);
  // Without an order file, what loads before the part comes back is what it must follow.
  std::optional<std::vector<std::string>> vorher;
  if (!vorhanden(ordner / reihenfolge_datei))
    if (auto namen = namen_ohne_reihenfolge(ordner)) vorher = std::move(*namen);
  // Written whole under a temporary name first: a kill in the middle leaves no cut part file.
  if (auto kopiert = atomar_kopieren(eintrag.pfad, ordner / ziel); !kopiert) return std::unexpected(kopiert.error());
  std::error_code ec;
  auto eingetragen = ist_datei(ordner / reihenfolge_datei) ? in_reihenfolge_anhaengen(ordner, ziel)
                     : vorher                              ? ans_ende_stellen(ordner, std::move(*vorher), ziel)
                                                           : std::expected<void, std::string>{};
  // When the order cannot take the part (a name it would read otherwise, a failed write), it
  // stays in the bin: copied back, it would be a file of no part.
  if (!eingetragen) {
    fs::remove(ordner / ziel, ec);
    return std::unexpected(eingetragen.error());
  }
  if (auto geloescht = endgueltig_loeschen(eintrag.pfad); !geloescht) return std::unexpected(geloescht.error());
  return ziel;
}

std::expected<void, std::string> endgueltig_loeschen(const fs::path& pfad) {
  std::error_code ec;
  fs::remove(pfad, ec);
  if (ec) return std::unexpected(systemfehler_text(ec));
  return {};
}

}  // namespace kern

#include "kern/speicher/sichern.hpp"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/markdown/format.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/speicher/ablage.hpp"
#include "kern/speicher/papierkorb.hpp"
#include "kern/speicher/reihenfolge.hpp"
#include "kern/speicher/versionen.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

const Teil* teil_suchen(const Buch& buch, std::string_view id) {
  const auto it = std::ranges::find(buch.teile, id, &Teil::id);
  return it == buch.teile.end() ? nullptr : &*it;
}

std::unexpected<std::string> nicht_gefunden(std::string_view id) {
  return std::unexpected(fmt::format("Teil „{}“ nicht gefunden", id));
}

std::expected<void, std::string> ordner_anlegen(const fs::path& ordner) {
  std::error_code ec;
  fs::create_directories(ordner, ec);
  if (ec) return std::unexpected(systemfehler_text(ec));
  return {};
}

// What a save found on disk: the part, its path, its new text and the bytes the file held
// (none when there was no regular file).
struct Vorlage {
  const Teil* teil;
  fs::path pfad;
  std::string text;
  std::optional<std::string> alt;
};

std::expected<Vorlage, std::string> vorlage_lesen(const Buch& buch, std::string_view teil_id) {
  const Teil* teil = teil_suchen(buch, teil_id);
  if (!teil || !buch.ordner) return nicht_gefunden(teil_id);
  Vorlage vorlage{teil, *buch.ordner / teil->datei, teil_text(*teil), std::nullopt};
  if (!ist_datei(vorlage.pfad)) return vorlage;
  auto alt = datei_lesen(vorlage.pfad);
  if (!alt) return std::unexpected(alt.error());
  vorlage.alt = std::move(*alt);
  return vorlage;
}

std::string stamm(const Teil& teil) { return fs::path(teil.datei).stem().string(); }

struct Angelegt {
  std::uint32_t nummer;
  fs::path datei;
  std::optional<Zeitpunkt> zeit;  // the old file's, for the index once the save went through
};

// Stored versions go through the atomic write as well, so that a crash never leaves a
// truncated version behind (only the hidden temporary file, which no listing takes).
std::expected<Angelegt, std::string> sicherung_anlegen(const Buch& buch, const Vorlage& v) {
  const fs::path ordner = sicherungsordner(buch, *v.teil);
  if (auto angelegt = ordner_anlegen(ordner); !angelegt) return std::unexpected(angelegt.error());
  const std::uint32_t nummer = naechste_sicherungsnummer(ordner, stamm(*v.teil));
  const fs::path datei = ordner / sicherungsname(*v.teil, nummer);
  if (auto geschrieben = atomar_schreiben(datei, *v.alt); !geschrieben) return std::unexpected(geschrieben.error());
  std::error_code ec;
  const fs::file_time_type zeit = fs::last_write_time(v.pfad, ec);
  return Angelegt{nummer, datei, ec ? std::nullopt : std::optional(aus_dateizeit(zeit))};
}

void sicherung_eintragen(const Angelegt& a) {
  if (a.zeit) sicherungszeit_eintragen(a.datei.parent_path(), a.datei.filename().string(), *a.zeit);
}

// Writes the part's new text; when that fails, the copy of its old text made just before goes
// again: the old file is still there, and each failed save would leave one more copy of it.
std::expected<void, std::string> teil_schreiben(const Vorlage& v, const std::optional<fs::path>& kopie) {
  auto geschrieben = atomar_schreiben(v.pfad, v.text);
  if (!geschrieben && kopie) {
    std::error_code ec;
    fs::remove(*kopie, ec);
  }
  return geschrieben;
}

// Named by the part's file, as its backups are: "20260301-101500-teil-1.md".
std::expected<fs::path, std::string> snapshot_anlegen(const Vorlage& v, const fs::path& ordner) {
  if (auto angelegt = ordner_anlegen(ordner); !angelegt) return std::unexpected(angelegt.error());
  const fs::path datei = ordner / fmt::format("{}-{}.md", zeitstempel(std::chrono::system_clock::now()), stamm(*v.teil));
  if (auto geschrieben = atomar_schreiben(datei, *v.alt); !geschrieben) return std::unexpected(geschrieben.error());
  return datei;
}

// The file that names a part in messages: the author knows "teil-1.md", not its id.
std::string teilname(const Buch& buch, std::string_view id) {
  const Teil* teil = teil_suchen(buch, id);
  return teil ? teil->datei : std::string(id);
}

// Runs the save of every id; failures become "teil-1.md: Fehler" lines joined with "; ".
template <typename Ergebnis, typename Sichern>
std::expected<std::vector<Ergebnis>, std::string> alle(const Buch& buch, const std::vector<std::string>& ids,
                                                     Sichern&& sichern) {
  std::vector<Ergebnis> geschrieben;
  std::vector<std::string> fehler;
  for (const std::string& id : ids) {
    auto eintrag = sichern(id);
    if (!eintrag)
      fehler.push_back(fmt::format("{}: {}", teilname(buch, id), eintrag.error()));
    else if (*eintrag)
      geschrieben.push_back(std::move(**eintrag));
  }
  if (!fehler.empty()) return std::unexpected(fmt::format("{}", fmt::join(fehler, "; ")));
  return geschrieben;
}

// The lines of the text, each with its line ending as it stands.
std::vector<std::string_view> zeilen_lesen(std::string_view text) {
  std::vector<std::string_view> zeilen;
  while (!text.empty()) {
    const std::size_t ende = std::min(text.find('\n'), text.size() - 1) + 1;
    zeilen.push_back(text.substr(0, ende));
    text.remove_prefix(ende);
  }
  return zeilen;
}

bool blank_oder_kommentar(std::string_view zeile) {
  const std::string_view getrimmt = trimmen(zeile);
  return getrimmt.empty() || getrimmt.starts_with('#');
}

// The leading comments of the old file, then the file of every part once, in book order, then
// the old file's other names once each (a file not written yet stays listed). A part name that
// would read back otherwise is refused: written, it would drop the part from the book.
std::expected<std::string, std::string> reihenfolge_inhalt(const Buch& buch, std::string_view alt) {
  const std::vector<std::string_view> alte_zeilen = zeilen_lesen(alt);
  std::string inhalt;
  auto zeile = alte_zeilen.begin();
  // The leading comments keep their bytes, line endings included.
  for (; zeile != alte_zeilen.end() && blank_oder_kommentar(*zeile); ++zeile)
    inhalt += zeile->ends_with('\n') ? std::string(*zeile) : std::string(*zeile) + "\n";
  std::vector<std::string> namen;
  for (const Teil& teil : buch.teile) {
    if (auto haltbar = reihenfolge_name_pruefen(teil.datei); !haltbar) return std::unexpected(haltbar.error());
    if (std::ranges::find(namen, teil.datei) != namen.end()) continue;
    inhalt += teil.datei + "\n";
    namen.push_back(teil.datei);
  }
  // A line naming a part in the recycle bin goes, so that taking it back later lists it once.
  const std::vector<std::string> im_papierkorb = papierkorb_namen(*buch.ordner);
  for (; zeile != alte_zeilen.end(); ++zeile) {
    if (blank_oder_kommentar(*zeile)) continue;
    std::string name(trimmen(*zeile));
    if (std::ranges::find(namen, name) != namen.end() || std::ranges::find(im_papierkorb, name) != im_papierkorb.end())
      continue;
    inhalt += name + "\n";
    namen.push_back(std::move(name));
  }
  return inhalt;
}

// Without an order file the next load takes the default list or the folder scan; when that is
// not what the book shows (a part of its own name among "teil-N.md", a 13th part, a part
// moved), only an order file keeps the book as it is.
bool reihenfolge_noetig(const Buch& buch) {
  const auto geladen = namen_ohne_reihenfolge(*buch.ordner);
  if (!geladen) return true;
  return !std::ranges::equal(*geladen, buch.teile, {}, {}, &Teil::datei);
}

// Whether a chapter heading appended to the text would begin a line. Typst takes a heading
// after blanks at the start of a line ("  == A"), and a vertical tab or a form feed ends a line
// there as a line feed does, so such a file comes back byte for byte; Markdown only in the
// first column.
bool kopf_am_zeilenanfang(std::string_view text, bool typst) {
  if (text.empty() || text.ends_with('\n')) return true;
  if (!typst) return false;
  const std::size_t letztes = text.find_last_not_of(" \t");
  return letztes == std::string_view::npos || std::string_view("\n\r\v\f").find(text[letztes]) != std::string_view::npos;
}

}  // namespace

std::string sicherungsname(const Teil& teil, std::uint32_t nummer) { return fmt::format("{}-{:04}.md", stamm(teil), nummer); }

std::string teil_text(const Teil& teil) { return teil_text(teil, nullptr); }

std::string teil_text(const Teil& teil, std::vector<std::size_t>* anfaenge) {
  const bool typst = ist_typst(teil.datei);
  std::string text = teil.vorspann;
  for (const Kapitel& kapitel : teil.kapitel) {
    if (!kopf_am_zeilenanfang(text, typst)) text += '\n';
    if (anfaenge) anfaenge->push_back(text.size());
    text += kapitel.text;
  }
  return text;
}

std::expected<Sicherung, std::string> teil_sichern(const Buch& buch, std::string_view teil_id) {
  auto vorlage = vorlage_lesen(buch, teil_id);
  if (!vorlage) return std::unexpected(vorlage.error());
  if (vorlage->alt == vorlage->text) return Sicherung{};
  if (!vorlage->alt) {
    if (auto geschrieben = teil_schreiben(*vorlage, std::nullopt); !geschrieben) return std::unexpected(geschrieben.error());
    return Sicherung{0};
  }
  auto kopie = sicherung_anlegen(buch, *vorlage);
  if (!kopie) return std::unexpected(kopie.error());
  if (auto geschrieben = teil_schreiben(*vorlage, kopie->datei); !geschrieben) return std::unexpected(geschrieben.error());
  sicherung_eintragen(*kopie);
  return Sicherung{kopie->nummer};
}

std::expected<std::string, std::string> fassung_sichern(const Buch& buch, std::string_view teil_id) {
  auto vorlage = vorlage_lesen(buch, teil_id);
  if (!vorlage) return std::unexpected(vorlage.error());
  if (!vorlage->alt) return std::unexpected(fmt::format("{}: Datei nicht gefunden", vorlage->pfad.string()));
  auto kopie = sicherung_anlegen(buch, *vorlage);
  if (!kopie) return std::unexpected(kopie.error());
  sicherung_eintragen(*kopie);
  return sicherungsname(*vorlage->teil, kopie->nummer);
}

std::expected<std::vector<std::pair<std::string, std::uint32_t>>, std::string> teile_sichern(
    const Buch& buch, const std::vector<std::string>& teil_ids) {
  using Eintrag = std::pair<std::string, std::uint32_t>;
  return alle<Eintrag>(buch, teil_ids, [&](const std::string& id) -> std::expected<std::optional<Eintrag>, std::string> {
    auto sicherung = teil_sichern(buch, id);
    if (!sicherung) return std::unexpected(sicherung.error());
    if (!*sicherung) return std::nullopt;
    return Eintrag{id, **sicherung};
  });
}

std::expected<bool, std::string> teil_autospeichern(const Buch& buch, std::string_view teil_id,
                                                   std::chrono::nanoseconds intervall) {
  auto vorlage = vorlage_lesen(buch, teil_id);
  if (!vorlage) return std::unexpected(vorlage.error());
  if (vorlage->alt == vorlage->text) return false;
  std::optional<fs::path> kopie;
  const fs::path ordner = snapshotordner(buch, *vorlage->teil);
  if (vorlage->alt && snapshot_faellig(ordner, intervall)) {
    auto angelegt = snapshot_anlegen(*vorlage, ordner);
    if (!angelegt) return std::unexpected(angelegt.error());
    kopie = *angelegt;
  }
  if (auto geschrieben = teil_schreiben(*vorlage, kopie); !geschrieben) return std::unexpected(geschrieben.error());
  if (kopie) snapshots_begrenzen(ordner);
  return true;
}

std::expected<std::vector<std::string>, std::string> teile_autospeichern(const Buch& buch,
                                                                        const std::vector<std::string>& teil_ids,
                                                                        std::chrono::nanoseconds intervall) {
  return alle<std::string>(buch, teil_ids, [&](const std::string& id) -> std::expected<std::optional<std::string>, std::string> {
    auto geschrieben = teil_autospeichern(buch, id, intervall);
    if (!geschrieben) return std::unexpected(geschrieben.error());
    if (!*geschrieben) return std::nullopt;
    return id;
  });
}

std::expected<void, std::string> reihenfolge_speichern(const Buch& buch) {
  if (!buch.ordner) return {};
  const fs::path pfad = *buch.ordner / reihenfolge_datei;
  if (!ist_datei(pfad)) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(pfad, ec)) || !reihenfolge_noetig(buch)) return {};
    auto inhalt = reihenfolge_inhalt(buch, "");
    if (!inhalt) return std::unexpected(inhalt.error());
    return atomar_schreiben(pfad, *inhalt);
  }
  auto alt = datei_lesen(pfad);
  if (!alt) return std::unexpected(alt.error());
  const auto neu_gebaut = reihenfolge_inhalt(buch, *alt);
  if (!neu_gebaut) return std::unexpected(neu_gebaut.error());
  const std::string& neu = *neu_gebaut;
  if (neu == *alt) return {};
  const fs::path ordner = projektordner(*buch.ordner) / "snapshots" / "reihenfolge";
  if (auto angelegt = ordner_anlegen(ordner); !angelegt) return angelegt;
  const fs::path kopie = freier_kopiepfad(ordner, std::chrono::system_clock::now(), reihenfolge_datei);
  if (auto kopiert = atomar_schreiben(kopie, *alt); !kopiert) return kopiert;
  return atomar_schreiben(pfad, neu);
}

std::uint64_t teil_woerter(const Teil& teil) {
  std::uint64_t woerter = 0;
  for (const Kapitel& kapitel : teil.kapitel) woerter += kapitel_woerter(kapitel);
  return woerter;
}

}  // namespace kern

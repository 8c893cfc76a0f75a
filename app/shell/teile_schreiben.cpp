/*
 * Builds the text of parts and writes those whose file differs. Both writing functions run through
 * jeder_teil, which compares a part with its file and collects failures; they differ in how the
 * old bytes are kept, as a numbered backup at each write or as a snapshot when one is due. The old
 * bytes are filed before the new text is written, so a failure while filing leaves the part's file
 * as it was. reihenfolge_schreiben brings the order file in line with the parts in the book.
 */
#include "app/shell/teile_schreiben.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/speicher/ablage.hpp"
#include "kern/speicher/reihenfolge.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t teil_hoechstens = 256 * 1024 * 1024;

// A part to write: where its file is, its new text and the bytes the file held.
struct Vorhaben {
  // Points into buch.teile, so the list must not change while the Vorhaben is in use.
  const kern::Teil* teil;
  fs::path pfad;
  std::string text;
  // Empty optional: there was no file. An empty string is a file without content.
  std::optional<std::string> alt;
};

std::expected<Vorhaben, std::string> vorhaben(const kern::Buch& buch, const std::string& id) {
  const auto it = std::ranges::find(buch.teile, id, &kern::Teil::id);
  if (it == buch.teile.end() || !buch.ordner) return std::unexpected(fmt::format("Teil „{}“ nicht gefunden", id));
  Vorhaben v{&*it, *buch.ordner / it->datei, teiltext(*it), std::nullopt};
  std::error_code f;
  if (fs::exists(v.pfad, f)) {
    auto alt = kern::datei_lesen(v.pfad, teil_hoechstens);
    // A file that cannot be read is not overwritten, since its old bytes could not be kept.
    if (!alt) return std::unexpected(alt.error());
    v.alt = std::move(*alt);
  }
  return v;
}

std::expected<void, std::string> ablegen(const fs::path& ordner, const std::string& name, const std::string& inhalt) {
  std::error_code f;
  fs::create_directories(ordner, f);
  if (f) return std::unexpected(kern::systemfehler_text(f));
  return kern::atomar_schreiben(ordner / name, inhalt);
}

std::string stamm(const std::string& datei) { return fs::path(datei).stem().string(); }

// Runs schreiben for every part that changed and gathers the failures as "id: Fehler".
template <class Ergebnis, class F>
std::expected<std::vector<Ergebnis>, std::string> jeder_teil(const kern::Buch& buch, const std::vector<std::string>& ids,
                                                             F schreiben) {
  std::vector<Ergebnis> fertig;
  std::vector<std::string> fehler;
  for (const std::string& id : ids) {
    auto v = vorhaben(buch, id);
    // Unchanged parts are left out of the result. A missing file counts as changed even when the
    // new text is empty, because an empty optional never equals a string.
    if (v && v->alt == v->text) continue;
    std::expected<Ergebnis, std::string> e = v ? schreiben(*v) : std::unexpected(v.error());
    if (!e)
      fehler.push_back(fmt::format("{}: {}", id, e.error()));
    else
      fertig.push_back(std::move(*e));
  }
  // One failure does not stop the parts after it, but the caller then gets only the error text.
  // Parts already written stay written, and the comparison above skips them next time if nothing
  // else changes.
  if (!fehler.empty()) return std::unexpected(fmt::format("{}", fmt::join(fehler, "; ")));
  return fertig;
}

}  // namespace

// Joins the pieces with a line break only where the piece before lacks one, so a heading starts on
// its own line: "a" and "# b" give "a\n# b". The end of the last piece stays as it is.
std::string teiltext(const kern::Teil& teil) {
  std::string text = teil.vorspann;
  for (const kern::Kapitel& k : teil.kapitel) {
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += k.text;
  }
  return text;
}

std::expected<std::vector<std::pair<std::string, std::uint32_t>>, std::string> teile_mit_sicherung_schreiben(
    const kern::Buch& buch, const std::vector<std::string>& teil_ids) {
  using Paar = std::pair<std::string, std::uint32_t>;
  return jeder_teil<Paar>(buch, teil_ids, [&](const Vorhaben& v) -> std::expected<Paar, std::string> {
    // Stays 0 when there was no old file and so no backup.
    std::uint32_t nummer = 0;
    if (v.alt) {
      const fs::path ordner = kern::sicherungsordner(*buch.ordner, v.teil->datei);
      nummer = kern::naechste_sicherungsnummer(ordner, stamm(v.teil->datei));
      // With number 3 the old bytes of anfang.md go to anfang-3.md.
      if (auto r = ablegen(ordner, fmt::format("{}-{}.md", stamm(v.teil->datei), nummer), *v.alt); !r)
        return std::unexpected(r.error());
    }
    if (auto r = kern::atomar_schreiben(v.pfad, v.text); !r) return std::unexpected(r.error());
    return Paar{v.teil->id, nummer};
  });
}

std::expected<std::vector<std::string>, std::string> teile_mit_snapshot_schreiben(const kern::Buch& buch,
                                                                                  const std::vector<std::string>& teil_ids,
                                                                                  std::chrono::seconds intervall) {
  return jeder_teil<std::string>(buch, teil_ids, [&](const Vorhaben& v) -> std::expected<std::string, std::string> {
    const fs::path ordner = kern::snapshotordner(*buch.ordner, v.teil->datei);
    // When no snapshot is due, the old bytes are replaced without a copy.
    if (v.alt && kern::snapshot_faellig(ordner, intervall)) {
      const auto name = fmt::format("{}.md", kern::zeitstempel(std::chrono::system_clock::now()));
      if (auto r = ablegen(ordner, name, *v.alt); !r) return std::unexpected(r.error());
      kern::snapshots_begrenzen(ordner);
    }
    if (auto r = kern::atomar_schreiben(v.pfad, v.text); !r) return std::unexpected(r.error());
    return v.teil->id;
  });
}

// Returns true only after a write; false means there is no folder, no order file or no difference.
// A missing order file is not created.
std::expected<bool, std::string> reihenfolge_schreiben(const kern::Buch& buch) {
  if (!buch.ordner) return false;
  const fs::path pfad = *buch.ordner / kern::reihenfolge_datei;
  std::error_code f;
  if (!fs::is_regular_file(pfad, f)) return false;
  auto alt = kern::datei_lesen(pfad, teil_hoechstens);
  if (!alt) return std::unexpected(alt.error());
  std::string text;
  std::size_t pos = 0;
  // Only the block of # lines at the top is carried over; the copying ends at the first other
  // line, and everything from there on is rebuilt from the parts.
  while (pos < alt->size() && (*alt)[pos] == '#') {
    const std::size_t ende = alt->find('\n', pos);
    const std::size_t bis = ende == std::string::npos ? alt->size() : ende + 1;
    text += alt->substr(pos, bis - pos);
    // A last comment line without a line break would otherwise swallow the first file name.
    if (text.back() != '\n') text += '\n';
    pos = bis;
  }
  for (const kern::Teil& t : buch.teile) text += t.datei + "\n";
  if (text == *alt) return false;
  if (auto r = kern::atomar_schreiben(pfad, text); !r) return std::unexpected(r.error());
  return true;
}

}  // namespace app

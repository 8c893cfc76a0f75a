/*
 * Changes the structure of a loaded book in memory: adds, renames, moves and takes out parts and
 * chapters, and declares ids in chapter headings. Targets are looked up by id, and checks guard
 * against a result that the next load would split differently: composed headings are read back, a
 * chapter ending in an open block may get no chapter put behind it, and a chapter without a
 * heading gets one before others join its part. Apart from teil_entfernen, which puts the part's
 * file into the recycle bin, the functions leave the files alone, so the changes reach the disk
 * only with a later save.
 */
#include "kern/speicher/struktur.hpp"

#include <algorithm>
#include <filesystem>
#include <utility>

#include <fmt/format.h>

#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/markdown/code.hpp"
#include "kern/markdown/format.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/markdown/ueberschriften.hpp"
#include "kern/speicher/kapitelnummern.hpp"
#include "kern/speicher/kennung.hpp"
#include "kern/speicher/offener_block.hpp"
#include "kern/speicher/papierkorb.hpp"
#include "kern/speicher/teildatei.hpp"
#include "kern/text/unicode.hpp"
#include "kern/typstquelle/gliederung.hpp"
#include "kern/typstquelle/prosa.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view leerer_titel = "Der Titel darf nicht leer sein.";
constexpr std::string_view kein_teil = "Teil nicht gefunden";
constexpr std::string_view kein_kapitel = "Kapitel nicht gefunden";

std::unexpected<std::string> fehler(std::string_view text) { return std::unexpected(std::string(text)); }

// The pointer goes into buch.teile and holds only until a part is added, removed or moved.
Teil* teil_suchen(Buch& buch, std::string_view id) {
  const auto it = std::ranges::find(buch.teile, id, &Teil::id);
  return it == buch.teile.end() ? nullptr : &*it;
}

// Indices rather than pointers, because moving a chapter needs its neighbours too. They hold until
// a part or chapter is inserted, erased or swapped.
struct Fundort {
  std::size_t teil;
  std::size_t kapitel;
};

std::optional<Fundort> kapitel_ort(const Buch& buch, std::string_view id) {
  for (std::size_t t = 0; t < buch.teile.size(); ++t)
    for (std::size_t k = 0; k < buch.teile[t].kapitel.size(); ++k)
      if (buch.teile[t].kapitel[k].id == id) return Fundort{t, k};
  return std::nullopt;
}

bool kennung_vergeben(const Buch& buch, std::string_view id) { return kapitel_finden(buch, id) != nullptr; }

// Counts up from 2 until the id is unused in the book: with the base "ende" taken it tries
// "ende-2", then "ende-3".
std::string freie_kennung(const Buch& buch, std::string_view titel) {
  const std::string basis = kennung_aus_titel(titel);
  if (!kennung_vergeben(buch, basis)) return basis;
  for (unsigned n = 2;; ++n)
    if (std::string id = fmt::format("{}-{}", basis, n); !kennung_vergeben(buch, id)) return id;
}

// Without a line feed, find gives npos and the whole text is the line. A carriage return before
// the line feed stays in the result.
std::string_view erste_zeile(std::string_view text) { return text.substr(0, text.find('\n')); }

// A new chapter's heading names its id, so that the next load gives it the id the window already
// uses (a reference written to it meanwhile stays whole) and no later chapter's number moves it.
std::string kapitelkopf(const Teil& teil, std::string_view titel, std::string_view id) {
  // For the title "Anfang" and the id "anfang" this gives "== Anfang <anfang>" in Typst and "##
  // Kapitel [anfang]: Anfang" in Markdown.
  if (ist_typst(teil.datei)) return fmt::format("== {} <{}>", titel, id);
  return fmt::format("## Kapitel [{}]: {}", id, titel);
}

// A number counts as taken if either extension uses it, in the book or on disk, because the id
// "teil-3" does not tell "teil-3.md" from "teil-3.typ".
bool teil_frei(const Buch& buch, unsigned n) {
  for (const std::string_view endung : {"md", "typ"}) {
    const std::string datei = fmt::format("teil-{}.{}", n, endung);
    if (std::ranges::any_of(buch.teile, [&](const Teil& t) { return fs::path(t.datei) == fs::path(datei); })) return false;
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still takes the name.
    // The disk is asked as well because a file can lie in the folder without being part of the
    // book.
    if (buch.ordner && fs::exists(fs::symlink_status(*buch.ordner / datei, ec))) return false;
  }
  // A part can carry this id under another file name, so the file check alone would not keep ids
  // unique.
  return !std::ranges::any_of(buch.teile, [&](const Teil& t) { return t.id == fmt::format("teil-{}", n); });
}

// Byte offset of the part heading in the text before the chapters, or none.
std::optional<std::size_t> teilkopf_position(const Teil& teil) {
  if (ist_typst(teil.datei)) {
    for (const Gliederungspunkt& punkt : typst_kapitel_teilen(teil.vorspann))
      if (punkt.ebene == 1) return punkt.position;
    return std::nullopt;
  }
  for (const UeberschriftZeile& kopf : ueberschriften(zeilen_codestatus(teil.vorspann)))
    if (kopf.ebene == 1) return kopf.position;
  return std::nullopt;
}

// What must survive a new title in a Typst part heading: "= Alt <a>" gives " <a>", with the blank
// that separates it from the title. A line that does not read as carrying a label gives an empty
// string.
std::string typst_kopfrest(std::string_view zeile) {
  std::string_view ohne = zeile;
  while (ohne.starts_with('=')) ohne.remove_prefix(1);
  if (!titel_und_label(trimmen(ohne)).label) return {};
  const std::size_t spitze = zeile.find('<');
  return spitze == std::string_view::npos ? std::string() : " " + std::string(zeile.substr(spitze));
}

// A Markdown heading keeps its declared id where the author wrote it: the title after the id
// ("Kapitel [id]: Titel", "[id] Titel") or before it ("Titel [id]") gives way to the new one.
std::string md_neuer_kapitelkopf(std::string_view zeile, std::string_view titel) {
  std::string_view kopf = zeile;
  while (kopf.starts_with("## ")) kopf.remove_prefix(3);
  const std::size_t auf = kopf.find('[');
  const std::size_t zu = kopf.find(']');
  // Without a "[" followed by a "]" there is no id to keep, so the new title simply replaces the
  // whole heading.
  if (auf == std::string_view::npos || zu == std::string_view::npos || zu < auf) return fmt::format("## {}", titel);
  std::size_t nach_kennung = zu + 1;
  while (nach_kennung < kopf.size() && kopf[nach_kennung] == ':') ++nach_kennung;
  // True when nothing but blanks follows the id and something stands before it. "## Alt [a]"
  // becomes "## Neu [a]", while in "## Kapitel [a]: Alt" the text after the colon is the title and
  // the line becomes "## Kapitel [a]: Neu".
  const bool titel_vorne = trimmen(kopf.substr(nach_kennung)).empty() && !trimmen(kopf.substr(0, auf)).empty();
  const std::string neu = titel_vorne ? fmt::format("## {} {}", titel, trimmen(kopf.substr(auf)))
                                      : fmt::format("## {} {}", trimmen(kopf.substr(0, nach_kennung)), titel);
  // A title with brackets of its own in front of the id would declare another one.
  const std::string id = md_kapitelkopf_lesen(kopf, 0).id;
  // The composed line counts only if it reads back, without its "## ", as the old id and exactly
  // the new title. Otherwise the explicit form below is used, which puts the id in front of the
  // title.
  if (md_kapitelkopf_lesen(std::string_view(neu).substr(3), 0) == Kapitelkopf{id, std::string(titel)}) return neu;
  return fmt::format("## Kapitel [{}]: {}", id, titel);
}

std::string neuer_kapitelkopf(const Kapitel& kapitel, std::string_view zeile, std::string_view titel) {
  if (kapitel_ist_typst(kapitel)) {
    std::string_view rest = zeile;
    while (rest.starts_with("== ")) rest.remove_prefix(3);
    const std::size_t spitze = zeile.find('<');
    // The text from "<" on is carried over unchanged, so "== Alt <a>" becomes "== Neu <a>" and
    // references to the label still find their target.
    if (titel_und_label(rest).label && spitze != std::string_view::npos)
      return fmt::format("== {} {}", titel, zeile.substr(spitze));
    return fmt::format("== {}", titel);
  }
  return md_neuer_kapitelkopf(zeile, titel);
}

// The first line of a text without its line end.
std::string_view kopfzeile(std::string_view text) {
  std::string_view zeile = erste_zeile(text);
  // Callers replace just the bytes of this line, so leaving the carriage return out of it keeps it
  // in the text and a CRLF line ending survives.
  if (zeile.ends_with('\r')) zeile.remove_suffix(1);
  return zeile;
}

// Where the heading of a chapter that is a whole part file goes: behind the part heading that
// opens the file and the blank lines after it (they stay the part's), else at the start.
std::size_t kopfstelle(std::string_view text, bool typst) {
  std::optional<std::pair<std::size_t, std::size_t>> erster;  // level and position
  if (typst) {
    if (const auto koepfe = typst_kapitel_teilen(text); !koepfe.empty()) erster = {{koepfe.front().ebene, koepfe.front().position}};
  } else if (const auto koepfe = ueberschriften_im_text(text); !koepfe.empty()) {
    erster = {{koepfe.front().ebene, koepfe.front().position}};
  }
  // Only a level 1 heading with nothing but blanks before it opens the file. If text or a deeper
  // heading comes first, the chapter heading goes to the very start.
  if (!erster || erster->first != 1 || !trimmen(text.substr(0, erster->second)).empty()) return 0;
  std::size_t ende = text.find('\n', erster->second);
  // Steps over blank lines, with ende on the line feed of the last line that stays with the part.
  // In "# Teil\n\nText" it goes from 6 to 7, stops at "Text", and the result is 8.
  while (ende != std::string_view::npos) {
    const std::size_t naechste = text.find('\n', ende + 1);
    if (!trimmen(text.substr(ende + 1, naechste == std::string_view::npos ? std::string_view::npos : naechste - ende - 1)).empty())
      break;
    ende = naechste;
  }
  // With npos the part heading and blank lines fill the text to its end, so all of it stays the
  // part's and the chapter starts empty.
  return ende == std::string_view::npos ? text.size() : ende + 1;
}

// A heading of its own for a chapter that is a whole part file; the part heading that opens the
// file stays the part's.
void kopf_vorsetzen(Teil& teil, Kapitel& kapitel, std::string_view kopf) {
  // The comparison is by address, so kapitel must be an element of teil.kapitel and not a copy.
  // Only the first chapter can hold the part heading; later ones get their heading at offset 0.
  const std::size_t stelle = &kapitel == &teil.kapitel.front() ? kopfstelle(kapitel.text, ist_typst(teil.datei)) : 0;
  std::string vorn = kapitel.text.substr(0, stelle);
  // A file that consists of just "# Teil" has no line end; without this one, whatever follows the
  // text before the chapters would continue the heading line.
  if (!vorn.empty() && !vorn.ends_with('\n')) vorn += '\n';
  // Appended at the end of the text before the chapters, directly in front of the first chapter,
  // so the order of the text in the file does not change.
  teil.vorspann += vorn;
  kapitel.text = fmt::format("{}\n\n{}", kopf, std::string_view(kapitel.text).substr(stelle));
}

// The heading "## Titel" (Typst "== Titel") when it reads back as the chapter's title, declaring no id.
std::optional<std::string> schlichter_kopf(const Kapitel& kapitel, bool typst) {
  const std::string kopf = fmt::format("{} {}", typst ? "==" : "##", kapitel.titel);
  const Kapitelkopf gelesen = typst ? typ_kapitelkopf_lesen(kopf, 0) : md_kapitelkopf_lesen(trimmen(kopf.substr(3)), 0);
  // Read with number 0, a heading that declares no id must give the id made from that number. A
  // title such as "Neu [x]" could be read as declaring an id, and then fails this comparison.
  if (gelesen != Kapitelkopf{kapitel_kennung_nummer(0), kapitel.titel}) return std::nullopt;
  return kopf;
}

// Every chapter of the part that is a whole file gets a heading before another chapter joins the
// part: a heading in front of it would make it the part's introduction, one behind it would take
// it in. Fails, changing nothing, with a German message.
std::expected<void, std::string> kopflose_kapitel_benennen(Teil& teil) {
  const bool typst = ist_typst(teil.datei);
  // All chapters are tested before the first one is changed, so a title that cannot be written
  // leaves the part untouched. The second loop may therefore dereference the heading without
  // asking again.
  for (const Kapitel& kapitel : teil.kapitel)
    if (!hat_kapitelueberschrift(kapitel) && !schlichter_kopf(kapitel, typst))
      return std::unexpected(fmt::format(
          "„{}“ ist eine ganze Datei ohne „{}“-Überschrift, und der Titel lässt sich nicht als Überschrift schreiben. "
          "Bitte zuerst eine Überschrift an den Anfang des Kapitels setzen.",
          kapitel.titel, typst ? "== " : "## "));
  for (Kapitel& kapitel : teil.kapitel)
    if (!hat_kapitelueberschrift(kapitel)) kopf_vorsetzen(teil, kapitel, *schlichter_kopf(kapitel, typst));
  return {};
}

std::string_view format_name(const Teil& teil) { return ist_typst(teil.datei) ? "Typst" : "Markdown"; }

// Reduces a direction of any size to -1, 0 or 1, so one call moves by one place at most.
int vorzeichen(std::int32_t richtung) { return (richtung > 0) - (richtung < 0); }

// Keeps only the last component of the path, so that a part listed in a subfolder still lands
// directly in the bin. An empty or non-UTF-8 name is replaced by "teil.md".
std::string papierkorb_dateiname(std::string_view datei) {
  const std::string name = fs::path(datei).filename().string();
  return papierkorb_name(name.empty() || !ist_gueltiges_utf8(name) ? "teil.md" : name);
}

}  // namespace

// Puts an empty chapter behind the given one and returns its new id. The checks come before the
// insertion, so a refusal adds no chapter.
std::expected<std::string, std::string> kapitel_anlegen(Buch& buch, std::string_view teil_id, std::string_view titel,
                                                        std::optional<std::string_view> nach_kapitel_id) {
  const std::string_view getrimmt = trimmen(titel);
  if (getrimmt.empty()) return fehler(leerer_titel);
  std::string id = freie_kennung(buch, getrimmt);
  Teil* teil = teil_suchen(buch, teil_id);
  if (!teil) return fehler(kein_teil);
  // Also the place when nach_kapitel_id is not given or names no chapter of this part: the new
  // chapter is then appended without an error.
  auto stelle = teil->kapitel.end();
  if (nach_kapitel_id)
    if (auto vorher = std::ranges::find(teil->kapitel, *nach_kapitel_id, &Kapitel::id); vorher != teil->kapitel.end())
      stelle = vorher + 1;
  // Behind a chapter that ends inside a code fence, raw block or equation the next load would
  // read the new heading as part of that block.
  if (stelle != teil->kapitel.begin())
    if (auto block = offener_block(std::prev(stelle)->text, kapitel_ist_typst(*std::prev(stelle))))
      return std::unexpected(fmt::format("„{}“ endet in einem offenen Block (Zeile {}: „{}“) und nähme ein neues "
                                         "Kapitel dahinter auf; schließe den Block zuerst.",
                                         std::prev(stelle)->titel, block->zeile, block->text));
  // Kept as an index. Naming the chapters without a heading changes their text but not their
  // number or order, so it still fits afterwards.
  const std::size_t platz = static_cast<std::size_t>(stelle - teil->kapitel.begin());
  if (auto benannt = kopflose_kapitel_benennen(*teil); !benannt) return std::unexpected(benannt.error());
  Kapitel kapitel = kapitel_neu(id, std::string(getrimmt), teil->datei, kapitelkopf(*teil, getrimmt, id) + "\n\n");
  teil->kapitel.insert(teil->kapitel.begin() + static_cast<std::ptrdiff_t>(platz), std::move(kapitel));
  return id;
}

// Appends a part under the lowest free number. Its file does not exist yet; it comes with the
// first save of the part.
std::expected<std::string, std::string> teil_anlegen(Buch& buch, std::string_view titel, bool typst) {
  const std::string_view getrimmt = trimmen(titel);
  if (getrimmt.empty()) return fehler(leerer_titel);
  unsigned n = 1;
  while (!teil_frei(buch, n)) ++n;
  // The heading goes into the text before the chapters, which is where teil_umbenennen looks for
  // it later.
  Teil teil{.id = fmt::format("teil-{}", n),
            .titel = std::string(getrimmt),
            .vorspann = fmt::format("{} {}\n\n", typst ? "=" : "#", getrimmt),
            .datei = fmt::format("teil-{}.{}", n, typst ? "typ" : "md"),
            .kapitel = {}};
  // Inserted as a copy, so the local part still holds its id for the return.
  buch.teile.push_back(teil);
  return teil.id;
}

std::expected<void, std::string> teil_umbenennen(Buch& buch, std::string_view teil_id, std::string_view titel) {
  const std::string_view getrimmt = trimmen(titel);
  if (getrimmt.empty()) return fehler(leerer_titel);
  Teil* teil = teil_suchen(buch, teil_id);
  if (!teil) return fehler(kein_teil);
  const bool typst = ist_typst(teil->datei);
  // The heading is looked for before anything changes; a part whose title has no heading to stand
  // in cannot be renamed, as the new title would not be in the file.
  const std::optional<std::size_t> anfang = teilkopf_position(*teil);
  if (!anfang) return std::unexpected(fmt::format("Die Datei hat keine „{}“-Überschrift.", typst ? "= " : "# "));
  // For a heading on a last line without a line feed, find gives npos and min turns it into the
  // end of the text.
  const std::size_t ende = std::min(teil->vorspann.find('\n', *anfang), teil->vorspann.size());
  const std::string_view zeile = std::string_view(teil->vorspann).substr(*anfang, ende - *anfang);
  // An own string, because the line is a view into the text that the replace below rewrites. "#
  // Alt {-}" becomes "# Neu {-}", and a Typst label is kept likewise.
  std::string rest;
  if (typst)
    rest = typst_kopfrest(zeile);
  else if (zeile.find("{-}") != std::string_view::npos)
    rest = " {-}";
  teil->vorspann.replace(*anfang, ende - *anfang, fmt::format("{} {}{}", typst ? "=" : "#", getrimmt, rest));
  teil->titel = std::string(getrimmt);
  return {};
}

std::expected<void, std::string> kapitel_umbenennen(Buch& buch, std::string_view kapitel_id, std::string_view titel) {
  const std::string_view getrimmt = trimmen(titel);
  if (getrimmt.empty()) return fehler(leerer_titel);
  Kapitel* kapitel = kapitel_finden(buch, kapitel_id);
  if (!kapitel) return fehler(kein_kapitel);
  if (!hat_kapitelueberschrift(*kapitel))
    return std::unexpected(fmt::format("Dieses Kapitel hat keine „{}“-Überschrift, der Titel kommt aus dem Dateinamen.",
                                       kapitel_ist_typst(*kapitel) ? "== " : "## "));
  const std::string_view zeile = kopfzeile(kapitel->text);
  // The right side is complete before the assignment, which matters because zeile points into the
  // old text. The chapter's id stays as it is; only heading and title change.
  kapitel->text = neuer_kapitelkopf(*kapitel, zeile, getrimmt) + kapitel->text.substr(zeile.size());
  kapitel->titel = std::string(getrimmt);
  return {};
}

namespace {

std::unexpected<std::string> nimmt_auf(const Kapitel& kapitel, const OffenerBlock& block) {
  return std::unexpected(fmt::format("„{}“ endet in einem offenen Block (Zeile {}: „{}“) und nähme das Kapitel dahinter "
                                     "auf; es bleibt, wo es ist.",
                                     kapitel.titel, block.zeile, block.text));
}

// A chapter that ends inside a code fence, raw block or equation would take in the chapter put
// behind it at the next load: neither it nor a chapter behind it moves.
std::expected<void, std::string> darf_dahinter(const Kapitel& davor) {
  if (auto block = offener_block(davor.text, kapitel_ist_typst(davor))) return nimmt_auf(davor, *block);
  return {};
}

}  // namespace

// Moves a chapter one place within its part or, at the part's edge, into the neighbouring part.
// The chapter itself must not end in an open block, since another chapter may come to stand behind
// it.
std::expected<void, std::string> kapitel_verschieben(Buch& buch, std::string_view kapitel_id, std::int32_t richtung) {
  const std::optional<Fundort> ort = kapitel_ort(buch, kapitel_id);
  if (!ort) return fehler(kein_kapitel);
  const int d = vorzeichen(richtung);
  Teil& teil = buch.teile[ort->teil];
  if (auto frei = darf_dahinter(teil.kapitel[ort->kapitel]); !frei) return frei;
  // Signed, so that moving the first chapter up gives -1 and is seen as leaving the part instead
  // of wrapping round.
  const long ziel = static_cast<long>(ort->kapitel) + d;
  if (ziel >= 0 && ziel < static_cast<long>(teil.kapitel.size())) {
    // Up, the chapter comes behind the one before its neighbour; down, behind its neighbour.
    const long davor = d < 0 ? ziel - 1 : ziel;
    // With the chapters A, B, C, moving C up gives ziel 1 and davor 0, so A is tested, as C lands
    // behind it. Moving A down tests B. At -1 the chapter becomes the first and has none before
    // it.
    if (davor >= 0)
      if (auto frei = darf_dahinter(teil.kapitel[static_cast<std::size_t>(davor)]); !frei) return frei;
    std::swap(teil.kapitel[ort->kapitel], teil.kapitel[static_cast<std::size_t>(ziel)]);
    return {};
  }
  const long nachbar_pos = static_cast<long>(ort->teil) + d;
  // At either end of the book there is nowhere to go; this counts as success and changes nothing.
  if (nachbar_pos < 0 || nachbar_pos >= static_cast<long>(buch.teile.size())) return {};
  Teil& nachbar = buch.teile[static_cast<std::size_t>(nachbar_pos)];
  if (ist_typst(nachbar.datei) != ist_typst(teil.datei))
    return std::unexpected(fmt::format("Der Nachbarteil ist eine {}-Datei, dieses Kapitel ist in {} geschrieben. "
                                       "Kapitel wechseln nur zwischen Teilen gleichen Formats.",
                                       format_name(nachbar), format_name(teil)));
  // The chapter gets new company in the neighbouring part, so chapters there that are whole files
  // need their headings first.
  if (auto benannt = kopflose_kapitel_benennen(nachbar); !benannt) return std::unexpected(benannt.error());
  // Only upwards does the chapter land behind another one of that part. Downwards it becomes the
  // first, and its own end was tested above.
  if (d < 0 && !nachbar.kapitel.empty())
    if (auto frei = darf_dahinter(nachbar.kapitel.back()); !frei) return frei;
  Kapitel kapitel = std::move(teil.kapitel[ort->kapitel]);
  teil.kapitel.erase(teil.kapitel.begin() + static_cast<long>(ort->kapitel));
  // A chapter carries the file name of its part, so it has to change along with the part.
  kapitel.datei = nachbar.datei;
  // Down means the front of the next part and up the end of the previous one, so the chapter
  // crosses the border between the parts but passes no other chapter.
  nachbar.kapitel.insert(d > 0 ? nachbar.kapitel.begin() : nachbar.kapitel.end(), std::move(kapitel));
  return {};
}

// An unknown id or a move past either end does nothing and is not reported. The new order reaches
// the order file through reihenfolge_speichern, which follows buch.teile.
void teil_verschieben(Buch& buch, std::string_view teil_id, std::int32_t richtung) {
  const auto it = std::ranges::find(buch.teile, teil_id, &Teil::id);
  if (it == buch.teile.end()) return;
  const long ziel = (it - buch.teile.begin()) + vorzeichen(richtung);
  if (ziel < 0 || ziel >= static_cast<long>(buch.teile.size())) return;
  std::iter_swap(it, buch.teile.begin() + ziel);
}

// Hands the chapter over with its text, and the caller then holds the only copy. Unlike
// teil_entfernen it puts nothing into verwaiste_kapiteldaten.
std::expected<Kapitel, std::string> kapitel_herausnehmen(Buch& buch, std::string_view kapitel_id) {
  const std::optional<Fundort> ort = kapitel_ort(buch, kapitel_id);
  if (!ort) return fehler(kein_kapitel);
  auto& kapitel = buch.teile[ort->teil].kapitel;
  Kapitel heraus = std::move(kapitel[ort->kapitel]);
  kapitel.erase(kapitel.begin() + static_cast<long>(ort->kapitel));
  return heraus;
}

// Works on the file first and on the book last, so any file error returns with the part still in
// the book. The bin gets the file as it is on disk, so text not yet saved is not in it.
std::expected<void, std::string> teil_entfernen(Buch& buch, std::string_view teil_id) {
  const auto it = std::ranges::find(buch.teile, teil_id, &Teil::id);
  if (it == buch.teile.end()) return fehler(kein_teil);
  // A part that was never saved has no file and just leaves the book.
  if (buch.ordner && ist_datei(*buch.ordner / it->datei)) {
    const fs::path pfad = *buch.ordner / it->datei;
    const fs::path korb = papierkorbordner(*buch.ordner);
    std::error_code ec;
    fs::create_directories(korb, ec);
    if (ec) return std::unexpected(systemfehler_text(ec));
    // Never over an entry of the same second: that would lose the earlier removed file.
    fs::copy_file(pfad, korb / papierkorb_dateiname(it->datei), fs::copy_options::none, ec);
    if (ec) return std::unexpected(systemfehler_text(ec));
    // Reached only once the copy is complete; with copy_options::none an existing target is an
    // error, which returned above.
    fs::remove(pfad, ec);
    if (ec) return std::unexpected(systemfehler_text(ec));
  }
  // The part can come back from the bin: its chapters' data wait for it.
  for (const Kapitel& kapitel : it->kapitel) kapiteldaten_warten_lassen(buch.verwaiste_kapiteldaten, kapitel);
  // Comes after the loop because erasing destroys the chapters whose data it reads.
  buch.teile.erase(it);
  return {};
}

// Makes sure that the chapter's heading declares an id and returns it. An id already declared is
// returned unchanged, so repeated calls do not alter the text again.
std::expected<std::string, std::string> kennung_erklaeren(Buch& buch, std::string_view kapitel_id) {
  const std::optional<Fundort> ort = kapitel_ort(buch, kapitel_id);
  if (!ort) return fehler(kein_kapitel);
  Teil& teil = buch.teile[ort->teil];
  Kapitel& kapitel = teil.kapitel[ort->kapitel];
  if (auto erklaert = erklaerte_kennung(kapitel)) return std::move(*erklaert);
  std::string id = freie_kennung(buch, kapitel.titel);
  if (!hat_kapitelueberschrift(kapitel)) {
    // A chapter that is a whole file gets its heading and its id in one step.
    kopf_vorsetzen(teil, kapitel, kapitelkopf(teil, kapitel.titel, id));
    return id;
  }
  const std::string_view zeile = kopfzeile(kapitel.text);
  // Trailing blanks go first, so that exactly one stands before the label: "== Anfang  " with the
  // id "anfang" becomes "== Anfang <anfang>".
  const std::string kopf = ist_typst(teil.datei) ? fmt::format("{} <{}>", kern::rechts_trimmen(zeile), id)
                                                 : fmt::format("## Kapitel [{}]: {}", id, md_kopftext(kapitel.text));
  // Keeps the old text so that it can be put back if the heading does not read as intended.
  const std::string alt = std::exchange(kapitel.text, kopf + kapitel.text.substr(zeile.size()));
  // The proof is in reading the heading back: if it yields another id or none, the old text
  // returns and the call fails.
  if (erklaerte_kennung(kapitel) == id) return id;
  kapitel.text = alt;
  return std::unexpected(fmt::format("Die Überschrift von „{}“ lässt sich keine Kennung geben.", kapitel.titel));
}

std::optional<std::string> teil_von_kapitel(const Buch& buch, std::string_view kapitel_id) {
  const std::optional<Fundort> ort = kapitel_ort(buch, kapitel_id);
  if (!ort) return std::nullopt;
  return buch.teile[ort->teil].id;
}

// Takes the chapter's title from the heading of the given text, but stores neither that text nor
// an id. A text that does not begin with a chapter heading leaves the title alone.
void kapitel_kopf_pruefen(Buch& buch, std::string_view kapitel_id, std::string_view text) {
  Kapitel* kapitel = kapitel_finden(buch, kapitel_id);
  if (!kapitel) return;
  const bool typst = kapitel_ist_typst(*kapitel);
  if (!text.starts_with(typst ? "== " : "## ")) return;
  std::string titel;
  if (typst) {
    titel = typ_kapitelkopf_lesen(text, 0).titel;
  } else {
    std::string_view zeile = erste_zeile(text);
    if (zeile.ends_with('\r')) zeile.remove_suffix(1);
    while (zeile.starts_with("## ")) zeile.remove_prefix(3);
    titel = md_kapitelkopf_lesen(trimmen(zeile), 0).titel;
  }
  // A heading still without a title, such as "## " alone, keeps the previous one, so the chapter
  // is not left nameless.
  if (!titel.empty()) kapitel->titel = std::move(titel);
}

// Inserts an older text as a new chapter with a title and id of its own. The new chapter comes
// from kapitel_anlegen, so its rules for place and open blocks hold here too.
std::expected<std::string, std::string> als_kopie_einfuegen(Buch& buch, std::string_view teil_id,
                                                           std::string_view nach_kapitel_id, std::string_view titel,
                                                           std::string_view alter_text) {
  auto id = kapitel_anlegen(buch, teil_id, titel, nach_kapitel_id);
  if (!id) return id;
  Kapitel* kapitel = kapitel_finden(buch, *id);
  if (!kapitel) return fehler(kein_kapitel);
  std::string_view kopf = erste_zeile(kapitel->text);
  if (kopf.ends_with('\r')) kopf.remove_suffix(1);
  const std::size_t umbruch = alter_text.find('\n');
  // The first line of the old text is dropped in favour of the new heading, as keeping it could
  // declare the original's id a second time. An old text of one line leaves the copy with its
  // heading only.
  const std::string_view rest = umbruch == std::string_view::npos ? std::string_view{} : alter_text.substr(umbruch + 1);
  std::string text = fmt::format("{}\n{}", kopf, rest);
  // The version may end inside what the end of its file closed; open, it would take in the
  // chapter behind the copy.
  bloecke_schliessen(text, kapitel_ist_typst(*kapitel));
  kapitel->text = std::move(text);
  return id;
}

}  // namespace kern

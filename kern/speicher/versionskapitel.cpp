#include "kern/speicher/versionskapitel.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "kern/io/datei.hpp"
#include "kern/markdown/format.hpp"
#include "kern/speicher/teildatei.hpp"

namespace kern {

namespace {

// The running number the loader gave the part's first chapter: chapters are counted book-wide,
// so a version read with the same start gets the ids the loaded part had.
std::size_t erste_kapitelnummer(const Buch& buch, const Teil* teil) {
  std::size_t nummer = 1;
  for (const Teil& t : buch.teile) {
    if (&t == teil) return nummer;
    nummer += t.kapitel.size();
  }
  return 1;
}

}  // namespace

std::string Kapitelort::schluessel() const {
  return fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}", id, titel.value_or(""), typst, erste_nummer,
                     fmt::join(andere_titel, "\x1e"));
}

Kapitelort kapitelort(const Buch& buch, std::string_view kapitel_id) {
  Kapitelort ort{.id = std::string(kapitel_id), .titel = std::nullopt};
  for (const Teil& teil : buch.teile) {
    const auto kapitel = std::ranges::find(teil.kapitel, kapitel_id, &Kapitel::id);
    if (kapitel == teil.kapitel.end()) continue;
    ort.titel = kapitel->titel;
    ort.typst = ist_typst(teil.datei);
    ort.erste_nummer = erste_kapitelnummer(buch, &teil);
    for (const Kapitel& anderes : teil.kapitel)
      if (&anderes != &*kapitel) ort.andere_titel.push_back(anderes.titel);
    break;
  }
  return ort;
}

Teil stand_lesen(const std::string& text, const Kapitelort& ort) {
  std::size_t nummer = ort.erste_nummer;
  return teil_datei_lesen("snapshot", ort.typst ? "snapshot.typ" : "snapshot.md", text, nummer);
}

// By the id its heading declares, else by its title, else by its place: a chapter known by its
// running number has in the version the id of whichever chapter stood at that place then, and
// one that another chapter of the part is now is not this one.
Kapitel* kapitel_im_gelesenen(Teil& gelesen, const Kapitelort& ort) {
  for (Kapitel& kapitel : gelesen.kapitel)
    if (kapitel.id == ort.id && erklaerte_kennung(kapitel) == ort.id) return &kapitel;
  if (ort.titel)
    for (Kapitel& kapitel : gelesen.kapitel)
      if (kapitel.titel == *ort.titel) return &kapitel;
  for (Kapitel& kapitel : gelesen.kapitel)
    if (kapitel.id == ort.id) return std::ranges::count(ort.andere_titel, kapitel.titel) ? nullptr : &kapitel;
  return nullptr;
}

std::optional<std::string> stand_kapiteltext(const Buch& buch, const std::filesystem::path& pfad,
                                             std::string_view kapitel_id) {
  const auto text = textdatei_lesen(pfad);
  if (!text) return std::nullopt;
  const Kapitelort ort = kapitelort(buch, kapitel_id);
  Teil gelesen = stand_lesen(*text, ort);
  if (Kapitel* kapitel = kapitel_im_gelesenen(gelesen, ort)) return std::move(kapitel->text);
  return std::nullopt;
}

}  // namespace kern

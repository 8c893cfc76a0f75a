/*
 * Cuts the text of a part file into a part with its chapters, for Markdown and Typst alike. The
 * headings of either format are first brought into one list of level, text and offset; level 1 can
 * name the part, level 2 begins a chapter. The first heading of a chapter then gives its id and
 * title, and where it declares no id, the id is made from a running number that the caller holds
 * and the cutting advances. The queries on a finished chapter read its text again instead of
 * relying on a stored flag.
 */
#include "kern/speicher/teildatei.hpp"

#include <optional>
#include <vector>

#include "kern/markdown/format.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/markdown/kopfkennung.hpp"
#include "kern/markdown/ueberschriften.hpp"
#include "kern/text/unicode.hpp"
#include "kern/typstquelle/gliederung.hpp"
#include "kern/typstquelle/prosa.hpp"

namespace kern {

namespace {

// The id and title a Markdown heading declares, or none when it declares no id.
std::optional<Kapitelkopf> md_erklaerter_kopf(std::string_view ueberschrift) {
  const auto kopf = kopfkennung_lesen(ueberschrift, "Kapitel");
  if (!kopf) return std::nullopt;
  // A heading that is only its id is named by it.
  const std::string_view titel = !kopf->hinten.empty() ? kopf->hinten : !kopf->vorne.empty() ? kopf->vorne : kopf->kennung;
  return Kapitelkopf{std::string(kopf->kennung), std::string(titel)};
}

// The id and title of a Typst chapter's first heading; `erklaert` whether its label declares the id.
Kapitelkopf typ_kopf(std::string_view kapiteltext, std::size_t nummer, bool& erklaert) {
  // Text without a heading is read as an empty heading; with no label found, the id then comes
  // from the number.
  const auto koepfe = typst_kapitel_teilen(kapiteltext);
  TitelUndLabel kopf = titel_und_label(koepfe.empty() ? std::string_view() : std::string_view(koepfe.front().text));
  erklaert = kopf.label.has_value();
  return Kapitelkopf{kopf.label ? std::move(*kopf.label) : kapitel_kennung_nummer(nummer), std::move(kopf.titel)};
}

}  // namespace

Kapitelkopf md_kapitelkopf_lesen(std::string_view ueberschrift, std::size_t nummer) {
  if (auto kopf = md_erklaerter_kopf(ueberschrift)) return std::move(*kopf);
  return {kapitel_kennung_nummer(nummer), std::string(trimmen(ueberschrift))};
}

// Unlike the functions that return a Kapitelkopf, this one does not fall back to the running
// number, so the caller can tell a declared id from a made one.
std::optional<std::string> erklaerte_kennung(const Kapitel& kapitel) {
  if (!hat_kapitelueberschrift(kapitel)) return std::nullopt;
  if (kapitel_ist_typst(kapitel)) {
    const auto koepfe = typst_kapitel_teilen(kapitel.text);
    if (koepfe.empty()) return std::nullopt;
    return titel_und_label(koepfe.front().text).label;
  }
  const auto kopf = kopfkennung_lesen(md_kopftext(kapitel.text), "Kapitel");
  if (!kopf) return std::nullopt;
  return std::string(kopf->kennung);
}

Kapitelkopf typ_kapitelkopf_lesen(std::string_view kapiteltext, std::size_t nummer) {
  bool erklaert = false;
  return typ_kopf(kapiteltext, nummer, erklaert);
}

namespace {

// The common form of a heading in both formats. `position` is the offset in the whole part text at
// which the chapter is cut, so it must not be relative to a line or a chapter.
struct Kopf {
  std::size_t ebene;
  std::string text;
  std::size_t position;
};

std::vector<Kopf> md_koepfe(std::string_view text) {
  std::vector<Kopf> koepfe;
  for (auto& u : ueberschriften_im_text(text)) koepfe.push_back({u.ebene, std::move(u.titel), u.position});
  return koepfe;
}

std::vector<Kopf> typ_koepfe(std::string_view text) {
  std::vector<Kopf> koepfe;
  for (auto& g : typst_kapitel_teilen(text)) koepfe.push_back({g.ebene, std::move(g.text), g.position});
  return koepfe;
}

// "teil-3.md" gives "teil 3".
std::string ersatztitel(std::string_view datei) {
  if (datei.ends_with(".md")) datei.remove_suffix(3);
  else if (datei.ends_with(".typ")) datei.remove_suffix(4);
  std::string titel(datei);
  for (char& c : titel)
    if (c == '-') c = ' ';
  return titel;
}

// In Markdown the title ends before the first "{-}": "Vorwort {-}" gives "Vorwort". Without that
// mark `find` returns npos and `substr` keeps the whole heading.
std::string teiltitel(bool typst, std::string_view ueberschrift) {
  if (typst) return titel_und_label(ueberschrift).titel;
  return std::string(trimmen(ueberschrift.substr(0, ueberschrift.find("{-}"))));
}

}  // namespace

// Repeated groups go too: "## ## Anfang" gives "Anfang". The result is a view into the chapter
// text and must not outlive it.
std::string_view md_kopftext(std::string_view kapiteltext) {
  std::string_view zeile = kapiteltext.substr(0, kapiteltext.find('\n'));
  while (zeile.starts_with("## ")) zeile.remove_prefix(3);
  return trimmen(zeile);
}

bool kennung_erklaert(const Kapitel& kapitel) {
  if (!hat_kapitelueberschrift(kapitel)) return false;
  const std::string_view zeile = std::string_view(kapitel.text).substr(0, kapitel.text.find('\n'));
  if (!kapitel_ist_typst(kapitel)) return md_erklaerter_kopf(md_kopftext(zeile)).has_value();
  // A label stands on the heading's line: the heading reader reads that line alone.
  if (zeile.find('<') == std::string_view::npos) return false;
  bool erklaert = false;
  // The 0 only feeds the substitute id, which is thrown away here with the rest of the result;
  // just the flag counts.
  typ_kopf(zeile, 0, erklaert);
  return erklaert;
}

Teil teil_datei_lesen(std::string id, std::string datei, std::string_view text, std::size_t& kapitelnummer) {
  return teil_schneiden(std::move(id), std::move(datei), text, kapitelnummer).teil;
}

// `teil.kapitel`, `anfaenge` and `erklaert` grow together, so the same index means the same
// chapter in all three.
Teilschnitt teil_schneiden(std::string id, std::string datei, std::string_view text, std::size_t& kapitelnummer) {
  const bool typst = ist_typst(datei);
  const std::vector<Kopf> koepfe = typst ? typ_koepfe(text) : md_koepfe(text);
  Teilschnitt schnitt;
  Teil& teil = schnitt.teil;
  teil.id = std::move(id);
  teil.titel = ersatztitel(datei);
  // Only a file name containing "teil" gives way to the first level-1 heading: "teil-3.md" takes
  // the heading's title, while "vorwort.md" stays "vorwort" whatever its heading says.
  if (teil.titel.find("teil") != std::string::npos)
    for (const Kopf& kopf : koepfe)
      if (kopf.ebene == 1) {
        teil.titel = teiltitel(typst, kopf.text);
        break;
      }
  std::vector<std::size_t>& anfaenge = schnitt.anfaenge;
  for (const Kopf& kopf : koepfe)
    if (kopf.ebene == 2) anfaenge.push_back(kopf.position);
  // Moved only now, because the format and the substitute title are read from `datei` above; from
  // here on `teil.datei` is the name to use.
  teil.datei = std::move(datei);
  // Without a level-2 heading the whole text becomes one chapter under the part's title. It still
  // uses up a number, and the preamble is not set, since the text before any chapter is already in
  // it.
  if (anfaenge.empty()) {
    teil.kapitel.push_back(kapitel_neu(kapitel_kennung_nummer(kapitelnummer++), teil.titel, teil.datei, std::string(text)));
    schnitt.anfaenge.push_back(0);
    schnitt.erklaert.push_back(false);
    return schnitt;
  }
  teil.vorspann = std::string(text.substr(0, anfaenge.front()));
  for (std::size_t i = 0; i < anfaenge.size(); ++i) {
    // Each chapter runs up to the start of the next, the last to the end of the text. With starts
    // at 10 and 60 in 100 bytes, the preamble is 0 to 10 and the chapters are 10 to 60 and 60 to
    // 100.
    const std::size_t ende = i + 1 < anfaenge.size() ? anfaenge[i + 1] : text.size();
    const std::string_view kapiteltext = text.substr(anfaenge[i], ende - anfaenge[i]);
    bool erklaert = false;
    std::optional<Kapitelkopf> kopf;
    if (typst) {
      kopf = typ_kopf(kapiteltext, kapitelnummer, erklaert);
    } else {
      const std::string_view kopftext = md_kopftext(kapiteltext);
      kopf = md_erklaerter_kopf(kopftext);
      erklaert = kopf.has_value();
      if (!kopf) kopf = Kapitelkopf{kapitel_kennung_nummer(kapitelnummer), std::string(kopftext)};
    }
    // Counts chapters with a declared id as well, so a made id follows the chapter's place:
    // starting at 4, a declared chapter followed by an undeclared one gives the second the number
    // 5.
    ++kapitelnummer;
    schnitt.erklaert.push_back(erklaert);
    teil.kapitel.push_back(kapitel_neu(std::move(kopf->id), std::move(kopf->titel), teil.datei, std::string(kapiteltext)));
  }
  return schnitt;
}

}  // namespace kern

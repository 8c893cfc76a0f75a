/*
 * Collects the listings of a book that have a checker and measures code lines as print sets them.
 * codebloecke_sammeln goes through the chapters in book order, and kapitel_codebloecke keeps the
 * fenced blocks whose language pruefbare_sprache accepts. lange_codezeilen is separate from this:
 * it looks at code lines of any language.
 */
#include "kern/codepruefung/codeblock.hpp"

#include "kern/codepruefung/shell_art.hpp"
#include "kern/markdown/code.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace {

std::string ascii_klein(std::string_view text) {
  std::string s(text);
  // Only A to Z change; the bytes of multi-byte UTF-8 characters stay as they are.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

bool ist_dart(std::string_view sprache) {
  const std::string s = ascii_klein(sprache);
  return s == "dart" || s == "flutter";
}

bool pruefbare_sprache(std::string_view sprache) {
  return ascii_klein(sprache) == "rust" || ist_dart(sprache) || shell_art(sprache).has_value();
}

std::vector<Codeblock> kapitel_codebloecke(const Kapitel& kapitel) {
  std::vector<Codeblock> liste;
  for (const Zaunblock& b : codebloecke(kapitel.text)) {
    if (!pruefbare_sprache(b.sprache)) continue;
    // The language is stored lowered, but info keeps its case, so ist_ignoriert and soll_scheitern
    // lower it themselves.
    liste.push_back({kapitel.id, kapitel.titel, ascii_klein(b.sprache), b.info, b.code, b.zeile + 1});
  }
  return liste;
}

std::vector<Codeblock> codebloecke_sammeln(const Buch& buch) {
  std::vector<Codeblock> liste;
  for (const Teil& teil : buch.teile)
    for (const Kapitel& kapitel : teil.kapitel) {
      auto bloecke = kapitel_codebloecke(kapitel);
      liste.insert(liste.end(), std::make_move_iterator(bloecke.begin()), std::make_move_iterator(bloecke.end()));
    }
  return liste;
}

std::size_t druckspalten(std::string_view zeile) {
  std::size_t spalten = 0;
  for (std::size_t i = 0; i < zeile.size();) {
    const Zeichen z = zeichen_lesen(zeile, i);
    // With stops every 2 columns, a tab at column 0 takes 2 and one at column 1 takes 1, so "a",
    // tab, "b" measures 3.
    spalten += z.wert == U'\t' ? druck_tabweite - spalten % druck_tabweite : 1;
    i += z.laenge;
  }
  return spalten;
}

std::vector<std::pair<std::size_t, std::string>> lange_codezeilen(std::string_view text, std::size_t grenze) {
  std::vector<std::pair<std::size_t, std::string>> lang;
  const auto zeilen = zeilen_codestatus(text);
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    if (!zeilen[i].im_code) continue;
    const std::string_view ohne_einzug = links_trimmen(zeilen[i].text);
    if (ohne_einzug.starts_with("```") || ohne_einzug.starts_with("~~~")) continue;
    // A line of exactly grenze columns still fits. The tabs of the indent count too, so the
    // untrimmed text is measured.
    if (druckspalten(zeilen[i].text) > grenze) lang.emplace_back(i + 1, std::string(zeilen[i].text));
  }
  return lang;
}

bool ist_ignoriert(const Codeblock& block) { return klein(block.info).find("ignore") != std::string::npos; }
bool soll_scheitern(const Codeblock& block) { return klein(block.info).find("compile_fail") != std::string::npos; }

}  // namespace kern

/*
 * Cuts a chapter into pieces of prose and markup and writes them as the JSON that LanguageTool
 * takes. The Markdown and Typst entry points differ only in how they find the prose ranges;
 * annotation_aus_bereichen then walks those ranges once, turning gaps into markup and lifting
 * references out of the prose. No byte may be lost or doubled on the way, because the positions in
 * the answer are later mapped back through the same pieces.
 */
#include "kern/sprache/annotation.hpp"

#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "kern/text/markdown_ereignisse.hpp"
#include "kern/typstquelle/prosa.hpp"
#include "kern/text/unicode.hpp"

namespace kern {
namespace {

void markup_anhaengen(std::vector<Annotationsteil>& teile, std::string_view stueck) {
  if (stueck.empty()) return;
  Annotationsteil teil{std::string(stueck), std::nullopt, true};
  // The line break is tested first, so a gap holding both a line break and a backtick reads as a
  // paragraph break, not as "Code". Other markup, such as "**", gets no substitute.
  if (stueck.find('\n') != std::string_view::npos) {
    teil.interpret_as = "\n\n";
  } else if (stueck.find('`') != std::string_view::npos) {
    teil.interpret_as = "Code";
  }
  teile.push_back(std::move(teil));
}

void prosa_teil(std::vector<Annotationsteil>& teile, std::string_view stueck) {
  if (!stueck.empty()) teile.push_back({std::string(stueck), std::nullopt, false});
}

// The next chapter or part reference at or after `ab`, and its marker's length.
std::pair<std::size_t, std::size_t> naechster_verweis(std::string_view text, std::size_t ab) {
  const std::size_t kapitel = text.find("@kap:", ab);
  const std::size_t teil = text.find("@teil:", ab);
  // npos is the largest value, so the comparison picks the nearer marker even when one is missing;
  // with neither, the position returned is npos. The length also tells the caller which kind it
  // was.
  return kapitel <= teil ? std::pair{kapitel, std::size_t{5}} : std::pair{teil, std::size_t{6}};
}

// The end of a reference whose id starts at `anfang`.
std::size_t verweis_ende(std::string_view text, std::size_t anfang) {
  std::size_t i = anfang;
  while (i < text.size()) {
    Zeichen z = zeichen_lesen(text, i);
    if (!ist_alphanumerisch(z.wert) && z.wert != '-' && z.wert != '_') break;
    i += z.laenge;
  }
  return i;
}

// "Siehe @kap:a1." becomes the prose "Siehe ", the markup "@kap:a1" read as "Kapitel", and the
// prose ".". The substitute noun leaves the checker a whole sentence.
void prosa_anhaengen(std::vector<Annotationsteil>& teile, std::string_view stueck) {
  std::size_t position = 0;
  for (auto [fund, marke] = naechster_verweis(stueck, 0); fund != std::string_view::npos;
       std::tie(fund, marke) = naechster_verweis(stueck, position)) {
    prosa_teil(teile, stueck.substr(position, fund - position));
    std::size_t ende = verweis_ende(stueck, fund + marke);
    teile.push_back({std::string(stueck.substr(fund, ende - fund)), marke == 5 ? "Kapitel" : "Teil", true});
    position = ende;
  }
  prosa_teil(teile, stueck.substr(position));
}

// The id a part or chapter heading declares ("# Teil [id] …", "## [id]: Titel"): from the
// first "[" of its line to the first "]" and the colons after it, as the book reads it.
std::optional<Bytebereich> erklaerte_kennung(std::string_view text, const MdEreignis& kopf) {
  // The result is in positions of the whole text. For "## [ab]: Titel" at the start of the text,
  // the brackets are at 3 and 6 and the colon at 7, giving the range 3 to 8.
  std::string_view zeile = text.substr(kopf.von, kopf.bis - kopf.von);
  zeile = zeile.substr(0, zeile.find('\n'));
  const std::size_t auf = zeile.find('[');
  const std::size_t zu = zeile.find(']');
  if (auf == std::string_view::npos || zu == std::string_view::npos || zu < auf) return std::nullopt;
  std::size_t ende = zu + 1;
  while (ende < zeile.size() && zeile[ende] == ':') ++ende;
  return Bytebereich{kopf.von + auf, kopf.von + ende};
}

// The ranges with the cut-out part removed; a range it splits leaves both ends.
std::vector<Bytebereich> ohne_bereich(const std::vector<Bytebereich>& bereiche, Bytebereich weg) {
  std::vector<Bytebereich> rest;
  for (auto [von, bis] : bereiche) {
    // Ranges are half-open, so one that only touches the cut stays whole. Cutting 3 to 5 out of 0
    // to 10 leaves 0 to 3 and 5 to 10.
    if (bis <= weg.first || von >= weg.second) {
      rest.emplace_back(von, bis);
      continue;
    }
    if (von < weg.first) rest.emplace_back(von, weg.first);
    if (bis > weg.second) rest.emplace_back(weg.second, bis);
  }
  return rest;
}

// Text events and soft breaks outside code blocks, merged where they touch or overlap; a
// declared heading id is markup.
std::vector<Bytebereich> markdown_prosa(std::string_view text) {
  std::vector<Bytebereich> bereiche;
  std::vector<Bytebereich> kennungen;
  bool im_code = false;
  for (const MdEreignis& e : markdown_ereignisse(text)) {
    if (e.art == MdArt::Codeblock) {
      im_code = e.phase == MdPhase::Anfang;
      continue;
    }
    if (e.art == MdArt::Ueberschrift && e.phase == MdPhase::Anfang && (e.ebene == 1 || e.ebene == 2)) {
      if (auto kennung = erklaerte_kennung(text, e)) kennungen.push_back(*kennung);
    }
    if (im_code || (e.art != MdArt::Text && e.art != MdArt::WeicherUmbruch)) continue;
    // Touching events must become one range: prosa_anhaengen looks for references inside a single
    // range and would miss one that is split over two events.
    if (!bereiche.empty() && e.von <= bereiche.back().second) {
      bereiche.back().second = std::max(bereiche.back().second, e.bis);
    } else {
      bereiche.emplace_back(e.von, e.bis);
    }
  }
  // Cut out only after merging, since the merged text ranges may cover the ids.
  for (const Bytebereich& kennung : kennungen) bereiche = ohne_bereich(bereiche, kennung);
  return bereiche;
}

}  // namespace

std::vector<Annotationsteil> annotation_aus_bereichen(std::string_view text, const std::vector<Bytebereich>& prosa) {
  std::vector<Annotationsteil> teile;
  std::size_t position = 0;
  for (auto [von, bis] : prosa) {
    // position stays put for a skipped range, so its bytes fall into the next markup gap and the
    // pieces still add up to the text.
    if (bis > text.size() || von < position || bis < von) continue;
    markup_anhaengen(teile, text.substr(position, von - position));
    prosa_anhaengen(teile, text.substr(von, bis - von));
    position = bis;
  }
  markup_anhaengen(teile, text.substr(position));
  return teile;
}

std::vector<Annotationsteil> markdown_annotation(std::string_view text) {
  return annotation_aus_bereichen(text, markdown_prosa(text));
}

std::vector<Annotationsteil> typst_annotation(std::string_view text) {
  std::vector<Bytebereich> bereiche;
  for (const Prosabereich& b : prosa_bereiche(text)) bereiche.emplace_back(b.start, b.ende);
  return annotation_aus_bereichen(text, bereiche);
}

std::string annotation_json(const std::vector<Annotationsteil>& teile) {
  // nlohmann::json keeps object keys sorted by bytes: "interpretAs" before "markup".
  nlohmann::json liste = nlohmann::json::array();
  for (const Annotationsteil& teil : teile) {
    if (teil.text.empty()) continue;
    nlohmann::json element = nlohmann::json::object();
    if (!teil.markup) {
      element["text"] = teil.text;
    } else {
      if (teil.interpret_as) element["interpretAs"] = std::string(*teil.interpret_as);
      element["markup"] = teil.text;
    }
    liste.push_back(std::move(element));
  }
  nlohmann::json wurzel = nlohmann::json::object();
  wurzel["annotation"] = std::move(liste);
  // The replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw.
  return wurzel.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace kern

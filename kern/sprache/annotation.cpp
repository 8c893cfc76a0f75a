#include "kern/sprache/annotation.hpp"

#include <nlohmann/json.hpp>

#include "kern/text/markdown_ereignisse.hpp"
#include "kern/typstquelle/prosa.hpp"
#include "kern/text/unicode.hpp"

namespace kern {
namespace {

void markup_anhaengen(std::vector<Annotationsteil>& teile, std::string_view stueck) {
  if (stueck.empty()) return;
  Annotationsteil teil{std::string(stueck), std::nullopt, true};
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

// The end of a chapter reference that starts at "@kap:".
std::size_t verweis_ende(std::string_view text, std::size_t anfang) {
  std::size_t i = anfang + 5;
  while (i < text.size()) {
    Zeichen z = zeichen_lesen(text, i);
    if (!ist_alphanumerisch(z.wert) && z.wert != '-' && z.wert != '_') break;
    i += z.laenge;
  }
  return i;
}

void prosa_anhaengen(std::vector<Annotationsteil>& teile, std::string_view stueck) {
  std::size_t position = 0;
  for (std::size_t fund = stueck.find("@kap:"); fund != std::string_view::npos; fund = stueck.find("@kap:", position)) {
    prosa_teil(teile, stueck.substr(position, fund - position));
    std::size_t ende = verweis_ende(stueck, fund);
    teile.push_back({std::string(stueck.substr(fund, ende - fund)), "Kapitel", true});
    position = ende;
  }
  prosa_teil(teile, stueck.substr(position));
}

// Text events and soft breaks outside code blocks, merged where they touch or overlap.
std::vector<Bytebereich> markdown_prosa(std::string_view text) {
  std::vector<Bytebereich> bereiche;
  bool im_code = false;
  for (const MdEreignis& e : markdown_ereignisse(text)) {
    if (e.art == MdArt::Codeblock) {
      im_code = e.phase == MdPhase::Anfang;
      continue;
    }
    if (im_code || (e.art != MdArt::Text && e.art != MdArt::WeicherUmbruch)) continue;
    if (!bereiche.empty() && e.von <= bereiche.back().second) {
      bereiche.back().second = std::max(bereiche.back().second, e.bis);
    } else {
      bereiche.emplace_back(e.von, e.bis);
    }
  }
  return bereiche;
}

}  // namespace

std::vector<Annotationsteil> annotation_aus_bereichen(std::string_view text, const std::vector<Bytebereich>& prosa) {
  std::vector<Annotationsteil> teile;
  std::size_t position = 0;
  for (auto [von, bis] : prosa) {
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
  return wurzel.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace kern

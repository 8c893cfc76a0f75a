/*
 * Turns a LanguageTool answer into findings with byte ranges, lines and columns in the chapter.
 * The answer counts in UTF-16 units while the chapter is UTF-8, so each position is converted by
 * walking the characters. An offset is read in two ways, over the whole chapter and over the prose
 * pieces alone, and the words quoted in the match's context decide which reading holds. A match
 * that fits neither is dropped without failing the rest.
 */
#include "kern/sprache/hinweise.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "kern/text/unicode.hpp"

namespace kern {
namespace {

using nlohmann::json;

// Characters from U+10000 up take a surrogate pair in UTF-16, hence two units.
std::size_t einheiten(char32_t c) { return c >= 0x10000 ? 2 : 1; }

std::optional<std::size_t> nicht_negativ(const json& objekt, const char* schluessel) {
  auto it = objekt.find(schluessel);
  if (it == objekt.end()) return std::nullopt;
  // The parser stores non-negative integers as unsigned; the signed branch covers values held as
  // signed. Negative numbers, fractions and other types give none.
  if (it->is_number_unsigned()) return it->get<std::size_t>();
  if (it->is_number_integer() && it->get<std::int64_t>() >= 0) return static_cast<std::size_t>(it->get<std::int64_t>());
  return std::nullopt;
}

std::string text_oder_leer(const json& objekt, const char* schluessel) {
  auto it = objekt.find(schluessel);
  return it != objekt.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The pointer refers into objekt and is valid only as long as that value lives unchanged.
const json* objekt_unter(const json& objekt, const char* schluessel) {
  auto it = objekt.find(schluessel);
  return it != objekt.end() && it->is_object() ? &*it : nullptr;
}

std::vector<char16_t> utf16(std::string_view text) {
  std::vector<char16_t> einheiten_liste;
  for (std::size_t i = 0; i < text.size();) {
    Zeichen z = zeichen_lesen(text, i);
    if (z.wert >= 0x10000) {
      // For U+1F600, v is 0xF600: the upper ten bits give 0xD83D and the lower ten 0xDE00.
      char32_t v = z.wert - 0x10000;
      einheiten_liste.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      einheiten_liste.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      einheiten_liste.push_back(static_cast<char16_t>(z.wert));
    }
    i += z.laenge;
  }
  return einheiten_liste;
}

std::string aus_utf16(const char16_t* anfang, const char16_t* ende) {
  std::string text;
  for (const char16_t* p = anfang; p < ende; ++p) {
    char32_t c = *p;
    // A pair is joined only when both halves lie inside the stretch. A half left alone, as when
    // the stretch cuts through a pair, becomes U+FFFD, because a lone surrogate has no valid UTF-8
    // form.
    if (c >= 0xD800 && c <= 0xDBFF && p + 1 < ende && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    zeichen_anhaengen(text, c);
  }
  return text;
}

// The words the answer quotes: the match's stretch of its context.
std::optional<std::string> erwarteter_text(const json& match) {
  const json* kontext = objekt_unter(match, "context");
  if (!kontext) return std::nullopt;
  auto text = kontext->find("text");
  auto versatz = nicht_negativ(*kontext, "offset");
  auto laenge = nicht_negativ(*kontext, "length");
  if (text == kontext->end() || !text->is_string() || !versatz || !laenge) return std::nullopt;
  std::vector<char16_t> einheiten_liste = utf16(text->get_ref<const std::string&>());
  // The length is checked first so that the subtraction cannot wrap below zero; adding offset and
  // length instead could overflow.
  if (*laenge > einheiten_liste.size() || *versatz > einheiten_liste.size() - *laenge) return std::nullopt;
  return aus_utf16(einheiten_liste.data() + *versatz, einheiten_liste.data() + *versatz + *laenge);
}

// Byte position in `text` where the unit count reaches `wert` on a character boundary.
std::optional<std::size_t> byte_position(std::string_view text, std::size_t wert) {
  // In "ä😀b" the characters take 1, 2 and 1 units but 2, 4 and 1 bytes. Unit 3 is therefore byte
  // 6, while unit 2 lies inside the pair and gives none.
  std::size_t zaehler = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (zaehler == wert) return i;
    if (zaehler > wert) return std::nullopt;
    Zeichen z = zeichen_lesen(text, i);
    zaehler += einheiten(z.wert);
    i += z.laenge;
  }
  if (zaehler == wert) return text.size();
  return std::nullopt;
}

std::size_t einheiten_von(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size();) {
    Zeichen z = zeichen_lesen(text, i);
    n += einheiten(z.wert);
    i += z.laenge;
  }
  return n;
}

// Units counted over the prose pieces only; a position on the border of two prose pieces
// belongs to the earlier one.
std::optional<std::size_t> prosa_position(const std::vector<Annotationsteil>& teile, std::size_t wert) {
  // Markup adds to the bytes but not to the units. With the prose "Ab", the markup "**" and the
  // prose "cd", unit 3 is one unit into "cd" and gives byte 2 + 2 + 1 = 5.
  std::size_t bytes_davor = 0;
  std::size_t einheiten_davor = 0;
  for (const Annotationsteil& teil : teile) {
    if (!teil.markup) {
      std::size_t n = einheiten_von(teil.text);
      if (wert < einheiten_davor + n || (wert == einheiten_davor + n && n > 0)) {
        auto innen = byte_position(teil.text, wert - einheiten_davor);
        if (!innen) return std::nullopt;
        return bytes_davor + *innen;
      }
      einheiten_davor += n;
    }
    bytes_davor += teil.text.size();
  }
  return std::nullopt;
}

struct Bereich {
  std::optional<std::size_t> von;
  std::optional<std::size_t> bis;
  // An empty or reversed range never fits. Without a quoted text any other range is accepted; with
  // one, the chapter's bytes there must equal it exactly.
  bool passt(std::string_view text, const std::optional<std::string>& erwartet) const {
    if (!von || !bis || *von >= *bis) return false;
    if (!erwartet) return true;
    return *bis <= text.size() && text.substr(*von, *bis - *von) == *erwartet;
  }
};

std::pair<std::size_t, std::size_t> zeile_und_spalte(std::string_view text, std::size_t position) {
  std::string_view davor = text.substr(0, position);
  std::size_t zeile = 0;
  for (char c : davor) zeile += c == '\n';
  std::size_t umbruch = davor.rfind('\n');
  std::size_t spalte = umbruch == std::string_view::npos ? position : position - umbruch - 1;
  return {zeile, spalte};
}

std::vector<std::string> ersetzungen(const json& match) {
  std::vector<std::string> liste;
  auto it = match.find("replacements");
  if (it == match.end() || !it->is_array()) return liste;
  for (const json& eintrag : *it) {
    // At most five suggestions are kept; malformed entries are passed over and do not count
    // towards them.
    if (liste.size() == 5) break;
    if (!eintrag.is_object()) continue;
    auto wert = eintrag.find("value");
    if (wert != eintrag.end() && wert->is_string()) liste.push_back(wert->get<std::string>());
  }
  return liste;
}

std::optional<Sprachhinweis> hinweis_lesen(const json& match, std::string_view kapiteltext,
                                           const std::vector<Annotationsteil>& teile) {
  // A missing offset counts as 0, but a match without a positive length is dropped.
  std::size_t versatz = nicht_negativ(match, "offset").value_or(0);
  auto laenge = nicht_negativ(match, "length");
  if (!laenge || *laenge == 0) return std::nullopt;
  std::optional<std::string> erwartet = erwarteter_text(match);
  std::size_t ende = versatz + *laenge;
  // An unsigned sum that wrapped around is smaller than its first term.
  if (ende < versatz) return std::nullopt;
  Bereich ganz{byte_position(kapiteltext, versatz), byte_position(kapiteltext, ende)};
  Bereich prosa{prosa_position(teile, versatz), prosa_position(teile, ende)};
  // The whole-chapter reading comes first, so it wins when both fit, and also when there is no
  // quote to compare and its range resolves.
  const Bereich* gewaehlt = ganz.passt(kapiteltext, erwartet) ? &ganz : prosa.passt(kapiteltext, erwartet) ? &prosa : nullptr;
  if (!gewaehlt || *gewaehlt->bis > kapiteltext.size()) return std::nullopt;

  Sprachhinweis h;
  if (const json* regel = objekt_unter(match, "rule")) {
    h.regel = text_oder_leer(*regel, "id");
    if (const json* kategorie = objekt_unter(*regel, "category")) h.kategorie = text_oder_leer(*kategorie, "id");
  }
  h.meldung = text_oder_leer(match, "message");
  h.von = *gewaehlt->von;
  h.bis = *gewaehlt->bis;
  // Taken from the chapter, not from the answer; this is the text ausnahmen_anwenden compares with
  // the book's own words.
  h.stelle = std::string(kapiteltext.substr(h.von, h.bis - h.von));
  h.vorschlaege = ersetzungen(match);
  std::tie(h.von_zeile, h.von_spalte) = zeile_und_spalte(kapiteltext, h.von);
  std::tie(h.bis_zeile, h.bis_spalte) = zeile_und_spalte(kapiteltext, h.bis);
  return h;
}

}  // namespace

std::expected<std::vector<Sprachhinweis>, std::string> languagetool_antwort_lesen(
    std::string_view antwort, std::string_view kapiteltext, const std::vector<Annotationsteil>& teile) {
  json wert;
  try {
    wert = json::parse(antwort);
  } catch (const json::exception& fehler) {
    return std::unexpected(fmt::format("Antwort nicht lesbar: {}", fehler.what()));
  }
  // find runs only on an object; for any other value the check below stops at its first condition.
  auto matches = wert.is_object() ? wert.find("matches") : wert.end();
  if (!wert.is_object() || matches == wert.end() || !matches->is_array()) {
    return std::unexpected("Antwort enthält keine „matches“");
  }
  std::vector<Sprachhinweis> hinweise;
  for (const json& match : *matches) {
    if (!match.is_object()) continue;
    // One unusable match is left out and the others are still returned, so an empty list can also
    // mean that no match could be placed.
    if (auto h = hinweis_lesen(match, kapiteltext, teile)) hinweise.push_back(std::move(*h));
  }
  return hinweise;
}

}  // namespace kern

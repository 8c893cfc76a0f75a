/*
 * Finds the words of Markdown text that are worth a spelling check and collects those the checker
 * refuses. For each line outside code, several scanners gather byte ranges of markup, which are
 * then sorted and merged. A second pass decodes the line into characters, cuts out runs of letters
 * and connectors, and drops those whose neighbours, shape or overlap with a markup range rule them
 * out. The remaining byte ranges go to wort_pruefen, and refused words are counted per spelling.
 */
#include "app/rechtschreibung/woerter.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include "kern/markdown/code.hpp"
#include "kern/text/unicode.hpp"

namespace app {
namespace {

constexpr std::size_t ende = std::string_view::npos;

bool ist_buchstabe(char32_t c) {
  // U+00AA is the first letter beyond ASCII, so the property lookup is spared for the characters
  // below it.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xAA && kern::ist_alphabetisch(c));
}

bool ist_verbinder(char32_t c) { return c == '-' || c == '\'' || c == U'\u2019'; }

bool ist_ziffer(char32_t c) { return c >= '0' && c <= '9'; }

bool ist_grossbuchstabe(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z';
  return u_isUUppercase(static_cast<UChar32>(c));
}

bool eines_von(char32_t c, std::u32string_view zeichen) { return zeichen.find(c) != std::u32string_view::npos; }

void inline_code(std::string_view text, std::vector<Wortbereich>& sprung) {
  std::size_t offen = ende;
  // Backticks open and close in turn: at offsets 2 and 4 they give [2,5), and one left open skips
  // the rest of the text.
  for (std::size_t i = text.find('`'); i != ende; i = text.find('`', i + 1)) {
    if (offen == ende) {
      offen = i;
    } else {
      sprung.emplace_back(offen, i + 1);
      offen = ende;
    }
  }
  if (offen != ende) sprung.emplace_back(offen, text.size());
}

void verweise(std::string_view text, std::vector<Wortbereich>& sprung) {
  for (std::string_view praefix : {"@kap:", "@teil:", "http://", "https://", "](", "[id]"}) {
    // A later start inside a found reference ends where it ends, so the search goes on behind it.
    for (std::size_t fund = text.find(praefix); fund != ende;) {
      std::size_t i = fund;
      while (i < text.size()) {
        kern::Zeichen z = kern::zeichen_lesen(text, i);
        // A reference ends before white space or a closing parenthesis: in "siehe @kap:eins hier"
        // the range is [6,15).
        if (kern::ist_leerraum(z.wert) || z.wert == ')') break;
        i += z.laenge;
      }
      sprung.emplace_back(fund, i);
      fund = text.find(praefix, std::max(i, fund + praefix.size()));
    }
  }
}

bool ascii_buchstabe(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void tags(std::string_view text, std::vector<Wortbereich>& sprung) {
  // A ">" is looked for only behind a tag's opener and the search goes on behind it; with none
  // left no later "<" closes either.
  for (std::size_t auf = text.find('<'); auf != ende;) {
    // The next character decides: a "<" followed by a space or a digit is plain text, as in a
    // comparison.
    bool tag = auf + 1 < text.size() && (ascii_buchstabe(text[auf + 1]) || text[auf + 1] == '!' || text[auf + 1] == '/');
    if (!tag) {
      auf = text.find('<', auf + 1);
      continue;
    }
    const std::size_t zu = text.find('>', auf + 1);
    if (zu == ende) return;
    sprung.emplace_back(auf, zu + 1);
    auf = text.find('<', zu + 1);
  }
}

void klammern(std::string_view text, std::vector<Wortbereich>& sprung) {
  for (std::size_t auf = text.find('['); auf != ende;) {
    // Brackets aren't nested: the first "]" closes, so in "[a [b] c]" the range is [0,6) and the
    // rest is still checked.
    std::size_t zu = text.find(']', auf + 1);
    if (zu == ende) return;
    sprung.emplace_back(auf, zu + 1);
    auf = text.find('[', zu + 1);
  }
}

// A box line (":::" after leading blanks) is markup up to the end of the box's kind ("hinweis",
// "tipp" …); a title after the kind is printed and so checked.
void kastenzeile(std::string_view text, std::vector<Wortbereich>& sprung) {
  const std::size_t anfang = text.find_first_not_of(" \t");
  if (anfang == ende || !text.substr(anfang).starts_with(":::")) return;
  // In "::: tipp Titel" the kind starts at 4 and ends at 8, so [0,8) is skipped; the min calls
  // turn "not found" into the end of the line.
  const std::size_t art = std::min(text.find_first_not_of(" \t", anfang + 3), text.size());
  sprung.emplace_back(anfang, std::min(text.find_first_of(" \t", art), text.size()));
}

// The characters of the text with their byte offsets, decoded once.
struct Zeichenfolge {
  std::vector<char32_t> werte;
  std::vector<std::size_t> positionen;  // one more than the characters: the text's end

  explicit Zeichenfolge(std::string_view text) {
    werte.reserve(text.size());
    positionen.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size();) {
      auto byte = static_cast<unsigned char>(text[i]);
      kern::Zeichen z = byte < 0x80 ? kern::Zeichen{byte, 1} : kern::zeichen_lesen(text, i);
      werte.push_back(z.wert);
      positionen.push_back(i);
      i += z.laenge;
    }
    // The extra entry lets the end of character i be read as positionen[i + 1], even for the last
    // one.
    positionen.push_back(text.size());
  }
  // Indexes outside the text give 0, so callers can ask for neighbours at -1 or past the end; the
  // index is signed for that reason.
  char32_t bei(std::ptrdiff_t i) const {
    return i >= 0 && static_cast<std::size_t>(i) < werte.size() ? werte[static_cast<std::size_t>(i)] : 0;
  }
};

bool alphanumerisch(char32_t c) { return c != 0 && (kern::ist_alphabetisch(c) || kern::ist_numerisch(c)); }

// The neighbour rules: signs, digits and dots glued to a word make it part of something else.
bool nachbarn_erlauben(const Zeichenfolge& z, std::ptrdiff_t erstes, std::ptrdiff_t letztes) {
  char32_t davor = z.bei(erstes - 1);
  char32_t danach = z.bei(letztes + 1);
  char32_t danach2 = z.bei(letztes + 2);
  // This refuses the "px" in "12px" and the "name" in "$name"; the next test refuses "print" in
  // "print(".
  if (ist_ziffer(davor) || eines_von(davor, U"#$%/:\\_")) return false;
  if (ist_ziffer(danach) || eines_von(danach, U"(/:\\_")) return false;
  // A dot counts only with a letter or digit on its far side, so "beispiel.txt" loses both halves,
  // while "...und" and a word before a full stop stay.
  if (danach == '.' && alphanumerisch(danach2)) return false;
  if (davor == '.' && z.positionen[static_cast<std::size_t>(erstes)] >= 2 && alphanumerisch(z.bei(erstes - 2))) return false;
  return true;
}

bool gestalt_erlaubt(const Zeichenfolge& z, std::ptrdiff_t erstes, std::ptrdiff_t letztes) {
  std::size_t buchstaben = 0, grosse = 0;
  bool gross_innen = false, strich = false;
  for (std::ptrdiff_t i = erstes; i <= letztes; ++i) {
    char32_t c = z.bei(i);
    if (c == '-') strich = true;
    if (!ist_buchstabe(c)) continue;
    ++buchstaben;
    if (ist_grossbuchstabe(c)) {
      ++grosse;
      if (i > erstes) gross_innen = true;
    }
  }
  // "PDF" is refused as all capitals and "GitHub" for its inner capital; "E-Mail" has one too, but
  // the hyphen allows it.
  if (buchstaben < 2 || grosse == buchstaben) return false;
  return !gross_innen || strich;
}

// The skipped ranges sorted and merged, asked in text order: each range is passed once.
class Spruenge {
 public:
  explicit Spruenge(std::vector<Wortbereich> bereiche) {
    std::sort(bereiche.begin(), bereiche.end());
    for (const Wortbereich& b : bereiche) {
      // Overlapping and touching ranges become one, [2,5) and [4,9) giving [2,9). Afterwards the
      // ends rise along with the starts, which the forward-only search relies on.
      if (!bereiche_.empty() && b.first <= bereiche_.back().second) bereiche_.back().second = std::max(bereiche_.back().second, b.second);
      else bereiche_.push_back(b);
    }
  }
  // `wort` must not start before the word asked last.
  bool ueberlappt(Wortbereich wort) {
    while (naechster_ < bereiche_.size() && bereiche_[naechster_].second <= wort.first) ++naechster_;
    return naechster_ < bereiche_.size() && bereiche_[naechster_].first < wort.second;
  }

 private:
  std::vector<Wortbereich> bereiche_;
  std::size_t naechster_ = 0;
};

}  // namespace

std::vector<Wortbereich> pruefbare_woerter(std::string_view text) {
  std::vector<Wortbereich> sprung;
  inline_code(text, sprung);
  verweise(text, sprung);
  tags(text, sprung);
  klammern(text, sprung);
  kastenzeile(text, sprung);
  Spruenge spruenge(std::move(sprung));

  Zeichenfolge z(text);
  std::vector<Wortbereich> woerter;
  auto anzahl = static_cast<std::ptrdiff_t>(z.werte.size());
  for (std::ptrdiff_t i = 0; i < anzahl;) {
    if (!ist_buchstabe(z.bei(i))) {
      ++i;
      continue;
    }
    std::ptrdiff_t j = i;
    while (j < anzahl && (ist_buchstabe(z.bei(j)) || ist_verbinder(z.bei(j)))) ++j;
    std::ptrdiff_t erstes = i, letztes = j - 1;
    // The scan moves on before the trimming, so each continue below still makes progress.
    i = j;
    while (erstes <= letztes && ist_verbinder(z.bei(erstes))) ++erstes;
    while (letztes >= erstes && ist_verbinder(z.bei(letztes))) --letztes;
    if (erstes > letztes) continue;
    if (!nachbarn_erlauben(z, erstes, letztes) || !gestalt_erlaubt(z, erstes, letztes)) continue;
    Wortbereich wort{z.positionen[static_cast<std::size_t>(erstes)], z.positionen[static_cast<std::size_t>(letztes) + 1]};
    if (!spruenge.ueberlappt(wort)) woerter.push_back(wort);
  }
  return woerter;
}

std::vector<std::pair<std::string, std::size_t>> unbekannte_woerter_zaehlen(
    const std::shared_ptr<Rechtschreibpruefer>& pruefer, std::string_view text, const Woertermenge& eigene) {
  std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> unbekannt;
  for (const kern::Textzeile& zeile : kern::zeilen_codestatus(text)) {
    if (zeile.im_code) continue;
    // Each line is scanned on its own, so an unclosed backtick can't hide words on later lines.
    for (auto [von, bis] : pruefbare_woerter(zeile.text)) {
      std::string_view wort = zeile.text.substr(von, bis - von);
      if (wort_pruefen(pruefer, wort, eigene)) continue;
      if (auto it = unbekannt.find(wort); it != unbekannt.end()) ++it->second;
      else unbekannt.emplace(wort, 1);
    }
  }
  std::vector<std::pair<std::string, std::size_t>> liste(unbekannt.begin(), unbekannt.end());
  // The map has no fixed order; sorting by the word's bytes makes the result repeatable and puts A
  // to Z before a to z, with "Haus" and "haus" counted apart.
  std::sort(liste.begin(), liste.end());
  return liste;
}

std::vector<std::string> kapitel_pruefen(const std::shared_ptr<Rechtschreibpruefer>& pruefer, std::string_view text,
                                         const Woertermenge& eigene) {
  std::vector<std::string> woerter;
  // The words are moved out of the temporary list, which lives until the loop ends, and the counts
  // are dropped.
  for (auto& [wort, anzahl] : unbekannte_woerter_zaehlen(pruefer, text, eigene)) woerter.push_back(std::move(wort));
  return woerter;
}

}  // namespace app

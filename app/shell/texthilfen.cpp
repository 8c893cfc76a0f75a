/*
 * Small helpers that cut, count, format and copy text. Where a function walks characters, it moves
 * by the length zeichen_lesen reports, so cuts and doublings fall between characters and not
 * inside one. Where it walks lines or chapters, it only reads the parts it is given.
 */
#include "app/shell/texthilfen.hpp"

#include <fmt/format.h>

#include "kern/markdown/format.hpp"
#include "kern/text/unicode.hpp"

namespace app {

std::string zeichen_zu_text(std::string_view text, std::size_t n) {
  std::size_t pos = 0;
  // The second condition ends the walk on a short text: "ab" with n = 5 stops at 2 and comes back
  // whole.
  for (std::size_t i = 0; i < n && pos < text.size(); ++i) pos += kern::zeichen_lesen(text, pos).laenge;
  return std::string(text.substr(0, pos));
}

namespace {

bool oeffnet_listing(std::string_view zeile, Listingsprache sprache) {
  const std::string_view rest = kern::links_trimmen(zeile);
  if (sprache == Listingsprache::Rust) return rest.starts_with("```rust");
  return rest.starts_with("```dart") || rest.starts_with("```flutter");
}

}  // namespace

std::size_t kapitel_summe(const std::vector<kern::Teil>& teile, Listingsprache sprache) {
  std::size_t n = 0;
  for (const kern::Teil& t : teile)
    for (const kern::Kapitel& k : t.kapitel) {
      std::string_view rest = k.text;
      while (!rest.empty()) {
        const std::size_t ende = rest.find('\n');
        // On the last line ende is npos and substr takes all that is left. The break must come
        // before the prefix is removed: npos + 1 wraps to 0 and the loop would never end.
        n += oeffnet_listing(rest.substr(0, ende), sprache) ? 1 : 0;
        if (ende == std::string_view::npos) break;
        rest.remove_prefix(ende + 1);
      }
    }
  return n;
}

std::string liste_formatieren(std::span<const std::uint8_t> bytes, std::string text) {
  for (std::uint8_t b : bytes) text += fmt::format("{:02x}", b);
  return text;
}

// The text must not be a view into ziel, since appending may move ziel's buffer.
void zeichen_anhaengen(std::string_view text, std::string& ziel) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t laenge = kern::zeichen_lesen(text, pos).laenge;
    const std::string_view zeichen = text.substr(pos, laenge);
    ziel += zeichen;
    ziel += zeichen;
    pos += laenge;
  }
}

std::vector<KapitelAbzug> kapitel_abzug(const std::vector<kern::Teil>& teile) {
  std::vector<KapitelAbzug> abzug;
  for (const kern::Teil& t : teile) {
    const bool typst = kern::ist_typst(t.datei);
    for (const kern::Kapitel& k : t.kapitel) abzug.push_back({k.id, k.titel, k.text, typst});
  }
  return abzug;
}

}  // namespace app

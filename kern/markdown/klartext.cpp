/*
 * Turns a Markdown line into plain text in a fixed order: markers at the start, then inline
 * markup, then white space, and last the blanks before punctuation. The markers have to go first,
 * because the inline step drops "*" and would leave a list marker unrecognisable. ellipse stands
 * apart and cuts a text by characters, not bytes.
 */
#include "kern/markdown/klartext.hpp"

#include <fmt/format.h>

#include "kern/text/unicode.hpp"

namespace kern {

namespace {

bool praefix_ablegen(std::string_view& s, std::string_view praefix) {
  if (!s.starts_with(praefix)) return false;
  s = links_trimmen(s.substr(praefix.size()));
  return true;
}

std::string_view marker_ablegen(std::string_view s) {
  s = links_trimmen(s);
  praefix_ablegen(s, "> ");
  // Catches ">Text" without a blank, and the second level of "> > Text".
  praefix_ablegen(s, ">");
  for (std::string_view marker : {"- ", "* ", "+ "}) praefix_ablegen(s, marker);
  const std::size_t punkt = s.find(". ");
  // One to three digits before ". " make a list number: "12. Text" gives "Text", while "2024.
  // Text" stays as it is.
  if (punkt >= 1 && punkt <= 3 && s.substr(0, punkt).find_first_not_of("0123456789") == std::string_view::npos)
    s = s.substr(punkt + 2);
  return s;
}

// Drops images, link targets, tags and emphasis characters.
std::string auszeichnung_ablegen(std::string_view s) {
  std::string aus;
  aus.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    const bool folgt_klammer = i + 1 < s.size() && ((c == '!' && s[i + 1] == '[') || (c == ']' && s[i + 1] == '('));
    if (folgt_klammer) {
      // An image goes from "![" through its ")". Of "[Text](ziel)" the words stay, since only
      // "](ziel)" is skipped here and "[" is dropped below. Without a ")" just this one character
      // goes.
      const std::size_t zu = s.find(')', i);
      i = zu == std::string_view::npos ? i + 1 : zu + 1;
      continue;
    }
    if (c == '<') {
      const std::size_t zu = s.find('>', i);
      // A "<" that no ">" follows is kept as text, as in "a < b".
      if (zu != std::string_view::npos) {
        i = zu + 1;
        continue;
      }
    }
    if (c == '*' || c == '_' || c == '`' || c == '~' || c == '[' || c == ']') {
      ++i;
      continue;
    }
    aus.push_back(c);
    ++i;
  }
  return aus;
}

// Drops the blank before a punctuation mark: " ." gives ".".
std::string blank_vor_entfernen(std::string_view text, char zeichen) {
  std::string aus;
  aus.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == zeichen) continue;
    aus.push_back(text[i]);
  }
  return aus;
}

}  // namespace

std::string klartext_zeile(std::string_view zeile) {
  const std::string roh = auszeichnung_ablegen(marker_ablegen(zeile));
  std::string aus;
  woerter_durchlaufen(roh, [&](std::string_view wort) {
    if (!aus.empty()) aus.push_back(' ');
    aus.append(wort);
  });
  // Removed markup can leave such blanks behind: "Ende <br>." has become "Ende ." by now.
  return blank_vor_entfernen(blank_vor_entfernen(blank_vor_entfernen(aus, '.'), ','), ':');
}

std::string ellipse(std::string text, std::size_t n) {
  std::size_t position = 0;
  std::size_t gezaehlt = 0;
  while (position < text.size() && gezaehlt < n) {
    position += zeichen_lesen(text, position).laenge;
    ++gezaehlt;
  }
  // position stands between two characters, so the cut splits none. With n = 3, "abc" is used up
  // and returned unchanged, while "abcd" gives "abc…".
  if (position >= text.size()) return text;
  return fmt::format("{}…", rechts_trimmen(std::string_view(text).substr(0, position)));
}

}  // namespace kern

/*
 * Turns author text into Typst string literals and into XHTML text by copying it byte by byte and
 * replacing the few special characters. All of these are ASCII, which never occurs inside a
 * multi-byte UTF-8 sequence, so other characters pass through whole. The appending functions do
 * the work and keep what the target already holds; those that return a string start them on an
 * empty one.
 */
#include "kern/text/maskieren.hpp"

namespace kern {

void typst_zeichenkette_anhaengen(std::string& ziel, std::string_view text) {
  ziel.reserve(ziel.size() + text.size() + 2);
  ziel.push_back('"');
  for (char c : text) {
    switch (c) {
      case '\r':
        break;
      case '"':
        ziel += "\\\"";
        break;
      case '\\':
        ziel += "\\\\";
        break;
      default:
        ziel.push_back(c);
    }
  }
  ziel.push_back('"');
}

std::string typst_zeichenkette(std::string_view text) {
  std::string aus;
  typst_zeichenkette_anhaengen(aus, text);
  return aus;
}

namespace {

// One pass over the text; the entities are the result of escaping "&" first and then the
// others, so no entity is ever escaped twice.
void maskieren(std::string& ziel, std::string_view text, bool mit_anfuehrung) {
  ziel.reserve(ziel.size() + text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        ziel += "&amp;";
        break;
      case '<':
        ziel += "&lt;";
        break;
      case '>':
        ziel += "&gt;";
        break;
      case '"':
        // Without the flag, "a" & b becomes "a" &amp; b; with it, &quot;a&quot; &amp; b.
        if (mit_anfuehrung) {
          ziel += "&quot;";
        } else {
          ziel.push_back(c);
        }
        break;
      case '\'':
        if (mit_anfuehrung) {
          ziel += "&#x27;";
        } else {
          ziel.push_back(c);
        }
        break;
      default:
        ziel.push_back(c);
    }
  }
}

}  // namespace

std::string text_maskieren(std::string_view text) {
  std::string aus;
  maskieren(aus, text, false);
  return aus;
}

void xml_maskieren_anhaengen(std::string& ziel, std::string_view text) { maskieren(ziel, text, true); }

std::string xml_maskieren(std::string_view text) {
  std::string aus;
  maskieren(aus, text, true);
  return aus;
}

}  // namespace kern

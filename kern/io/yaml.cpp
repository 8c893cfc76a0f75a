/*
 * Reads YAML through yaml-cpp, turning its exceptions into error texts, and writes single mapping
 * entries. For writing, yaml_wert chooses between plain, single-quoted, double-quoted and literal
 * block form by asking the character checks in turn. Double quotes are the last resort, since only
 * they have escapes.
 */
#include "kern/io/yaml.hpp"

#include <fmt/format.h>

#include "kern/io/yaml_skalar.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

std::expected<YAML::Node, std::string> yaml_lesen(std::string_view text) {
  try {
    return YAML::Load(std::string(text));
  } catch (const YAML::Exception& e) {
    return std::unexpected(fmt::format("Ungültiges YAML: {}", e.what()));
  }
}

namespace {

// The characters YAML allows in a document, line breaks and tabs aside.
bool ist_druckbar(char32_t c) {
  if (c < 0x20) return false;
  if (c == 0x7f || (c >= 0x80 && c <= 0x9f)) return false;
  // Line separators, the byte-order mark and the replacement character are refused too, so a text
  // holding one ends up escaped in double quotes.
  if (c == 0x2028 || c == 0x2029 || c == 0xfeff || c == 0xfffd || c == 0xfffe || c == 0xffff) return false;
  return !(c >= 0xd800 && c <= 0xdfff);
}

bool nur_druckbar(std::string_view text, bool zeilenumbruch_erlaubt) {
  if (!ist_gueltiges_utf8(text)) return false;
  for (std::size_t i = 0; i < text.size();) {
    const Zeichen z = zeichen_lesen(text, i);
    i += z.laenge;
    if (z.wert == '\t' || (zeilenumbruch_erlaubt && z.wert == '\n')) continue;
    if (!ist_druckbar(z.wert)) return false;
  }
  return true;
}

bool plain_moeglich(std::string_view text) {
  if (text.empty() || !nur_druckbar(text, false)) return false;
  // Stricter than YAML itself: "-a" would be legal as plain text but is quoted because of its
  // first character.
  if (std::string_view("-?:,[]{}#&*!|>'\"%@`").find(text.front()) != std::string_view::npos) return false;
  if (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' || text.back() == '\t') return false;
  // Inside plain text ": " would start a value and " #" a comment; "a:b" and "a#b" pass.
  if (text.back() == ':' || text.find(": ") != std::string_view::npos || text.find(" #") != std::string_view::npos)
    return false;
  return text.find('\t') == std::string_view::npos;
}

std::string einfach_gequotet(std::string_view text) {
  std::string aus = "'";
  for (char c : text) {
    // Doubling is the only escape in this form: it's becomes 'it''s'.
    if (c == '\'') aus.push_back('\'');
    aus.push_back(c);
  }
  aus.push_back('\'');
  return aus;
}

std::string doppelt_gequotet(std::string_view text) {
  std::string aus = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const Zeichen z = zeichen_lesen(text, i);
    const std::string_view roh = text.substr(i, z.laenge);
    i += z.laenge;
    if (z.wert == '"' || z.wert == '\\') {
      aus.push_back('\\');
      aus.append(roh);
    } else if (z.wert == '\n') {
      aus.append("\\n");
    } else if (z.wert == '\t') {
      aus.append("\\t");
    } else if (!ist_druckbar(z.wert)) {
      aus.append(z.wert <= 0xffff ? fmt::format("\\u{:04x}", static_cast<unsigned>(z.wert))
                                  : fmt::format("\\U{:08x}", static_cast<unsigned>(z.wert)));
    } else {
      aus.append(roh);
    }
  }
  aus.push_back('"');
  return aus;
}

// "|2", "|2-" or "|2+" by the text's final line breaks, then every line indented by two blanks.
std::string literal_block(std::string_view text) {
  // The count of final breaks decides the sign: "a" gives "|2-", "a\n" gives "|2", and both
  // "a\n\n" and "\n" give "|2+".
  std::size_t umbrueche = 0;
  while (umbrueche < text.size() && text[text.size() - 1 - umbrueche] == '\n') ++umbrueche;
  // Clipping would drop the only line break of a text made of line breaks alone.
  const char* kappung = umbrueche == 0 ? "-" : (umbrueche == 1 && umbrueche < text.size()) ? "" : "+";
  // The stated indent of 2 keeps leading blanks of the first line, from which a reader would
  // otherwise derive the indent.
  std::string aus = fmt::format("|2{}\n", kappung);
  // One final break is taken off because the loop writes one after every line: "a\n\n" leaves
  // "a\n", that is the lines "a" and "".
  std::string_view rest = text.substr(0, text.size() - std::min<std::size_t>(umbrueche, 1));
  for (;;) {
    const std::size_t ende = rest.find('\n');
    const std::string_view zeile = rest.substr(0, ende);
    if (!zeile.empty()) aus.append("  ").append(zeile);
    aus.push_back('\n');
    if (ende == std::string_view::npos) break;
    rest.remove_prefix(ende + 1);
  }
  // yaml_eintrag ends the entry with a line break of its own.
  aus.pop_back();
  return aus;
}

std::string yaml_wert(std::string_view wert) {
  if (wert.find('\n') != std::string_view::npos)
    return nur_druckbar(wert, true) ? literal_block(wert) : doppelt_gequotet(wert);
  // Must come before the plain test, which "123" would pass, only to be read back as a number.
  if (sieht_getypt_aus(wert) || wert.empty()) return einfach_gequotet(wert);
  if (plain_moeglich(wert)) return std::string(wert);
  return nur_druckbar(wert, false) ? einfach_gequotet(wert) : doppelt_gequotet(wert);
}

}  // namespace

std::string yaml_eintrag(std::string_view schluessel, std::string_view wert) {
  return fmt::format("{}: {}\n", schluessel, yaml_wert(wert));
}

}  // namespace kern

/*
 * Reduces a heading to plain text and derives an ASCII id from such text. The id function does not
 * strip markup itself: letters of a tag would end up in the id, so klartext has to run first.
 */
#include "satz/buchbau/md/anker.hpp"

#include "kern/markdown/code.hpp"
#include "kern/markdown/html_text.hpp"
#include "kern/text/ersetzen.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/md/muster.hpp"

namespace satz {

std::string anker_aus_titel(std::string_view titel) {
  std::string text = kern::klein(titel);
  // Works on the lower-cased text, so the small umlauts suffice.
  text = kern::alle_ersetzen(text, "ä", "ae");
  text = kern::alle_ersetzen(text, "ö", "oe");
  text = kern::alle_ersetzen(text, "ü", "ue");
  text = kern::alle_ersetzen(text, "ß", "ss");
  text = md_muster().kein_ankerzeichen.ersetzen(text, [](const kern::Treffer&, std::string& aus) { aus += '-'; });
  std::size_t anfang = text.find_first_not_of('-');
  // A title such as "?!" leaves only hyphens.
  if (anfang == std::string::npos) return "abschnitt";
  std::size_t ende = text.find_last_not_of('-');
  return text.substr(anfang, ende - anfang + 1);
}

// Code spans read as their code; raw HTML outside them as its text, as in running text.
std::string klartext(std::string_view text) {
  const auto& m = md_muster();
  std::string ohne_code;
  kern::codespannen_teilen(
      text, [&](std::string_view stueck) { ohne_code += kern::html_text(stueck); },
      [&](std::string_view code) { ohne_code.append(code.substr(1, code.size() - 2)); });
  return m.betonung_klartext.gruppe_einfassen(ohne_code, "", "");
}

}  // namespace satz

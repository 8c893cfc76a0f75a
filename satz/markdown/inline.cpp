#include "satz/markdown/inline.hpp"

#include <vector>

#include <fmt/format.h>

#include "kern/text/maskieren.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/md/muster.hpp"

namespace satz {

namespace {

// Finished pieces of XHTML are held out of the text behind placeholders: U+0000, a kind
// letter word ("CODE", "LINK"), the index and U+0000. U+0000 is removed from the author's text
// first, so no text can forge a placeholder.
struct Ablage {
  std::vector<std::string> code;
  std::vector<std::string> code_quelle;
  std::vector<std::string> verweise;
};

void platzhalter_anhaengen(std::string& aus, std::string_view art, std::size_t nummer) {
  aus += '\0';
  aus += art;
  aus += fmt::to_string(nummer);
  aus += '\0';
}

// Replaces every placeholder by what `ersatz` appends for its kind and index.
template <typename F>
std::string platzhalter_aufloesen(std::string_view text, F&& ersatz) {
  std::string aus;
  aus.reserve(text.size() * 2);
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t anfang = text.find('\0', pos);
    std::size_t ende = anfang == std::string_view::npos ? anfang : text.find('\0', anfang + 1);
    if (ende == std::string_view::npos) {
      aus.append(text.substr(pos));
      break;
    }
    aus.append(text.substr(pos, anfang - pos));
    std::string_view inhalt = text.substr(anfang + 1, ende - anfang - 1);
    std::size_t ziffern = inhalt.find_first_of("0123456789");
    ersatz(inhalt.substr(0, ziffern), std::stoul(std::string(inhalt.substr(ziffern))), aus);
    pos = ende + 1;
  }
  return aus;
}

std::string betonungen(std::string_view text) {
  const auto& m = md_muster();
  std::string stark = m.stark.gruppe_einfassen(text, "<strong>", "</strong>");
  return m.kursiv.gruppe_einfassen(stark, "<em>", "</em>");
}

// A link target is an attribute value that must be a valid address: it ends before a blank
// that opens a quoted title (which is no part of it, as for figures), its blanks are "%20",
// quotes are entities (the rest is escaped already), and a code span written in it comes back
// as the text the author typed, escaped.
std::string verweisziel(std::string_view ziel, const Ablage& ablage) {
  for (std::size_t i = 1; i < ziel.size(); ++i) {
    if (ziel[i] == '"' && (ziel[i - 1] == ' ' || ziel[i - 1] == '\t')) {
      ziel = ziel.substr(0, i);
      break;
    }
  }
  ziel = kern::trimmen(ziel);
  std::string maskiert;
  for (char c : ziel) {
    if (c == ' ' || c == '\t') {
      maskiert += c == ' ' ? "%20" : "%09";
    } else if (c == '"') {
      maskiert += "&quot;";
    } else if (c == '\'') {
      maskiert += "&#x27;";
    } else {
      maskiert += c;
    }
  }
  return platzhalter_aufloesen(maskiert, [&](std::string_view, std::size_t i, std::string& aus) {
    kern::xml_maskieren_anhaengen(aus, ablage.code_quelle[i]);
  });
}

}  // namespace

std::string inline_html(std::string_view eingabe) {
  const auto& m = md_muster();
  std::string text(eingabe);
  std::erase(text, '\0');
  Ablage ablage;
  std::string ohne_code = m.code.ersetzen(text, [&](const kern::Treffer& t, std::string& aus) {
    platzhalter_anhaengen(aus, "CODE", ablage.code.size());
    ablage.code.push_back("<code>" + kern::xml_maskieren(t.gruppe(1)) + "</code>");
    ablage.code_quelle.emplace_back(t.gruppe(0));
  });
  std::string maskiert = kern::text_maskieren(ohne_code);
  // An image inside running text is no figure: it reads as its alternative text, not as a link
  // to the image file (which an e-book may not link to).
  std::string ohne_verweise = m.verweis.ersetzen(maskiert, [&](const kern::Treffer& t, std::string& aus) {
    const bool bild = aus.ends_with('!');
    if (bild) aus.pop_back();
    platzhalter_anhaengen(aus, "LINK", ablage.verweise.size());
    ablage.verweise.push_back(bild ? betonungen(t.gruppe(1))
                                   : fmt::format("<a href=\"{}\">{}</a>", verweisziel(t.gruppe(2), ablage),
                                                 betonungen(t.gruppe(1))));
  });
  std::string betont = betonungen(ohne_verweise);
  std::string mit_verweisen = platzhalter_aufloesen(betont, [&](std::string_view art, std::size_t i, std::string& aus) {
    if (art == "LINK") {
      aus += ablage.verweise[i];
    } else {
      platzhalter_anhaengen(aus, art, i);
    }
  });
  return platzhalter_aufloesen(mit_verweisen,
                               [&](std::string_view, std::size_t i, std::string& aus) { aus += ablage.code[i]; });
}

std::string umbrueche_einsetzen(std::string_view html) {
  static constexpr std::string_view marke = "&lt;br /&gt;";
  static constexpr std::string_view code_auf = "<code>";
  static constexpr std::string_view code_zu = "</code>";
  std::string aus;
  aus.reserve(html.size());
  std::size_t pos = 0;
  while (pos < html.size()) {
    std::string_view rest = html.substr(pos);
    if (rest.starts_with('<')) {
      // Every "<" of the result opens one of its own tags (the author's are escaped); a code
      // element is copied whole, any other tag up to its ">".
      std::size_t ende = rest.starts_with(code_auf) ? rest.find(code_zu) : rest.find('>');
      std::size_t laenge = ende == std::string_view::npos ? rest.size()
                           : rest.starts_with(code_auf)    ? ende + code_zu.size()
                                                           : ende + 1;
      aus.append(rest.substr(0, laenge));
      pos += laenge;
    } else if (rest.starts_with(marke)) {
      aus += "<br />";
      pos += marke.size();
    } else {
      aus += html[pos++];
    }
  }
  return aus;
}

}  // namespace satz

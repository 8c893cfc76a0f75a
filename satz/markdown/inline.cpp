#include "satz/markdown/inline.hpp"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "kern/markdown/code.hpp"
#include "kern/markdown/html_text.hpp"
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
  std::vector<std::string> zeichen;  // what a character reference names, unescaped
  std::vector<std::string> tags;     // start and end tags of the elements raw HTML keeps
  std::vector<std::string> entfernt; // names of the tags left out, each once
};

// The elements raw HTML in running text keeps; <br> is the hard break, and any other tag is
// left out with its text kept.
constexpr std::string_view behaltene_elemente[] = {"sup", "sub", "kbd", "em", "strong"};

bool behalten(std::string_view name) { return std::ranges::find(behaltene_elemente, name) != std::end(behaltene_elemente); }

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
  return platzhalter_aufloesen(maskiert, [&](std::string_view art, std::size_t i, std::string& aus) {
    if (art == "CODE") kern::xml_maskieren_anhaengen(aus, ablage.code_quelle[i]);
    if (art == "ZEICHEN") kern::xml_maskieren_anhaengen(aus, ablage.zeichen[i]);
  });
}

// Inside <code>…</code> what HTML shows: its text, tags left out, references decoded.
void html_code(std::string_view t, std::size_t& i, std::string& aus, Ablage& ablage) {
  std::size_t ende = t.size();
  std::size_t weiter = t.size();
  for (std::size_t auf = t.find("</", i); auf != std::string_view::npos; auf = t.find("</", auf + 1)) {
    auto tag = kern::html_tag_lesen(t, auf);
    if (tag && tag->schliessend && tag->name == "code") {
      ende = auf;
      weiter = auf + tag->laenge;
      break;
    }
  }
  const std::string text = kern::html_text(t.substr(i, ende - i));
  platzhalter_anhaengen(aus, "CODE", ablage.code.size());
  ablage.code.push_back("<code>" + kern::xml_maskieren(text) + "</code>");
  ablage.code_quelle.push_back(text);
  i = weiter;
}

// One tag of raw HTML: the kept elements stay balanced (an end tag closes what opened inside
// its element; one without its start is left out; what stays open closes at the end).
void html_tag(const kern::HtmlTag& tag, std::string_view t, std::size_t& i, std::string& aus, Ablage& ablage,
              std::vector<std::string>& offen) {
  auto tag_anhaengen = [&](std::string xhtml) {
    platzhalter_anhaengen(aus, "TAG", ablage.tags.size());
    ablage.tags.push_back(std::move(xhtml));
  };
  if (tag.name == "br") {
    if (!tag.schliessend) aus += "<br />";
  } else if (tag.name == "code" && !tag.schliessend && !tag.leer) {
    html_code(t, i, aus, ablage);
  } else if (!behalten(tag.name)) {
    if (tag.name != "code" && std::ranges::find(ablage.entfernt, tag.name) == ablage.entfernt.end())
      ablage.entfernt.push_back(tag.name);
  } else if (!tag.schliessend) {
    if (tag.leer) return;
    offen.push_back(tag.name);
    tag_anhaengen("<" + tag.name + ">");
  } else if (auto treffer = std::ranges::find(offen, tag.name); treffer != offen.end()) {
    while (offen.size() > static_cast<std::size_t>(treffer - offen.begin())) {
      tag_anhaengen("</" + offen.back() + ">");
      offen.pop_back();
    }
  }
}

// Code spans and raw HTML out of the author's text, left to right, each behind a placeholder:
// comments leave nothing, a character reference is the character it names (never markup).
std::string quelle_lesen(std::string_view t, Ablage& ablage) {
  std::string aus;
  aus.reserve(t.size());
  std::vector<std::string> offen;
  for (std::size_t i = 0; i < t.size();) {
    const char c = t[i];
    if (c == '`') {
      if (auto ende = kern::codespanne_ende(t, i)) {
        platzhalter_anhaengen(aus, "CODE", ablage.code.size());
        ablage.code.push_back("<code>" + kern::xml_maskieren(t.substr(i + 1, *ende - i - 2)) + "</code>");
        ablage.code_quelle.emplace_back(t.substr(i, *ende - i));
        i = *ende;
        continue;
      }
    } else if (c == '<') {
      if (auto laenge = kern::html_kommentar_laenge(t, i)) {
        i += *laenge;
        continue;
      }
      if (auto tag = kern::html_tag_lesen(t, i)) {
        i += tag->laenge;
        html_tag(*tag, t, i, aus, ablage, offen);
        continue;
      }
    } else if (c == '&') {
      if (auto ref = kern::zeichenreferenz_lesen(t, i)) {
        platzhalter_anhaengen(aus, "ZEICHEN", ablage.zeichen.size());
        ablage.zeichen.push_back(std::move(ref->zeichen));
        i += ref->laenge;
        continue;
      }
    }
    aus += c;
    ++i;
  }
  while (!offen.empty()) {
    platzhalter_anhaengen(aus, "TAG", ablage.tags.size());
    ablage.tags.push_back("</" + offen.back() + ">");
    offen.pop_back();
  }
  return aus;
}

// Escaping, links and emphasis of one run between two kept tags, so neither a link nor an
// emphasis ever crosses an element's boundary.
std::string lauf_lesen(std::string_view lauf, Ablage& ablage) {
  const auto& m = md_muster();
  std::string maskiert = kern::text_maskieren(lauf);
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
  return platzhalter_aufloesen(betonungen(ohne_verweise), [&](std::string_view art, std::size_t i, std::string& aus) {
    if (art == "LINK") {
      aus += ablage.verweise[i];
    } else {
      platzhalter_anhaengen(aus, art, i);
    }
  });
}

}  // namespace

std::string inline_html(std::string_view eingabe) {
  std::string text(eingabe);
  std::erase(text, '\0');
  Ablage ablage;
  const std::string gelesen = quelle_lesen(text, ablage);
  static constexpr std::string_view tagmarke{"\0TAG", 4};
  std::string laeufe;
  laeufe.reserve(gelesen.size() * 2);
  const std::string_view g = gelesen;
  std::size_t pos = 0;
  for (std::size_t tag = g.find(tagmarke); tag != std::string_view::npos; tag = g.find(tagmarke, pos)) {
    laeufe += lauf_lesen(g.substr(pos, tag - pos), ablage);
    const std::size_t ende = g.find('\0', tag + 1);
    laeufe += ablage.tags[std::stoul(std::string(g.substr(tag + tagmarke.size(), ende - tag - tagmarke.size())))];
    pos = ende + 1;
  }
  laeufe += lauf_lesen(g.substr(pos), ablage);
  return platzhalter_aufloesen(laeufe, [&](std::string_view art, std::size_t i, std::string& aus) {
    if (art == "CODE") aus += ablage.code[i];
    if (art == "ZEICHEN") aus += kern::text_maskieren(ablage.zeichen[i]);
  });
}

std::vector<std::string> entfernte_html_tags(std::string_view text) {
  Ablage ablage;
  quelle_lesen(text, ablage);
  return std::move(ablage.entfernt);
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

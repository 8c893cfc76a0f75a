/*
 * Turns listings into escaped HTML with class spans, using the grammars of the typesetting
 * service. code_html_alle finds a grammar for each listing, sends those that have one in a single
 * request and puts the pieces back in the listings' order; code_html is the same path for one
 * listing. The service answers with class numbers that index klassenregeln, so the table and the
 * list from klassenanfaenge must keep the same order. Whatever cannot be highlighted falls back to
 * escaped text, for a whole listing or for a single line.
 */
#include "satz/buchbau/hervorhebung/code_html.hpp"

#include <array>
#include <mutex>

#include "kern/text/ascii.hpp"
#include "kern/text/unicode.hpp"

namespace satz {

namespace {

struct Klassenregel {
  std::string_view anfang, klasse;
};

// The longer beginning has to stand before the shorter one it contains: with "keyword" ahead of
// "keyword.operator", an operator would get class k instead of o.
constexpr std::array<Klassenregel, 13> klassenregeln = {{
    {"comment", "c1"},
    {"string", "s1"},
    {"constant.numeric", "mi"},
    {"keyword.operator", "o"},
    {"keyword", "k"},
    {"storage.type", "k"},
    {"storage.modifier", "k"},
    {"entity.name.function", "nf"},
    {"support.function", "nf"},
    {"entity.name", "nc"},
    {"support.class", "nc"},
    {"support.type", "nc"},
    {"punctuation", "p"},
}};

// Two passes, so that an extension of any grammar beats an id or name of any other, even of a
// later one.
std::optional<std::string> suchen(std::span<const typst_dienst::Grammatik> grammatiken, std::string_view sprache) {
  for (auto g = grammatiken.rbegin(); g != grammatiken.rend(); ++g) {
    for (const auto& alias : g->aliase)
      if (kern::ascii_gleich(alias, sprache)) return g->id;
  }
  for (auto g = grammatiken.rbegin(); g != grammatiken.rend(); ++g) {
    if (kern::ascii_gleich(g->id, sprache) || kern::ascii_gleich(g->name, sprache)) return g->id;
  }
  return std::nullopt;
}

// Asked once per process; a highlighter that could not be reached is asked again next time.
std::optional<std::vector<typst_dienst::Grammatik>> grammatiken() {
  static std::mutex sperre;
  static std::optional<std::vector<typst_dienst::Grammatik>> liste;
  // Held during the request too, so threads that come together at the start send one request, not
  // several. The caller gets a copy and needs no lock to read it.
  std::lock_guard halten(sperre);
  if (!liste) {
    if (auto abgefragt = typst_dienst::grammatiken_abfragen(typst_dienst::dienst())) liste = std::move(*abgefragt);
  }
  return liste;
}

std::string schlicht(std::string_view code) { return code_maskieren(code) + "\n"; }

// Each character is replaced once and the output is not read again, so "&lt;" in the code becomes
// "&amp;lt;" and shows as written.
void maskiert_anhaengen(std::string& aus, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': aus += "&amp;"; break;
      case '<': aus += "&lt;"; break;
      case '>': aus += "&gt;"; break;
      case '"': aus += "&quot;"; break;
      case '\'': aus += "&#39;"; break;
      default: aus.push_back(c);
    }
  }
}

void stueck_anhaengen(std::string& aus, std::string_view stueck, std::optional<std::string_view> klasse) {
  if (stueck.empty()) return;
  if (!klasse) return maskiert_anhaengen(aus, stueck);
  aus += "<span class=\"";
  aus += *klasse;
  aus += "\">";
  maskiert_anhaengen(aus, stueck);
  aus += "</span>";
}

// The pieces must follow one another without gap or remainder: for "int x" the pieces "int", " "
// and "x" move stelle to 3, 4 and 5, the line's length. A piece that matches cannot carry stelle
// past the end, so substr stays in range.
bool ergeben_zeile(const std::vector<typst_dienst::Stueck>& stuecke, std::string_view zeile) {
  std::size_t stelle = 0;
  for (const auto& s : stuecke) {
    if (zeile.substr(stelle, s.text.size()) != s.text) return false;
    stelle += s.text.size();
  }
  return stelle == zeile.size();
}

// A line whose pieces do not make up the line is written whole, as a line the grammar gave up on.
void zeile_schreiben(std::string& aus, std::string_view zeile, const typst_dienst::Zeilenstuecke& stuecke) {
  if (!stuecke || !ergeben_zeile(*stuecke, zeile)) {
    maskiert_anhaengen(aus, zeile);
  } else {
    for (const auto& s : *stuecke) {
      // A number outside the table means no class, and the piece is written without a span.
      bool bekannt = s.klasse >= 0 && std::size_t(s.klasse) < klassenregeln.size();
      stueck_anhaengen(aus, s.text, bekannt ? std::optional(klassenregeln[s.klasse].klasse) : std::nullopt);
    }
  }
  aus += '\n';
}

std::string listing_html(std::string_view code, const std::vector<typst_dienst::Zeilenstuecke>& zerlegt) {
  std::string aus;
  aus.reserve(code.size() * 3);
  const auto teile = typst_dienst::listing_zeilen(code);
  for (std::size_t i = 0; i < teile.size(); ++i) {
    // Lines beyond the service's answer get an empty result and so come out escaped only.
    zeile_schreiben(aus, teile[i], i < zerlegt.size() ? zerlegt[i] : typst_dienst::Zeilenstuecke{});
  }
  return aus;
}

}  // namespace

std::string code_maskieren(std::string_view text) {
  std::string aus;
  aus.reserve(text.size());
  maskiert_anhaengen(aus, text);
  return aus;
}

std::string code_stueck_html(std::string_view stueck, std::optional<std::string_view> klasse) {
  std::string aus;
  stueck_anhaengen(aus, stueck, klasse);
  return aus;
}

std::optional<std::string> grammatik_finden(std::span<const typst_dienst::Grammatik> grammatiken,
                                            std::string_view sprache) {
  sprache = kern::trimmen(sprache);
  if (auto id = suchen(grammatiken, sprache)) return id;
  return suchen(grammatiken, kern::klein(sprache));
}

std::string code_html(std::string_view code, std::string_view sprache) {
  Listing listing{std::string(code), std::string(sprache)};
  return code_html_alle(std::span(&listing, 1)).front();
}

std::vector<std::string_view> klassenanfaenge() {
  std::vector<std::string_view> anfaenge;
  for (const auto& r : klassenregeln) anfaenge.push_back(r.anfang);
  return anfaenge;
}

std::vector<std::string> code_html_alle(std::span<const Listing> listings) {
  std::vector<std::string> ergebnis(listings.size());
  const auto liste = grammatiken();
  std::vector<std::size_t> stellen;
  std::vector<std::string> texte, ids;
  for (std::size_t i = 0; i < listings.size(); ++i) {
    auto id = liste ? grammatik_finden(*liste, listings[i].sprache) : std::nullopt;
    if (!id) {
      ergebnis[i] = schlicht(listings[i].code);
      continue;
    }
    // The service gets the cleaned text, while the output is built from the listing's own code; a
    // line whose pieces differ from it is caught by ergeben_zeile.
    texte.push_back(kern::utf8_bereinigen(listings[i].code));
    ids.push_back(std::move(*id));
    stellen.push_back(i);
  }
  // Built only after the loop, when texte and ids no longer grow and their strings stay where they
  // are.
  std::vector<typst_dienst::Listingauftrag> auftraege;
  for (std::size_t k = 0; k < stellen.size(); ++k) auftraege.push_back({texte[k], ids[k]});
  if (auftraege.empty()) return ergebnis;
  auto zerlegt = typst_dienst::listings_zerlegen(typst_dienst::dienst(), auftraege, klassenanfaenge());
  for (std::size_t k = 0; k < stellen.size(); ++k) {
    const std::string_view code = listings[stellen[k]].code;
    // stellen leads from the job back to the listing: if the second of three listings has no
    // grammar, stellen is {0, 2} and job 1 fills result 2. A failed request leaves all these
    // listings plain.
    ergebnis[stellen[k]] = zerlegt ? listing_html(code, (*zerlegt)[k]) : schlicht(code);
  }
  return ergebnis;
}

}  // namespace satz

/*
 * Scans raw Typst line by line for closed Mermaid fences and either swaps them for other text or
 * collects their sources. Both uses go through diagramme_finden, so they see the same diagrams in
 * the same order. Lines are views into the caller's text, while a found body and caption are
 * strings of their own.
 */
#include "satz/buchbau/pdf/mermaid_typst.hpp"

#include <vector>

#include "kern/text/maskieren.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/md/mermaid_info.hpp"
#include "satz/mermaid/diagrammname.hpp"

namespace satz {

namespace {

// Lines with their line feeds; the last one may have none.
std::vector<std::string_view> zeilen_mit_umbruch(std::string_view text) {
  // The pieces cover the text without gaps, so joining them gives it back byte for byte; copying
  // the untouched lines relies on this.
  std::vector<std::string_view> zeilen;
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    std::size_t lf = text.find('\n', anfang);
    std::size_t ende = lf == std::string_view::npos ? text.size() : lf + 1;
    zeilen.push_back(text.substr(anfang, ende - anfang));
    anfang = ende;
  }
  return zeilen;
}

struct Zaun {
  char zeichen = 0;
  std::size_t laenge = 0;
  std::string_view info;
};

bool zaun_oeffnet(std::string_view zeile, Zaun& zaun) {
  std::string_view rest = kern::links_trimmen(zeile);
  if (rest.empty() || (rest.front() != '`' && rest.front() != '~')) return false;
  std::size_t n = rest.find_first_not_of(rest.front());
  // A line of nothing but fence characters, without a line feed, has no other character to find,
  // so its whole length counts.
  if (n == std::string_view::npos) n = rest.size();
  if (n < 3) return false;
  zaun = Zaun{rest.front(), n, rest.substr(n)};
  if (zaun.info.ends_with('\n')) zaun.info.remove_suffix(1);
  return true;
}

// The closing run must be at least as long as the opening one and stand alone: four backquotes are
// not closed by three, which then belong to the body.
bool zaun_schliesst(std::string_view zeile, const Zaun& zaun) {
  std::string_view getrimmt = kern::trimmen(zeile);
  return getrimmt.size() >= zaun.laenge && getrimmt.find_first_not_of(zaun.zeichen) == std::string_view::npos;
}

// The Mermaid fences of the text, in order, each with the lines it spans.
struct Fund {
  std::size_t von, bis;  // opening and closing line
  std::string koerper;
  std::string unterschrift;
};

// Every fence is followed to its end, Mermaid or not, so a Mermaid fence shown inside a longer one
// counts as body. A fence that never closes runs to the end of the text and ends the scan without
// a find.
std::vector<Fund> diagramme_finden(const std::vector<std::string_view>& zeilen) {
  std::vector<Fund> funde;
  std::size_t i = 0;
  while (i < zeilen.size()) {
    Zaun zaun;
    if (!zaun_oeffnet(zeilen[i], zaun)) {
      ++i;
      continue;
    }
    std::size_t schluss = i + 1;
    while (schluss < zeilen.size() && !zaun_schliesst(zeilen[schluss], zaun)) ++schluss;
    auto unterschrift = schluss < zeilen.size() ? mermaid_info_lesen(zaun.info) : std::nullopt;
    if (unterschrift) {
      std::string koerper;
      for (std::size_t k = i + 1; k < schluss; ++k) koerper.append(zeilen[k]);
      funde.push_back({i, schluss, std::move(koerper), std::move(*unterschrift)});
    }
    // Steps over the closing line too, which would otherwise be taken for the opening of a new
    // fence.
    i = schluss + 1;
  }
  return funde;
}

}  // namespace

std::string mermaid_zaeune_ersetzen(std::string_view quelle, const Diagrammersatz& ersatz) {
  const std::vector<std::string_view> zeilen = zeilen_mit_umbruch(quelle);
  std::string aus;
  aus.reserve(quelle.size());
  // The first line not yet written. A refused fence leaves it alone, so its lines are copied
  // together with the text before the next replacement or after the last one.
  std::size_t i = 0;
  for (const Fund& f : diagramme_finden(zeilen)) {
    auto text = ersatz(f.koerper, f.unterschrift);
    if (!text) continue;
    for (; i < f.von; ++i) aus.append(zeilen[i]);
    // The replacement also stands in for the closing line and its line feed, so it has to bring
    // its own.
    aus += *text;
    i = f.bis + 1;
  }
  for (; i < zeilen.size(); ++i) aus.append(zeilen[i]);
  return aus;
}

std::string mermaid_bloecke_ersetzen(std::string_view quelle) {
  return mermaid_zaeune_ersetzen(quelle, [](const std::string& koerper, const std::string& unterschrift) {
    std::string aufruf = "#diagramm(";
    // The name is made from the very body that mermaid_quellen returns, so a figure stored under
    // diagramm_name of that source is the one called here.
    kern::typst_zeichenkette_anhaengen(aufruf, diagramm_name(koerper));
    aufruf += ", ";
    aufruf += unterschrift.empty() ? std::string("none") : kern::typst_zeichenkette(unterschrift);
    aufruf += ")\n";
    return std::optional<std::string>(std::move(aufruf));
  });
}

std::vector<std::string> mermaid_quellen(std::string_view quelle) {
  std::vector<std::string> quellen;
  for (Fund& f : diagramme_finden(zeilen_mit_umbruch(quelle))) quellen.push_back(std::move(f.koerper));
  return quellen;
}

}  // namespace satz

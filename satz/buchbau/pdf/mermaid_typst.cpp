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
  if (n == std::string_view::npos) n = rest.size();
  if (n < 3) return false;
  zaun = Zaun{rest.front(), n, rest.substr(n)};
  if (zaun.info.ends_with('\n')) zaun.info.remove_suffix(1);
  return true;
}

bool zaun_schliesst(std::string_view zeile, const Zaun& zaun) {
  std::string_view getrimmt = kern::trimmen(zeile);
  return getrimmt.size() >= zaun.laenge && getrimmt.find_first_not_of(zaun.zeichen) == std::string_view::npos;
}

}  // namespace

std::string mermaid_bloecke_ersetzen(std::string_view quelle) {
  std::vector<std::string_view> zeilen = zeilen_mit_umbruch(quelle);
  std::string aus;
  aus.reserve(quelle.size());
  std::size_t i = 0;
  while (i < zeilen.size()) {
    Zaun zaun;
    if (!zaun_oeffnet(zeilen[i], zaun)) {
      aus.append(zeilen[i++]);
      continue;
    }
    std::size_t schluss = i + 1;
    while (schluss < zeilen.size() && !zaun_schliesst(zeilen[schluss], zaun)) ++schluss;
    auto unterschrift = schluss < zeilen.size() ? mermaid_info_lesen(zaun.info) : std::nullopt;
    if (!unterschrift) {
      std::size_t bis = std::min(schluss + 1, zeilen.size());
      for (; i < bis; ++i) aus.append(zeilen[i]);
      continue;
    }
    std::string koerper;
    for (std::size_t k = i + 1; k < schluss; ++k) koerper.append(zeilen[k]);
    aus += "#diagramm(";
    kern::typst_zeichenkette_anhaengen(aus, diagramm_name(koerper));
    aus += ", ";
    aus += unterschrift->empty() ? std::string("none") : kern::typst_zeichenkette(*unterschrift);
    aus += ")\n";
    i = schluss + 1;
  }
  return aus;
}

}  // namespace satz

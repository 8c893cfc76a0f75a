#include "kern/speicher/teildatei.hpp"

#include <vector>

#include "kern/markdown/format.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/markdown/kopfkennung.hpp"
#include "kern/markdown/ueberschriften.hpp"
#include "kern/text/unicode.hpp"
#include "kern/typstquelle/gliederung.hpp"
#include "kern/typstquelle/prosa.hpp"

namespace kern {

Kapitelkopf md_kapitelkopf_lesen(std::string_view ueberschrift, std::size_t nummer) {
  const auto kopf = kopfkennung_lesen(ueberschrift, "Kapitel");
  if (!kopf) return {kapitel_kennung_nummer(nummer), std::string(trimmen(ueberschrift))};
  // A heading that is only its id is named by it.
  const std::string_view titel = !kopf->hinten.empty() ? kopf->hinten : !kopf->vorne.empty() ? kopf->vorne : kopf->kennung;
  return {std::string(kopf->kennung), std::string(titel)};
}

std::optional<std::string> erklaerte_kennung(const Kapitel& kapitel) {
  if (!hat_kapitelueberschrift(kapitel)) return std::nullopt;
  if (kapitel_ist_typst(kapitel)) {
    const auto koepfe = typst_kapitel_teilen(kapitel.text);
    if (koepfe.empty()) return std::nullopt;
    return titel_und_label(koepfe.front().text).label;
  }
  const auto kopf = kopfkennung_lesen(md_kopftext(kapitel.text), "Kapitel");
  if (!kopf) return std::nullopt;
  return std::string(kopf->kennung);
}

Kapitelkopf typ_kapitelkopf_lesen(std::string_view kapiteltext, std::size_t nummer) {
  const auto koepfe = typst_kapitel_teilen(kapiteltext);
  TitelUndLabel kopf = titel_und_label(koepfe.empty() ? std::string_view() : std::string_view(koepfe.front().text));
  return {kopf.label ? std::move(*kopf.label) : kapitel_kennung_nummer(nummer), std::move(kopf.titel)};
}

namespace {

struct Kopf {
  std::size_t ebene;
  std::string text;
  std::size_t position;
};

std::vector<Kopf> md_koepfe(std::string_view text) {
  std::vector<Kopf> koepfe;
  for (auto& u : ueberschriften_im_text(text)) koepfe.push_back({u.ebene, std::move(u.titel), u.position});
  return koepfe;
}

std::vector<Kopf> typ_koepfe(std::string_view text) {
  std::vector<Kopf> koepfe;
  for (auto& g : typst_kapitel_teilen(text)) koepfe.push_back({g.ebene, std::move(g.text), g.position});
  return koepfe;
}

// "teil-3.md" gives "teil 3".
std::string ersatztitel(std::string_view datei) {
  if (datei.ends_with(".md")) datei.remove_suffix(3);
  else if (datei.ends_with(".typ")) datei.remove_suffix(4);
  std::string titel(datei);
  for (char& c : titel)
    if (c == '-') c = ' ';
  return titel;
}

std::string teiltitel(bool typst, std::string_view ueberschrift) {
  if (typst) return titel_und_label(ueberschrift).titel;
  return std::string(trimmen(ueberschrift.substr(0, ueberschrift.find("{-}"))));
}

}  // namespace

std::string_view md_kopftext(std::string_view kapiteltext) {
  std::string_view zeile = kapiteltext.substr(0, kapiteltext.find('\n'));
  while (zeile.starts_with("## ")) zeile.remove_prefix(3);
  return trimmen(zeile);
}

Teil teil_datei_lesen(std::string id, std::string datei, std::string_view text, std::size_t& kapitelnummer) {
  const bool typst = ist_typst(datei);
  const std::vector<Kopf> koepfe = typst ? typ_koepfe(text) : md_koepfe(text);
  Teil teil;
  teil.id = std::move(id);
  teil.titel = ersatztitel(datei);
  if (teil.titel.find("teil") != std::string::npos)
    for (const Kopf& kopf : koepfe)
      if (kopf.ebene == 1) {
        teil.titel = teiltitel(typst, kopf.text);
        break;
      }
  std::vector<std::size_t> anfaenge;
  for (const Kopf& kopf : koepfe)
    if (kopf.ebene == 2) anfaenge.push_back(kopf.position);
  teil.datei = std::move(datei);
  if (anfaenge.empty()) {
    teil.kapitel.push_back(kapitel_neu(kapitel_kennung_nummer(kapitelnummer++), teil.titel, teil.datei, std::string(text)));
    return teil;
  }
  teil.vorspann = std::string(text.substr(0, anfaenge.front()));
  for (std::size_t i = 0; i < anfaenge.size(); ++i) {
    const std::size_t ende = i + 1 < anfaenge.size() ? anfaenge[i + 1] : text.size();
    const std::string_view kapiteltext = text.substr(anfaenge[i], ende - anfaenge[i]);
    Kapitelkopf kopf = typst ? typ_kapitelkopf_lesen(kapiteltext, kapitelnummer++)
                             : md_kapitelkopf_lesen(md_kopftext(kapiteltext), kapitelnummer++);
    teil.kapitel.push_back(kapitel_neu(std::move(kopf.id), std::move(kopf.titel), teil.datei, std::string(kapiteltext)));
  }
  return teil;
}

}  // namespace kern

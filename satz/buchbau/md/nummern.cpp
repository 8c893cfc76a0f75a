#include "satz/buchbau/md/nummern.hpp"

#include <fmt/format.h>

#include "kern/markdown/format.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/markdown/ueberschriften.hpp"
#include "kern/speicher/teildatei.hpp"
#include "kern/text/unicode.hpp"
#include "kern/typstquelle/gliederung.hpp"
#include "kern/typstquelle/prosa.hpp"
#include "satz/buchbau/md/anker.hpp"

namespace satz {

namespace {

bool ist_nummeriert(const kern::Teil& teil) { return kern::klein(kern::links_trimmen(teil.titel)).starts_with("teil"); }

std::optional<std::string> teil_schluessel(const kern::Teil& teil) {
  if (kern::ist_typst(teil.datei)) {
    for (const auto& kopf : kern::typst_kapitel_teilen(teil.vorspann)) {
      if (kopf.ebene == 1) return kern::titel_und_label(kopf.text).label;
    }
    return std::nullopt;
  }
  for (const auto& kopf : kern::ueberschriften_im_text(teil.vorspann)) {
    if (kopf.ebene != 1) continue;
    auto auf = kopf.titel.find('['), zu = kopf.titel.find(']');
    if (auf == std::string::npos || zu == std::string::npos || zu < auf) return std::nullopt;
    return kopf.titel.substr(auf + 1, zu - auf - 1);
  }
  return std::nullopt;
}

bool ist_kennungszeichen(char32_t c) { return kern::ist_alphanumerisch(c) || c == '-' || c == '_'; }

std::size_t kennung_ende(std::string_view text, std::size_t stelle) {
  while (stelle < text.size()) {
    kern::Zeichen z = kern::zeichen_lesen(text, stelle);
    if (!ist_kennungszeichen(z.wert)) break;
    stelle += z.laenge;
  }
  return stelle;
}

std::string beide_marken(std::string_view text, const Buchnummern& n) {
  return verweise_ersetzen(verweise_ersetzen(text, "@kap:", n.kapitel), "@teil:", n.teile);
}

// The escaped references of raw Typst, the backslash included.
std::string typst_verweise_einsetzen(std::string_view text, const Buchnummern& n) {
  std::string aus;
  std::size_t stelle = 0;
  while (true) {
    std::size_t treffer = text.find("\\@", stelle);
    if (treffer == std::string_view::npos) break;
    std::string_view ab = text.substr(treffer + 1);
    const Nummernkarte* karte = ab.starts_with("@kap:") ? &n.kapitel : ab.starts_with("@teil:") ? &n.teile : nullptr;
    if (!karte) {
      aus.append(text.substr(stelle, treffer + 2 - stelle));
      stelle = treffer + 2;
      continue;
    }
    std::size_t marke = ab.starts_with("@kap:") ? 5 : 6;
    std::size_t ende = kennung_ende(text, treffer + 1 + marke);
    aus.append(text.substr(stelle, treffer - stelle));
    aus += verweise_ersetzen(text.substr(treffer + 1, ende - treffer - 1), ab.substr(0, marke), *karte);
    stelle = ende;
  }
  aus.append(text.substr(stelle));
  return aus;
}

// "Kapitel 3: …" numbers itself; a second number before it would only contradict it.
bool nummeriert_sich_selbst(std::string_view text) {
  static constexpr std::string_view kapitel = "Kapitel ";
  return text.starts_with(kapitel) && text.size() > kapitel.size() && text[kapitel.size()] >= '0' &&
         text[kapitel.size()] <= '9';
}

std::string mit_nummer(std::string_view titel, std::uint32_t nummer) {
  if (titel.empty()) return fmt::format("Kapitel {}", nummer);
  return fmt::format("Kapitel {}: {}", nummer, titel);
}

class Einsetzer {
 public:
  Einsetzer(std::vector<Inhaltseintrag>& inhalt, const Buchnummern& n, const Kapitelnummern& eigene, bool aus_typst)
      : inhalt_(inhalt), n_(n), eigene_(eigene), aus_typst_(aus_typst) {}

  void operator()(block::Absatz& b) const { b.text = verweise_einsetzen(b.text, n_); }
  void operator()(block::Listenpunkt& b) const { b.text = verweise_einsetzen(b.text, n_); }
  void operator()(block::Zitat& b) const { b.text = verweise_einsetzen(b.text, n_); }
  void operator()(block::Abbildung& b) const { b.alt = verweise_einsetzen(b.alt, n_); }
  void operator()(block::Diagramm& b) const { b.unterschrift = verweise_einsetzen(b.unterschrift, n_); }
  void operator()(block::KastenAnfang& b) const { b.titel = verweise_einsetzen(b.titel, n_); }
  void operator()(block::Typst& b) const { b.quelle = typst_verweise_einsetzen(b.quelle, n_); }
  void operator()(block::Tabelle& b) const {
    for (auto& zeile : b.zeilen)
      for (auto& zelle : zeile) zelle = verweise_einsetzen(zelle, n_);
  }
  void operator()(block::Ueberschrift& b) {
    std::optional<std::string> kopf;
    if (b.ebene == 2) kopf = kapitelkopf(b.text, naechste_nummer());
    if (b.ebene == 1 && !aus_typst_) kopf = teilkopf_drucktext(b.text, n_);
    b.text = verweise_einsetzen(kopf ? *kopf : b.text, n_);
    for (Inhaltseintrag& eintrag : inhalt_) {
      if (eintrag.anker == b.anker) eintrag.titel = klartext(b.text);
    }
  }
  void operator()(auto&) const {}

 private:
  // The level-2 headings of a source are its chapters, in order.
  std::optional<std::uint32_t> naechste_nummer() {
    std::size_t kapitel = kapitel_++;
    return kapitel < eigene_.size() ? eigene_[kapitel] : std::nullopt;
  }

  std::optional<std::string> kapitelkopf(std::string_view text, std::optional<std::uint32_t> nummer) const {
    if (!aus_typst_) return kapitelkopf_drucktext(text, nummer);
    if (!nummer || nummeriert_sich_selbst(text)) return std::nullopt;
    return mit_nummer(text, *nummer);
  }

  std::vector<Inhaltseintrag>& inhalt_;
  const Buchnummern& n_;
  const Kapitelnummern& eigene_;
  bool aus_typst_;
  std::size_t kapitel_ = 0;
};

// Each source read as one part file, with the running chapter number of the whole book.
std::vector<kern::Teil> teile_lesen(std::span<const Quelldatei> quellen) {
  std::vector<kern::Teil> teile;
  std::size_t kapitelnummer = 1;
  for (std::size_t i = 0; i < quellen.size(); ++i) {
    teile.push_back(kern::teil_datei_lesen(fmt::format("teil-{}", i + 1), quellen[i].datei, quellen[i].text,
                                           kapitelnummer));
  }
  return teile;
}

}  // namespace

Nummernkarte teilkapitel_namen(std::span<const kern::Teil> teile) {
  Nummernkarte karte;
  std::uint32_t nummer = 1;
  for (const kern::Teil& teil : teile) {
    if (!ist_nummeriert(teil)) continue;
    for (const kern::Kapitel& kapitel : teil.kapitel) {
      if (kern::hat_kapitelueberschrift(kapitel)) karte[kapitel.id] = nummer++;
    }
  }
  return karte;
}

Nummernkarte teilkapitel_sammeln(std::span<const kern::Teil> teile) {
  Nummernkarte karte;
  for (const kern::Teil& teil : teile) {
    if (!ist_nummeriert(teil)) continue;
    if (auto schluessel = teil_schluessel(teil)) {
      auto anzahl = static_cast<std::uint32_t>(karte.size());
      karte.insert_or_assign(*schluessel, anzahl + 1);
    }
  }
  return karte;
}

Buchnummern quellen_nummern(std::span<const Quelldatei> quellen) {
  std::vector<kern::Teil> teile = teile_lesen(quellen);
  return {teilkapitel_namen(teile), teilkapitel_sammeln(teile)};
}

std::string verweise_ersetzen(std::string_view text, std::string_view marke, const Nummernkarte& karte) {
  std::string aus;
  aus.reserve(text.size());
  std::size_t stelle = 0;
  while (true) {
    std::size_t treffer = text.find(marke, stelle);
    if (treffer == std::string_view::npos) break;
    aus.append(text.substr(stelle, treffer - stelle));
    std::size_t anfang = treffer + marke.size();
    std::size_t ende = kennung_ende(text, anfang);
    auto nummer = karte.find(text.substr(anfang, ende - anfang));
    aus += nummer == karte.end() ? std::string("??") : std::to_string(nummer->second);
    stelle = ende;
  }
  aus.append(text.substr(stelle));
  return aus;
}

std::string verweise_einsetzen(std::string_view text, const Buchnummern& nummern) {
  if (text.find('@') == std::string_view::npos) return std::string(text);
  std::string aus;
  std::size_t stelle = 0;
  while (stelle < text.size()) {
    std::size_t code = text.find('`', stelle);
    std::size_t schluss = code == std::string_view::npos ? code : text.find('`', code + 1);
    if (schluss == std::string_view::npos) break;
    aus += beide_marken(text.substr(stelle, code - stelle), nummern);
    aus.append(text.substr(code, schluss + 1 - code));
    stelle = schluss + 1;
  }
  aus += beide_marken(text.substr(std::min(stelle, text.size())), nummern);
  return aus;
}

std::optional<std::string> kapitelkopf_drucktext(std::string_view text, std::optional<std::uint32_t> nummer) {
  const std::size_t auf = text.find('[');
  const std::size_t zu = text.find(']');
  if (auf == std::string_view::npos || zu == std::string_view::npos || zu < auf) {
    if (!nummer || nummeriert_sich_selbst(text)) return std::nullopt;
    return mit_nummer(text, *nummer);
  }
  std::string_view titel = text.substr(zu + 1);
  while (titel.starts_with(':')) titel.remove_prefix(1);
  titel = kern::trimmen(titel);
  if (nummer) return mit_nummer(titel, *nummer);
  return std::string(titel.empty() ? text : titel);
}

std::optional<std::string> teilkopf_drucktext(std::string_view text, const Buchnummern& nummern) {
  std::string_view ohne_marke = text;
  if (auto marke = ohne_marke.find("{-}"); marke != std::string_view::npos) ohne_marke = kern::trimmen(ohne_marke.substr(0, marke));
  const std::size_t auf = ohne_marke.find('[');
  const std::size_t zu = ohne_marke.find(']');
  if (auf == std::string_view::npos || zu == std::string_view::npos || zu < auf) {
    if (ohne_marke.size() == text.size()) return std::nullopt;
    return std::string(ohne_marke);
  }
  std::string_view vorne = kern::trimmen(ohne_marke.substr(0, auf));
  std::string_view titel = ohne_marke.substr(zu + 1);
  while (titel.starts_with(':')) titel.remove_prefix(1);
  titel = kern::trimmen(titel);
  auto nummer = nummern.teile.find(ohne_marke.substr(auf + 1, zu - auf - 1));
  // "Teil 1 [id]" prints the number that references to id print, whatever number was typed.
  const bool teilkopf = vorne == "Teil" || vorne.starts_with("Teil ");
  std::string kopf = teilkopf && nummer != nummern.teile.end() ? fmt::format("Teil {}", nummer->second)
                                                               : std::string(vorne);
  if (kopf.empty()) return std::string(titel.empty() ? ohne_marke : titel);
  if (titel.empty()) return kopf;
  return kopf + ": " + std::string(titel);
}

void nummern_einsetzen(std::vector<Satzblock>& bloecke, std::vector<Inhaltseintrag>& inhalt,
                       const Buchnummern& nummern, const Kapitelnummern& eigene, bool aus_typst) {
  Einsetzer einsetzer(inhalt, nummern, eigene, aus_typst);
  for (Satzblock& b : bloecke) std::visit(einsetzer, b);
}

void buch_nummerieren(std::span<Quelldatei> quellen) {
  const std::vector<kern::Teil> teile = teile_lesen(quellen);
  const Buchnummern nummern{teilkapitel_namen(teile), teilkapitel_sammeln(teile)};
  // The same count as teilkapitel_namen, chapter by chapter: the number a heading shows is the
  // one a reference to its id prints (a later chapter of the same id takes the references).
  std::uint32_t laufend = 1;
  for (std::size_t i = 0; i < quellen.size(); ++i) {
    Kapitelnummern eigene;
    for (const kern::Kapitel& kapitel : teile[i].kapitel) {
      const bool gezaehlt = ist_nummeriert(teile[i]) && kern::hat_kapitelueberschrift(kapitel);
      eigene.push_back(gezaehlt ? std::optional(laufend++) : std::nullopt);
    }
    nummern_einsetzen(quellen[i].bloecke, quellen[i].inhalt, nummern, eigene, quellen[i].aus_typst);
  }
}

}  // namespace satz

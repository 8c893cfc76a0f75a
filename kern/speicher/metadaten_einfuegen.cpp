#include "kern/speicher/metadaten_einfuegen.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "kern/io/yaml.hpp"
#include "kern/speicher/metadaten.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace {

struct Feld {
  std::string_view schluessel;
  std::optional<std::string> BandMetadaten::*optional = nullptr;
  std::string BandMetadaten::*text = nullptr;

  std::optional<std::string> wert(const BandMetadaten& daten) const {
    return text ? std::optional(daten.*text) : daten.*optional;
  }

  std::string eintrag(const BandMetadaten& daten) const {
    const auto w = wert(daten);
    return w ? yaml_eintrag(schluessel, *w) : std::string(schluessel) + ": null\n";
  }
};

const std::array<Feld, 6> felder{{{"titel", nullptr, &BandMetadaten::titel},
                                  {"untertitel", nullptr, &BandMetadaten::untertitel},
                                  {"band_bezeichnung", nullptr, &BandMetadaten::band_bezeichnung},
                                  {"autor", nullptr, &BandMetadaten::autor},
                                  {"jahr", nullptr, &BandMetadaten::jahr},
                                  {"isbn_print", &BandMetadaten::isbn_print, nullptr}}};

// Lines with their line endings.
std::vector<std::string_view> zeilen(std::string_view text) {
  std::vector<std::string_view> aus;
  while (!text.empty()) {
    const std::size_t ende = std::min(text.find('\n'), text.size() - 1) + 1;
    aus.push_back(text.substr(0, ende));
    text.remove_prefix(ende);
  }
  return aus;
}

bool leer(std::string_view zeile) { return trimmen(zeile).empty(); }

bool eingerueckt(std::string_view zeile) { return zeile.starts_with(' ') || zeile.starts_with('\t'); }

// A line that opens an entry of the top-level mapping (not a comment, a document marker or a
// directive).
bool eintragsbeginn(std::string_view zeile) {
  if (leer(zeile) || eingerueckt(zeile) || zeile.starts_with('#') || zeile.starts_with('%')) return false;
  return !zeile.starts_with("---") && !zeile.starts_with("...");
}

// The value line of an explicit key ("? titel" / ": T") belongs to the entry its key opened.
bool setzt_fort(std::string_view block_anfang, std::string_view zeile) {
  if (eingerueckt(zeile) || leer(zeile)) return true;
  return block_anfang.starts_with('?') && zeile.starts_with(':');
}

// The six keys of the document by the line their key stands on; an anchor, an alias or an
// explicit key does not hide which entry a line opens.
std::map<std::size_t, const Feld*> schluesselzeilen(const YAML::Node& dokument) {
  std::map<std::size_t, const Feld*> zeilen;
  for (const auto& eintrag : dokument) {
    if (!eintrag.first.IsScalar()) continue;
    const auto it = std::ranges::find(felder, eintrag.first.Scalar(), &Feld::schluessel);
    if (it != felder.end()) zeilen[static_cast<std::size_t>(eintrag.first.Mark().line)] = &*it;
  }
  return zeilen;
}

struct Lesart {
  std::string wert;    // as it reads ("~" and "null" alike)
  std::size_t anfang;  // where the value stands in the text
};

// The single value of a one-entry text, for comparing two readings of a line.
std::optional<Lesart> einziger_wert(std::string_view text) {
  const auto knoten = yaml_lesen(text);
  if (!knoten || !knoten->IsMap() || knoten->size() != 1) return std::nullopt;
  const YAML::Node wert = knoten->begin()->second;
  const std::size_t anfang = wert.Mark().pos > 0 ? static_cast<std::size_t>(wert.Mark().pos) : 0;
  if (wert.IsNull()) return Lesart{std::string("\0null", 5), anfang};
  if (!wert.IsScalar()) return std::nullopt;
  return Lesart{wert.Scalar(), anfang};
}

// Where the scalar that opens at `anfang` ends: behind the closing quote of a quoted one, at its
// start for a plain one (which a comment ends). Anchors and tags before it are passed over.
std::size_t skalar_ende(std::string_view zeile, std::size_t anfang) {
  while (anfang < zeile.size() && (zeile[anfang] == '&' || zeile[anfang] == '!')) {
    anfang = std::min(zeile.find_first_of(" \t", anfang), zeile.size());
    anfang = std::min(zeile.find_first_not_of(" \t", anfang), zeile.size());
  }
  if (anfang >= zeile.size() || (zeile[anfang] != '"' && zeile[anfang] != '\'')) return anfang;
  const char quote = zeile[anfang];
  for (std::size_t i = anfang + 1; i < zeile.size(); ++i) {
    if (quote == '"' && zeile[i] == '\\') {
      ++i;
    } else if (zeile[i] == quote) {
      if (quote == '\'' && i + 1 < zeile.size() && zeile[i + 1] == '\'') ++i;
      else return i + 1;
    }
  }
  return zeile.size();
}

// The comment at the end of an entry's first line ("isbn_print: 978… # vorläufig") with the
// blanks before it, or nothing: the first '#' after a blank behind the value opens one where the
// line without it still reads as the same value. Two readings of the line, whatever it holds.
std::string_view kommentar_am_ende(std::string_view zeile) {
  while (zeile.ends_with('\n') || zeile.ends_with('\r')) zeile.remove_suffix(1);
  const auto ganz = einziger_wert(zeile);
  if (!ganz) return {};
  for (std::size_t raute = zeile.find('#', skalar_ende(zeile, ganz->anfang)); raute != std::string_view::npos;
       raute = zeile.find('#', raute + 1)) {
    if (raute == 0 || (zeile[raute - 1] != ' ' && zeile[raute - 1] != '\t')) continue;
    const std::size_t anfang = zeile.find_last_not_of(" \t", raute - 1) + 1;
    const auto ohne = einziger_wert(zeile.substr(0, anfang));
    return ohne && ohne->wert == ganz->wert ? zeile.substr(anfang) : std::string_view{};
  }
  return {};
}

std::string mit_zeilenende(std::string eintrag, bool crlf) {
  if (!crlf) return eintrag;
  std::string aus;
  for (char c : eintrag) {
    if (c == '\n') aus += '\r';
    aus += c;
  }
  return aus;
}

// The new entry of a field where the old one stood, keeping the comment of its first line.
std::string ersetzt(const Feld& feld, const BandMetadaten& neu, std::string_view alter_block, bool crlf) {
  std::string eintrag = feld.eintrag(neu);
  eintrag.insert(eintrag.find('\n'), kommentar_am_ende(alter_block.substr(0, alter_block.find('\n'))));
  return mit_zeilenende(std::move(eintrag), crlf);
}

std::unexpected<std::string> nicht_an_ort_und_stelle(const std::vector<std::string_view>& schluessel) {
  return std::unexpected(fmt::format(
      "„{}“ lässt sich in der Schreibweise dieser Datei nicht an Ort und Stelle ändern; die Datei bleibt, wie sie ist. "
      "Bitte den Wert dort von Hand eintragen.",
      fmt::join(schluessel, "“, „")));
}

}  // namespace

std::expected<std::string, std::string> metadaten_einfuegen(std::string_view alt, const BandMetadaten& neu) {
  const auto bisher = metadaten_aus_yaml(alt);
  if (!bisher) return metadaten_als_yaml(neu);
  if (*bisher == neu) return std::string(alt);
  const auto dokument = yaml_lesen(alt);
  const std::map<std::size_t, const Feld*> schluessel = schluesselzeilen(*dokument);
  const bool crlf = alt.find("\r\n") != std::string_view::npos;
  const std::vector<std::string_view> z = zeilen(alt);
  std::string text;
  std::optional<std::size_t> nach_letztem_eintrag;
  std::vector<const Feld*> gesehen;
  std::vector<std::string_view> geaendert;
  for (std::size_t i = 0; i < z.size();) {
    if (!eintragsbeginn(z[i])) {
      text += z[i++];
      continue;
    }
    // An entry runs over the indented lines below it; blank lines at its end stay outside.
    std::size_t ende = i + 1;
    while (ende < z.size() && setzt_fort(z[i], z[ende])) ++ende;
    while (ende > i + 1 && leer(z[ende - 1])) --ende;
    std::string block;
    for (std::size_t k = i; k < ende; ++k) block += z[k];
    const auto key = schluessel.lower_bound(i);
    const Feld* feld = key != schluessel.end() && key->first < ende ? key->second : nullptr;
    if (feld) gesehen.push_back(feld);
    const bool neu_schreiben = feld && feld->wert(*bisher) != feld->wert(neu);
    if (neu_schreiben) geaendert.push_back(feld->schluessel);
    text += neu_schreiben ? ersetzt(*feld, neu, block, crlf) : block;
    if (!text.ends_with('\n')) text += crlf ? "\r\n" : "\n";
    nach_letztem_eintrag = text.size();
    i = ende;
  }
  // A key the file lacks (only the print ISBN may be missing) goes below its last entry, inside
  // a document that ends with "...".
  std::vector<std::string_view> fehlend;
  std::string angefuegt;
  for (const Feld& feld : felder) {
    if (std::ranges::find(gesehen, &feld) != gesehen.end() || feld.wert(*bisher) == feld.wert(neu)) continue;
    fehlend.push_back(feld.schluessel);
    angefuegt += mit_zeilenende(feld.eintrag(neu), crlf);
  }
  if (!fehlend.empty() && !nach_letztem_eintrag) return nicht_an_ort_und_stelle(fehlend);
  if (!angefuegt.empty()) text.insert(*nach_letztem_eintrag, angefuegt);
  geaendert.insert(geaendert.end(), fehlend.begin(), fehlend.end());
  if (metadaten_aus_yaml(text) != neu) return nicht_an_ort_und_stelle(geaendert);
  return text;
}

}  // namespace kern

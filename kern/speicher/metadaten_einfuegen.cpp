#include "kern/speicher/metadaten_einfuegen.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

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

// The key of a block that is one entry of a mapping, when it is one of the six.
const Feld* eigenes_feld(std::string_view block) {
  const auto knoten = yaml_lesen(block);
  if (!knoten || !knoten->IsMap() || knoten->size() != 1) return nullptr;
  const YAML::Node schluessel = knoten->begin()->first;
  if (!schluessel.IsScalar()) return nullptr;
  const auto it = std::ranges::find(felder, schluessel.Scalar(), &Feld::schluessel);
  return it == felder.end() ? nullptr : &*it;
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

}  // namespace

std::string metadaten_einfuegen(std::string_view alt, const BandMetadaten& neu) {
  const auto bisher = metadaten_aus_yaml(alt);
  if (!bisher) return metadaten_als_yaml(neu);
  const bool crlf = alt.find("\r\n") != std::string_view::npos;
  const std::vector<std::string_view> z = zeilen(alt);
  std::string text;
  std::vector<const Feld*> gesehen;
  for (std::size_t i = 0; i < z.size();) {
    if (!eintragsbeginn(z[i])) {
      text += z[i++];
      continue;
    }
    // An entry runs over the indented lines below it; blank lines at its end stay outside.
    std::size_t ende = i + 1;
    while (ende < z.size() && (eingerueckt(z[ende]) || leer(z[ende]))) ++ende;
    while (ende > i + 1 && leer(z[ende - 1])) --ende;
    std::string block;
    for (std::size_t k = i; k < ende; ++k) block += z[k];
    const Feld* feld = eigenes_feld(block);
    if (feld) gesehen.push_back(feld);
    text += feld && feld->wert(*bisher) != feld->wert(neu) ? mit_zeilenende(feld->eintrag(neu), crlf) : block;
    i = ende;
  }
  for (const Feld& feld : felder) {
    if (std::ranges::find(gesehen, &feld) != gesehen.end()) continue;
    if (!text.empty() && !text.ends_with('\n')) text += crlf ? "\r\n" : "\n";
    text += mit_zeilenende(feld.eintrag(neu), crlf);
  }
  return metadaten_aus_yaml(text) == neu ? text : metadaten_als_yaml(neu);
}

}  // namespace kern

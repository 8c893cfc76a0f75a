/*
 * Provides a volume's title, author and other book data, from defaults or from a YAML file, and
 * saves changes to them. Defaults come from folder names and "preisempfehlung.md"; the first YAML
 * file that reads, "band.yaml" before the one in the project folder, replaces them as a whole.
 * Saving picks its target by the same order, so the next load finds what was written. It works the
 * values into the existing text, and the optional copy is made before the file is replaced.
 */
#include "kern/speicher/metadaten.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <set>

#include <fmt/format.h>

#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/io/yaml.hpp"
#include "kern/speicher/ablage.hpp"
#include "kern/speicher/metadaten_einfuegen.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view standard_titel = "Mein Technikbuch";
constexpr std::string_view flutter_titel = "Apps entwickeln mit Flutter";
constexpr std::string_view standard_untertitel = "Von den Grundlagen zur Praxis";
constexpr std::string_view standard_autor = "Vorname Nachname";
constexpr std::string_view standard_jahr = "2026";

// A scalar as text; null (an empty value) reads as the empty text.
std::optional<std::string> text_lesen(const YAML::Node& wert) {
  if (wert.IsNull()) return std::string();
  if (!wert.IsScalar()) return std::nullopt;
  return wert.Scalar();
}

// Drops the error text: to the callers a missing file and an unreadable one are the same.
std::optional<std::string> utf8_datei_lesen(const fs::path& pfad) {
  auto inhalt = textdatei_lesen(pfad);
  return inhalt ? std::optional(std::move(*inhalt)) : std::nullopt;
}

}  // namespace

std::optional<BandMetadaten> metadaten_aus_yaml(std::string_view text) {
  const auto dokument = yaml_lesen(text);
  if (!dokument || !dokument->IsMap()) return std::nullopt;
  BandMetadaten daten;
  // Runs parallel to pflicht_namen: the index of a name there picks the field here, so "autor" at
  // index 3 fills daten.autor. Both lists must keep the same order.
  std::array<std::string*, 5> pflicht{&daten.titel, &daten.untertitel, &daten.band_bezeichnung, &daten.autor,
                                      &daten.jahr};
  static constexpr std::array<std::string_view, 5> pflicht_namen{"titel", "untertitel", "band_bezeichnung", "autor",
                                                                 "jahr"};
  std::set<std::string> gesehen;
  for (const auto& eintrag : *dokument) {
    if (!eintrag.first.IsScalar()) continue;
    const std::string& schluessel = eintrag.first.Scalar();
    const bool bekannt = schluessel == "isbn_print" || std::ranges::find(pflicht_namen, schluessel) != pflicht_namen.end();
    // Foreign keys are skipped and do not make the file invalid.
    if (!bekannt) continue;
    // The YAML library hands over both entries of a repeated key. For a known key it would be
    // unclear which one holds, so the file is refused.
    if (!gesehen.insert(schluessel).second) return std::nullopt;
    if (schluessel == "isbn_print") {
      // Null leaves the ISBN unset, which is also what a missing key does.
      if (eintrag.second.IsNull()) continue;
      if (!eintrag.second.IsScalar()) return std::nullopt;
      daten.isbn_print = eintrag.second.Scalar();
      continue;
    }
    auto wert = text_lesen(eintrag.second);
    if (!wert) return std::nullopt;
    *pflicht[std::ranges::find(pflicht_namen, schluessel) - pflicht_namen.begin()] = std::move(*wert);
  }
  // The five required keys must be there, though their values may be empty. This is how a
  // "band.yaml" of some other kind is told from book data.
  for (std::string_view name : pflicht_namen)
    if (!gesehen.contains(std::string(name))) return std::nullopt;
  return daten;
}

std::string metadaten_als_yaml(const BandMetadaten& metadaten) {
  std::string text;
  text += yaml_eintrag("titel", metadaten.titel);
  text += yaml_eintrag("untertitel", metadaten.untertitel);
  text += yaml_eintrag("band_bezeichnung", metadaten.band_bezeichnung);
  text += yaml_eintrag("autor", metadaten.autor);
  text += yaml_eintrag("jahr", metadaten.jahr);
  text += metadaten.isbn_print ? yaml_eintrag("isbn_print", *metadaten.isbn_print) : "isbn_print: null\n";
  return text;
}

namespace {

// "Projekt: Titel: Untertitel" lines; a later line overrides an earlier one.
void preisempfehlung_anwenden(BandMetadaten& daten, std::string_view text) {
  static constexpr std::string_view marke = "Projekt:";
  std::size_t anfang = 0;
  // The last line may lack its line break: its end is then the text's size, the next start lies
  // one past it, and the loop stops.
  while (anfang <= text.size()) {
    std::size_t ende = text.find('\n', anfang);
    if (ende == std::string_view::npos) ende = text.size();
    std::string_view zeile = text.substr(anfang, ende - anfang);
    anfang = ende + 1;
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    if (!zeile.starts_with(marke)) continue;
    std::string_view rest = trimmen(zeile.substr(marke.size()));
    while (!rest.empty() && rest.front() == '*') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == '*') rest.remove_suffix(1);
    // The first colon divides: "Projekt: **Rust: Praxis: Band 2**" gives the title "Rust" and the
    // subtitle "Praxis: Band 2". Without a colon the subtitle stays as it was.
    const std::size_t doppelpunkt = rest.find(':');
    if (doppelpunkt == std::string_view::npos) {
      daten.titel = std::string(rest);
    } else {
      daten.titel = std::string(trimmen(rest.substr(0, doppelpunkt)));
      daten.untertitel = std::string(trimmen(rest.substr(doppelpunkt + 1)));
    }
  }
}

}  // namespace

BandMetadaten metadaten_vorgabe(const fs::path& ordner) {
  BandMetadaten daten;
  // "." or "band/" name the folder too: its name comes from the absolute, normal path.
  std::error_code ec;
  const fs::path voll = fs::absolute(ordner, ec).lexically_normal();
  // A normal path that ends in a slash has an empty file name; its parent path is the same folder
  // without the slash.
  const fs::path ohne_schraegstrich = voll.has_filename() ? voll : voll.parent_path();
  const std::string name = ohne_schraegstrich.filename().string();
  // The root folder has no name, and a name that is not UTF-8 cannot serve as text; both get "Band
  // 1".
  daten.band_bezeichnung = !name.empty() && ist_gueltiges_utf8(name) ? name : "Band 1";
  // Looks at the direct parent folder alone, and case counts: "Flutter-Reihe/band-2" gets the
  // Flutter title, "flutter/band-2" does not.
  const bool flutter = ohne_schraegstrich.parent_path().filename().string().find("Flutter") != std::string::npos;
  daten.titel = flutter ? flutter_titel : standard_titel;
  daten.untertitel = standard_untertitel;
  daten.autor = standard_autor;
  daten.jahr = standard_jahr;
  // Applied last, so that its title and subtitle win over the defaults above.
  if (ist_datei(ordner / "preisempfehlung.md"))
    if (auto text = utf8_datei_lesen(ordner / "preisempfehlung.md")) preisempfehlung_anwenden(daten, *text);
  return daten;
}

namespace {

fs::path band_yaml(const fs::path& ordner) { return ordner / "band.yaml"; }
fs::path ersatz_yaml(const fs::path& ordner) { return projektordner(ordner) / "metadaten.yaml"; }

std::optional<BandMetadaten> metadaten_datei_lesen(const fs::path& pfad) {
  const auto text = utf8_datei_lesen(pfad);
  return text ? metadaten_aus_yaml(*text) : std::nullopt;
}

}  // namespace

std::optional<BandMetadaten> metadaten_auf_platte(const fs::path& ordner) {
  // The files are not merged: the second is tried only when the first is missing or does not read
  // as book data.
  for (const fs::path& pfad : {band_yaml(ordner), ersatz_yaml(ordner)})
    if (auto daten = metadaten_datei_lesen(pfad)) return daten;
  return std::nullopt;
}

void metadaten_laden(Buch& buch) {
  if (!buch.ordner) return;
  // Replaces every field, so an ISBN or title from before does not survive beside the file's
  // values.
  if (auto daten = metadaten_auf_platte(*buch.ordner)) buch.metadaten = std::move(*daten);
}

bool eigene_metadaten(const fs::path& ordner) {
  // Being there is not enough: a file must read as complete book data to count.
  return metadaten_datei_lesen(band_yaml(ordner)) || metadaten_datei_lesen(ersatz_yaml(ordner));
}

namespace {

// "band.yaml", unless a "band.yaml" of other content is in the way.
fs::path speicherziel(const fs::path& ordner) {
  const fs::path band = band_yaml(ordner);
  // A "band.yaml" that does not read is left alone, and loading passes over it to the replacement
  // file. A missing one is created.
  if (ist_datei(band) && !metadaten_datei_lesen(band)) return ersatz_yaml(ordner);
  return band;
}

// The copies are never pruned: the oldest one may be the only trace of the author's own file.
std::expected<void, std::string> kopie_anlegen(const fs::path& ordner, const fs::path& ziel) {
  const fs::path kopien = projektordner(ordner) / "snapshots" / "metadaten";
  std::error_code ec;
  fs::create_directories(kopien, ec);
  if (ec) return std::unexpected(systemfehler_text(ec));
  fs::copy_file(ziel, freier_kopiepfad(kopien, std::chrono::system_clock::now(), "metadaten.yaml"), ec);
  if (ec) return std::unexpected(systemfehler_text(ec));
  return {};
}

}  // namespace

std::expected<fs::path, std::string> metadaten_speichern(const Buch& buch, Kopie kopie) {
  if (!buch.ordner) return std::unexpected(std::string("Das Demo-Buch hat keinen Ordner."));
  const fs::path ziel = speicherziel(*buch.ordner);
  // Stays none when the target does not exist yet; the text is then written from scratch and there
  // is nothing to copy.
  std::optional<std::string> alt;
  if (ist_datei(ziel)) {
    auto gelesen = datei_lesen(ziel);
    if (!gelesen) return std::unexpected(gelesen.error());
    alt = std::move(*gelesen);
  }
  const auto eingefuegt = alt ? metadaten_einfuegen(*alt, buch.metadaten)
                              : std::expected<std::string, std::string>(metadaten_als_yaml(buch.metadaten));
  if (!eingefuegt) return std::unexpected(fmt::format("{}: {}", ziel.string(), eingefuegt.error()));
  const std::string& neu = *eingefuegt;
  // A save that changes nothing (the same ISBN typed again) leaves the file and makes no copy.
  if (alt == neu) return ziel;
  // A failed copy ends the save before the old content is replaced.
  if (alt && kopie == Kopie::anlegen)
    if (auto kopiert = kopie_anlegen(*buch.ordner, ziel); !kopiert) return std::unexpected(kopiert.error());
  if (auto geschrieben = atomar_schreiben(ziel, neu); !geschrieben) return std::unexpected(geschrieben.error());
  return ziel;
}

std::expected<MetadatenGeaendert, std::string> metadaten_aendern(Buch& buch,
                                                                 const std::function<void(BandMetadaten&)>& aendern,
                                                                 Kopie kopie) {
  // The change runs on the book's data and, if a file reads, a second time on the file's data. The
  // callback must therefore bear being called twice and should set values rather than build on an
  // earlier call.
  BandMetadaten neu = buch.metadaten;
  aendern(neu);
  bool aussen = false;
  if (buch.ordner)
    if (auto platte = metadaten_auf_platte(*buch.ordner)) {
      aendern(*platte);
      // Compared after the change, so a difference in a field that the change itself sets does not
      // count. If the file got another title meanwhile and the change sets the year, the result
      // has the file's title and the new year, and aussen is true.
      aussen = *platte != neu;
      neu = std::move(*platte);
    }
  // Set before the save, which writes from the book; if the save fails, the book keeps the changed
  // data.
  buch.metadaten = std::move(neu);
  // The copy of this editing run was made before the file changed outside.
  auto pfad = metadaten_speichern(buch, aussen ? Kopie::anlegen : kopie);
  if (!pfad) return std::unexpected(pfad.error());
  return MetadatenGeaendert{std::move(*pfad), aussen};
}

}  // namespace kern

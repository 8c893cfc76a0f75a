/*
 * Turns buchbau.yaml into a `Profil` and finds which folder's profile and which volume entry
 * belong to a given folder. Each YAML mapping is described by a list of fields, where a field
 * joins a key, whether it is required and a small function that writes the value into one struct
 * member; nested mappings and lists reuse the same readers. Loading runs from the file's bytes
 * through the UTF-8 check and the document count to the parse and the field readers, and stops at
 * the first error. Reasons are made without the file name, which `profil_laden` puts in front.
 */
#include "satz/buchbau/profil.hpp"

#include <fmt/format.h>
#include <sstream>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include "kern/io/datei.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/yaml_felder.hpp"

namespace satz {

namespace {

namespace y = yaml_felder;
using y::Ergebnis;
using y::Feld;

// The lambda holds `ziel` by reference, so a field must not outlive the struct it fills; the
// readers below build their lists inside the call that uses them. Nothing else writes the member,
// so a key that is absent leaves its default, such as "de" for `sprache`.
Feld textfeld(std::string_view schluessel, std::string& ziel, bool pflicht = false) {
  return {schluessel, pflicht, [&ziel](const YAML::Node& k, const std::string& p) { return y::text_lesen(k, p, ziel); }};
}

// Takes no `pflicht` argument because numbers made this way are always required: a forgotten
// margin is reported instead of quietly becoming 0.
Feld zahlfeld(std::string_view schluessel, float& ziel) {
  return {schluessel, true, [&ziel](const YAML::Node& k, const std::string& p) { return y::zahl_lesen(k, p, ziel); }};
}

// `pflicht` has no default here, so each call decides: `quellen` is required, `webseiten` and
// `merkmale` are not.
Feld textlistenfeld(std::string_view schluessel, std::vector<std::string>& ziel, bool pflicht) {
  return {schluessel, pflicht, [&ziel](const YAML::Node& k, const std::string& p) { return y::texte_lesen(k, p, ziel); }};
}

// `p` is the place of the node within the document, handed down from the enclosing reader so that
// an error can name it; the root starts with an empty one.
Ergebnis raender_lesen(const YAML::Node& k, const std::string& p, Raender& r) {
  return y::satz_lesen(k, p, "Raender",
                       {zahlfeld("innen", r.innen), zahlfeld("aussen", r.aussen), zahlfeld("oben", r.oben),
                        zahlfeld("unten", r.unten)});
}

// Node, place and target, in this order, is the signature `liste_lesen` expects of an element
// reader, so this function and `band_lesen` can be passed to it directly.
Ergebnis rubrik_lesen(const YAML::Node& k, const std::string& p, Rubrik& r) {
  return y::satz_lesen(k, p, "Rubrik", {textfeld("titel", r.titel, true), textfeld("art", r.art, true)});
}

Ergebnis umschlag_lesen(const YAML::Node& k, const std::string& p, Umschlag& u) {
  return y::satz_lesen(
      k, p, "Umschlag",
      {textfeld("band_etikett", u.band_etikett), textfeld("band_ruecken", u.band_ruecken),
       textfeld("abzeichen_text", u.abzeichen_text), textfeld("abzeichen_grund", u.abzeichen_grund),
       textfeld("abzeichen_schrift", u.abzeichen_schrift), textfeld("untertitel", u.untertitel),
       textfeld("untertitel_farbe", u.untertitel_farbe), textfeld("lead", u.lead),
       textfeld("rueckseite_dachzeile", u.rueckseite_dachzeile), textfeld("rueckseite_titel", u.rueckseite_titel),
       textfeld("rueckseite_text", u.rueckseite_text), textfeld("merkmale_titel", u.merkmale_titel),
       textlistenfeld("merkmale", u.merkmale, false)});
}

// No field is required, as in `umschlag_lesen`: what the author leaves out stays an empty string.
Ergebnis reihe_lesen(const YAML::Node& k, const std::string& p, Reihe& r) {
  return y::satz_lesen(k, p, "Reihe",
                       {textfeld("dachzeile", r.dachzeile), textfeld("titel", r.titel),
                        textfeld("ruecken_titel", r.ruecken_titel), textfeld("autor_bio_titel", r.autor_bio_titel),
                        textfeld("autor_bio", r.autor_bio), textfeld("webseiten_zeile", r.webseiten_zeile),
                        textfeld("download_zeile", r.download_zeile), textfeld("domain", r.domain),
                        textfeld("system_hinweis", r.system_hinweis)});
}

// The cover block is optional as a whole, while number, folder, subtitle, uuid and short name must
// be given for each volume. The lambdas name their parameters `n` and `q` to keep them apart from
// the outer node and place.
Ergebnis band_lesen(const YAML::Node& k, const std::string& p, Band& b) {
  return y::satz_lesen(
      k, p, "Band",
      {{"nummer", true, [&b](const YAML::Node& n, const std::string& q) { return y::ganzzahl_lesen(n, q, b.nummer); }},
       textfeld("ordner", b.ordner, true), textfeld("untertitel", b.untertitel, true), textfeld("uuid", b.uuid, true),
       textfeld("kurzname", b.kurzname, true),
       {"umschlag", false, [&b](const YAML::Node& n, const std::string& q) { return umschlag_lesen(n, q, b.umschlag); }}});
}

// Exactly two numbers: width and height.
Ergebnis format_lesen(const YAML::Node& k, const std::string& p, std::array<float, 2>& format) {
  // Read into a vector first, because a fixed array could not show that the file gave too few or
  // too many numbers.
  std::vector<float> zahlen;
  if (auto ok = y::liste_lesen(k, p, zahlen, y::zahl_lesen); !ok) return ok;
  // [170, 240] passes; [170] and [170, 240, 5] are refused with the count found, and `format`
  // stays as it was.
  if (zahlen.size() != 2) {
    return std::unexpected(y::fehler(k, p, fmt::format("{} Zahlen, erwartet sind zwei (Breite und Höhe)", zahlen.size())));
  }
  format = {zahlen[0], zahlen[1]};
  return {};
}

// The top level of the file and the root of all the readers above. It fills `pr` in place, so
// after an error `pr` may be half filled; the caller then drops it.
Ergebnis profil_lesen(const YAML::Node& k, Profil& pr) {
  return y::satz_lesen(
      k, "", "Profil",
      {textfeld("titel", pr.titel, true), textfeld("autor", pr.autor, true), textfeld("sprache", pr.sprache),
       textfeld("verlag", pr.verlag, true),
       {"format_mm", true, [&pr](const YAML::Node& n, const std::string& p) { return format_lesen(n, p, pr.format_mm); }},
       {"raender_mm", true, [&pr](const YAML::Node& n, const std::string& p) { return raender_lesen(n, p, pr.raender_mm); }},
       textlistenfeld("quellen", pr.quellen, true),
       {"rubriken", true, [&pr](const YAML::Node& n, const std::string& p) { return y::liste_lesen(n, p, pr.rubriken, rubrik_lesen); }},
       textfeld("ausgabe", pr.ausgabe), textlistenfeld("webseiten", pr.webseiten, false),
       {"zeilennummern", false, [&pr](const YAML::Node& n, const std::string& p) { return y::flag_lesen(n, p, pr.zeilennummern); }},
       {"baende", true, [&pr](const YAML::Node& n, const std::string& p) { return y::liste_lesen(n, p, pr.baende, band_lesen); }},
       {"reihe", false, [&pr](const YAML::Node& n, const std::string& p) { return reihe_lesen(n, p, pr.reihe); }}});
}

// Takes the events of a document and keeps nothing: it only counts the documents.
struct Ueberlesen : YAML::EventHandler {
  // yaml-cpp declares these handlers pure virtual, so each needs a body, even an empty one, before
  // the type can be created.
  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
  void OnAlias(const YAML::Mark&, YAML::anchor_t) override {}
  void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t, const std::string&) override {}
  void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {}
  void OnSequenceEnd() override {}
  void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {}
  void OnMapEnd() override {}
};

// The number of documents, counted no further than two: for some input (the single byte ",")
// yaml-cpp 0.7 yields empty documents without end, and reading all of them never stops.
std::size_t dokumente_zaehlen(const std::string& inhalt) {
  // The parser reads from this stream step by step, so the stream has to live as long as the
  // parser does.
  std::istringstream strom(inhalt);
  YAML::Parser parser(strom);
  Ueberlesen ueberlesen;
  std::size_t zahl = 0;
  while (zahl < 2 && parser.HandleNextDocument(ueberlesen)) ++zahl;
  // 0, 1 or 2, where 2 means two or more. A file with nothing but comments gives 0.
  return zahl;
}

std::expected<Profil, std::string> profil_aus_text(const std::string& inhalt) {
  YAML::Node dokument;
  try {
    // `YAML::Load` reads only the first document and gives a null node when there is none, so the
    // count comes first; otherwise a second document would be ignored without a word. Broken
    // syntax can already throw here, which is why the count stands inside the `try`.
    const std::size_t zahl = dokumente_zaehlen(inhalt);
    if (zahl == 0) return std::unexpected("Die Datei enthält kein YAML-Dokument");
    if (zahl > 1) return std::unexpected("Die Datei enthält mehr als ein YAML-Dokument");
    dokument = YAML::Load(inhalt);
  } catch (const YAML::Exception& e) {
    // yaml-cpp counts lines and columns from 0, editors from 1.
    return std::unexpected(fmt::format("Kein gültiges YAML (Zeile {}, Spalte {})", e.mark.line + 1, e.mark.column + 1));
  }
  Profil profil;
  if (auto ok = profil_lesen(dokument, profil); !ok) return std::unexpected(ok.error());
  // Runs only after the required list has been read. The order is that of `profil.quellen`, so
  // `quellen_lesen` can use one index for both and name the line of a file it skips. An entry on
  // the file's seventh line has mark 6 and is stored as 7.
  for (const YAML::Node& eintrag : dokument["quellen"]) profil.quellen_zeilen.push_back(eintrag.Mark().line + 1);
  return profil;
}

}  // namespace

// With these margins the type area is 170 - 22 - 18 = 130 mm wide and 240 - 20 - 22 = 198 mm high.
// The lists stay empty, so a caller has to add the sources itself before `quellen_lesen` finds
// anything to read.
Profil eingebautes_profil() {
  Profil p;
  p.format_mm = {170, 240};
  p.raender_mm = {.innen = 22, .aussen = 18, .oben = 20, .unten = 22};
  p.sprache = "de";
  p.zeilennummern = false;
  return p;
}

bool hat_buchbau_yaml(const std::filesystem::path& ordner) { return kern::ist_datei(ordner / "buchbau.yaml"); }

std::expected<Profil, std::string> profil_laden(const std::filesystem::path& ordner) {
  auto datei = ordner / "buchbau.yaml";
  auto inhalt = kern::datei_lesen(datei);
  if (!inhalt) return std::unexpected(fmt::format("{}: {}", datei.string(), inhalt.error()));
  // Checked before parsing because yaml-cpp also detects and converts UTF-16 and UTF-32, so a file
  // in another encoding could otherwise get through.
  if (!kern::ist_gueltiges_utf8(*inhalt)) {
    return std::unexpected(fmt::format("{}: Die Datei ist kein UTF-8", datei.string()));
  }
  auto profil = profil_aus_text(*inhalt);
  if (!profil) return std::unexpected(fmt::format("{}: {}", datei.string(), profil.error()));
  return profil;
}

std::optional<std::pair<std::filesystem::path, Profil>> buchbau_finden(const std::filesystem::path& ordner) {
  std::filesystem::path selbst = ordner;
  // A path such as "reihe/band1/" has an empty last part, and its parent is "reihe/band1", the
  // same folder again. Dropping the trailing slash first makes the parent below "reihe". The root
  // has no relative part and is left alone.
  if (!selbst.has_filename() && selbst.has_relative_path()) selbst = selbst.parent_path();
  std::optional<std::filesystem::path> profilordner;
  // The presence of the file decides, not whether it can be read: a broken profile in the folder
  // itself ends the search with nothing and does not fall back to the parent's.
  if (hat_buchbau_yaml(selbst)) {
    profilordner = ordner;
  } else if (selbst.has_relative_path() && hat_buchbau_yaml(selbst.parent_path())) {
    // For a bare name such as "band1" this is the empty path, which stands for the current
    // directory and still joins correctly with a file or volume folder.
    profilordner = selbst.parent_path();
  }
  if (!profilordner) return std::nullopt;
  auto profil = profil_laden(*profilordner);
  // The reason is dropped here; a caller that wants to show it has to use `profil_laden`.
  if (!profil) return std::nullopt;
  return std::pair(std::move(*profilordner), std::move(*profil));
}

const Band* band_zum_ordner(const Profil& profil, const std::filesystem::path& profilordner,
                            const std::filesystem::path& bandordner) {
  std::error_code fehler;
  // Resolves links and ".." and needs an existing folder, so "reihe/../reihe/band1" and
  // "reihe/band1" compare equal.
  auto gesucht = std::filesystem::canonical(bandordner, fehler);
  if (fehler) return nullptr;
  // Iterates by reference, since the address of the entry is returned; the pointer holds only
  // while `profil` lives and its `baende` is not changed.
  for (const auto& band : profil.baende) {
    auto kandidat = std::filesystem::canonical(profilordner / band.ordner, fehler);
    // `canonical` sets the error code anew on each call, so an entry whose folder is missing is
    // passed over and does not affect the next one.
    if (!fehler && kandidat == gesucht) return &band;
  }
  return nullptr;
}

}  // namespace satz

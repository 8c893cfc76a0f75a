/*
 * Converts the cover record of a volume to and from JSON, driven by one table that ties each name
 * in the file to a member of the record. Loading starts from the defaults, overwrites what the
 * file holds and then resolves the image path; saving makes that path relative again on a copy.
 * Both directions walk the same table, so a member missing there is neither saved nor restored,
 * and a name in the file that the table lacks is ignored.
 */
#include "kern/cover/daten.hpp"

#include <functional>
#include <variant>
#include <vector>

#include "kern/cover/bild.hpp"
#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/json.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

fs::path datei(const fs::path& ordner) { return ordner / ".zandorel" / "cover.json"; }

// One member of the file: its name and where it lives in the record, in file order.
using Feldzeiger = std::variant<std::string CoverDaten::*, float CoverDaten::*, std::uint32_t CoverDaten::*, bool CoverDaten::*>;
// zeiger points to a member, not into an object, so one table serves every record.
struct Feld {
  const char* name;
  Feldzeiger zeiger;
};

// Built once, on the first call. The names are the file format: after a rename, older files load
// the default for that member. A member of a new type needs another alternative in Feldzeiger and
// an overload in both visitors below, or std::visit does not compile.
const std::vector<Feld>& felder() {
  static const std::vector<Feld> liste = {
      {"titel", &CoverDaten::titel},
      {"untertitel", &CoverDaten::untertitel},
      {"bandzeile", &CoverDaten::bandzeile},
      {"autor", &CoverDaten::autor},
      {"hintergrund", &CoverDaten::hintergrund},
      {"text", &CoverDaten::text},
      {"akzent", &CoverDaten::akzent},
      {"farbe_bandzeile", &CoverDaten::farbe_bandzeile},
      {"farbe_titel", &CoverDaten::farbe_titel},
      {"farbe_untertitel", &CoverDaten::farbe_untertitel},
      {"farbe_autor", &CoverDaten::farbe_autor},
      {"farbe_rueckseite", &CoverDaten::farbe_rueckseite},
      {"farbe_ruecken", &CoverDaten::farbe_ruecken},
      {"bild", &CoverDaten::bild},
      {"bild_modus", &CoverDaten::bild_modus},
      {"bild_ausrichtung", &CoverDaten::bild_ausrichtung},
      {"bild_abdunkeln", &CoverDaten::bild_abdunkeln},
      {"ruecken_kasten_farbe", &CoverDaten::ruecken_kasten_farbe},
      {"ruecken_kasten_deckkraft", &CoverDaten::ruecken_kasten_deckkraft},
      {"rueckseite_kasten_farbe", &CoverDaten::rueckseite_kasten_farbe},
      {"rueckseite_kasten_deckkraft", &CoverDaten::rueckseite_kasten_deckkraft},
      {"seiten", &CoverDaten::seiten},
      {"barcode", &CoverDaten::barcode},
      {"klappentext", &CoverDaten::klappentext},
      {"rueckseite_schrift_pt", &CoverDaten::rueckseite_schrift_pt},
      {"rueckseite_schrift_auto", &CoverDaten::rueckseite_schrift_auto},
  };
  return liste;
}

// The overload is picked by the member's type, which thereby sets the JSON type expected. On false
// the member keeps its value.
bool feld_lesen(CoverDaten& d, const Feld& feld, const Json& w) {
  struct Leser {
    CoverDaten& d;
    const Json& w;
    bool operator()(std::string CoverDaten::*z) const {
      if (!w.is_string()) return false;
      d.*z = w.get<std::string>();
      return true;
    }
    bool operator()(float CoverDaten::*z) const {
      auto f = json_als_float(w);
      if (f) d.*z = *f;
      return f.has_value();
    }
    bool operator()(std::uint32_t CoverDaten::*z) const {
      auto n = json_als_u32(w);
      if (n) d.*z = *n;
      return n.has_value();
    }
    bool operator()(bool CoverDaten::*z) const {
      if (!w.is_boolean()) return false;
      d.*z = w.get<bool>();
      return true;
    }
  };
  return std::visit(Leser{d, w}, feld.zeiger);
}

Json feld_json(const CoverDaten& d, const Feld& feld) {
  struct Schreiber {
    const CoverDaten& d;
    Json operator()(std::string CoverDaten::*z) const { return d.*z; }
    Json operator()(float CoverDaten::*z) const { return json_float(d.*z); }
    Json operator()(std::uint32_t CoverDaten::*z) const { return d.*z; }
    Json operator()(bool CoverDaten::*z) const { return d.*z; }
  };
  return std::visit(Schreiber{d}, feld.zeiger);
}

// A byte order mark passes the UTF-8 test but is no JSON; repeated ones are dropped too.
std::string_view bom_ueberspringen(std::string_view text) {
  while (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

// The image path as stored: relative to the volume folder when it lies inside it. The empty
// last component of a folder path ending in "/" names no folder and matches nothing.
std::string bild_fuer_datei(const std::string& bild, const fs::path& ordner) {
  if (bild.empty()) return bild;
  const fs::path pfad(bild);
  auto p = pfad.begin();
  for (const fs::path& teil : ordner) {
    if (teil.empty()) continue;
    // Compared by component and not as text, so /b/band1 does not match /b/band10/a.png, while
    // /b/band1/bilder/a.png becomes bilder/a.png. An image outside the folder keeps its path.
    if (p == pfad.end() || teil != *p) return bild;
    ++p;
  }
  fs::path rest;
  for (; p != pfad.end(); ++p) rest /= *p;
  std::string text = rest.generic_string();
  // The path was the folder itself; an empty text would be read back as no image.
  if (text.empty()) return bild;
  for (char& c : text)
    if (c == '\\') c = '/';
  return text;
}

}  // namespace

// Members not set here, such as the separate text colours, the image and the blurb, stay empty.
// These values also fill the gaps of a loaded file, so changing one changes how files without that
// member load.
CoverDaten cover_daten_vorgabe() {
  CoverDaten d;
  d.titel = "Der Titel des Buches";
  d.untertitel = "Ein Untertitel, der sagt, worum es geht";
  d.bandzeile = "Band 1";
  d.autor = "Vorname Nachname";
  d.hintergrund = "#1b1c1f";
  d.text = "#f5f4f0";
  d.akzent = "#7fa6c9";
  d.bild_modus = "umschlag";
  d.bild_ausrichtung = "mitte";
  d.bild_abdunkeln = 0.35f;
  d.ruecken_kasten_farbe = "#000000";
  d.ruecken_kasten_deckkraft = 0.55f;
  d.rueckseite_kasten_farbe = "#000000";
  d.rueckseite_kasten_deckkraft = 0.45f;
  d.seiten = 0;
  d.barcode = true;
  d.rueckseite_schrift_pt = 11.0f;
  d.rueckseite_schrift_auto = true;
  return d;
}

std::optional<CoverDaten> cover_daten_laden(const fs::path& band_ordner) {
  auto text = datei_lesen(datei(band_ordner), 16u << 20);
  // A file over 16 MiB or with broken UTF-8 is given up before the parser sees it.
  if (!text || !ist_gueltiges_utf8(*text)) return std::nullopt;
  auto json = json_streng_lesen(bom_ueberspringen(*text));
  if (!json || !json->is_object()) return std::nullopt;
  CoverDaten d = cover_daten_vorgabe();
  for (const Feld& feld : felder()) {
    auto it = json->find(feld.name);
    // A missing member keeps its default, but one of the wrong type rejects the whole file:
    // "barcode": 1 is no boolean and gives none.
    if (it != json->end() && !feld_lesen(d, feld, *it)) return std::nullopt;
  }
  // Has to follow the loop, which puts the stored text into bild.
  d.bild = coverbild_finden(d.bild, band_ordner);
  return d;
}

std::string cover_daten_json(const CoverDaten& daten, const fs::path& band_ordner) {
  // The caller's record keeps its resolved path; only the copy gets the form meant for the file.
  CoverDaten kopie = daten;
  kopie.bild = bild_fuer_datei(daten.bild, band_ordner);
  Json j = Json::object();
  for (const Feld& feld : felder()) j[feld.name] = feld_json(kopie, feld);
  return json_schreiben(j);
}

std::expected<void, std::string> cover_daten_speichern(const CoverDaten& daten, const fs::path& band_ordner) {
  return atomar_schreiben(datei(band_ordner), cover_daten_json(daten, band_ordner));
}

}  // namespace kern

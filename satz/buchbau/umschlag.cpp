/*
 * Builds a print cover as one Typst sheet holding back, spine and front side by side, and compiles
 * it to PDF, preview image or both. umschlag_svg gathers images, colours, texts and geometry into
 * an Umschlagteile; umschlag_typst_quelle turns that into markup plus the image files it names;
 * umschlag_setzen runs the engine and reads back how well the back text fitted. Lengths are
 * millimetres and font sizes points unless a name says otherwise. Parts are placed absolutely, so
 * the order in which they are written decides what lies on top.
 */
#include "satz/buchbau/umschlag.hpp"

#include <vips/vips.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "kern/cover/bild.hpp"
#include "kern/cover/svg.hpp"
#include "kern/cover/vips_bild.hpp"
#include "kern/text/maskieren.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/abbildungsort.hpp"
#include "satz/buchbau/pdf/schriften.hpp"

namespace satz {
namespace fs = std::filesystem;

namespace {

// Automatic shrinking of the back text stops once the size is no longer above this, unless the
// starting size is already smaller.
constexpr float untergrenze_pt = 7.5f;

std::string mm(float wert) { return fmt::format("{:.3f}", wert); }

// NaN needs its own case, because std::clamp would pass it through into the markup or the rounding
// of an opacity.
float begrenzt(float wert) { return std::isnan(wert) ? 0.0f : std::clamp(wert, 0.0f, 1.0f); }

Bytes als_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

bool ist_jpeg(const Bytes& daten) { return daten.size() >= 3 && daten[0] == 0xFF && daten[1] == 0xD8 && daten[2] == 0xFF; }

bool ist_png(const Bytes& daten) {
  static constexpr std::uint8_t kopf[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return daten.size() >= 8 && std::equal(std::begin(kopf), std::end(kopf), daten.begin());
}

struct Bildmass {
  std::uint32_t breite;
  std::uint32_t hoehe;
};

// Only PNG and JPEG reach the engine under their names; anything else (WebP, GIF, damaged
// bytes) is left out, so a stray background never breaks the cover.
std::optional<Bildmass> bildmass(const Bytes& daten) {
  if (!ist_png(daten) && !ist_jpeg(daten)) return std::nullopt;
  auto bild = kern::bild_oeffnen(std::string_view(reinterpret_cast<const char*>(daten.data()), daten.size()));
  if (!bild) return std::nullopt;
  const int breite = vips_image_get_width(bild->get());
  const int hoehe = vips_image_get_height(bild->get());
  // Tested while still signed, before the casts to unsigned.
  if (breite < 1 || hoehe < 1) return std::nullopt;
  return Bildmass{std::uint32_t(breite), std::uint32_t(hoehe)};
}

// Expects bytes that bildmass has accepted, so whatever is not JPEG is PNG here.
std::string dateiname(const Bytes& daten, std::string_view stamm) {
  return fmt::format("{}.{}", stamm, ist_jpeg(daten) ? "jpg" : "png");
}

bool hat_rueckentext(const Klappentext& k) {
  return !k.schlagzeile.empty() || !k.absaetze.empty() || !k.kaesten.empty() || !k.infobloecke.empty();
}

std::string schriften_typst() {
  std::string aus;
  for (const auto& name : vorhandene_schriften(sans_kandidaten)) {
    if (!aus.empty()) aus += ", ";
    aus += kern::typst_zeichenkette(name);
  }
  return aus;
}

// A Typst array of content; an empty one is "()", since the engine rejects "(,)".
std::string inhalte(const std::vector<std::string>& texte) {
  if (texte.empty()) return "()";
  std::string aus = "(";
  // Each entry adds a separator; the last one is cut off and replaced by ",)". That comma keeps a
  // single entry an array, since Typst reads "(x)" as plain x and the for loops over the result
  // need an array.
  for (const auto& t : texte) aus += klappentext_inhalt(t) + ", ";
  aus.resize(aus.size() - 2);
  return aus + ",)";
}

// Markup for two depths of the sheet: hintergrund is written before the back text and the spine,
// vorn after them.
struct Bildebenen {
  std::string hintergrund;
  std::string vorn;
};

// Writes the placing markup and adds the matching bytes to dateien in the same branch, so no image
// is named without its file. The front starts after bleed, back and spine: with a bleed of 3, a
// width of 120 and a spine of 10, v is 123 and x_vorn 133. The front is v wide too, because it
// carries the bleed on its outer side.
Bildebenen bilder_schreiben(const Umschlagteile& t, std::map<std::string, Bytes>& dateien) {
  const auto& g = t.geometrie;
  const float v = g.beschnitt + g.breite;
  const float x_vorn = v + g.ruecken_breite;
  Bildebenen ebenen;
  if (t.bild_daten && !t.fertiges_cover) {
    if (auto mass = bildmass(*t.bild_daten)) {
      const std::string name = dateiname(*t.bild_daten, "hintergrund");
      const float x = t.nur_vorderseite ? x_vorn : 0.0f;
      const float box = t.nur_vorderseite ? v : g.gesamt_breite;
      std::string text = fmt::format("#place(top + left, dx: {}mm, {})\n", mm(x),
                                     bild_platzieren(box, g.gesamt_hoehe, t.ausrichtung, name, mass->breite, mass->hoehe));
      // A sheet of the ground colour over the image darkens or tints it; abdunkeln is its opacity,
      // so 0 leaves the image as it is.
      text += fmt::format("#place(top + left, dx: {}mm, rect(width: {}mm, height: {}mm, fill: rgb(\"{}\")))\n", mm(x),
                          mm(box), mm(g.gesamt_hoehe), farbe_mit_deckkraft(t.farben.grund, t.abdunkeln));
      (t.nur_vorderseite ? ebenen.vorn : ebenen.hintergrund) += text;
      dateien.emplace(name, *t.bild_daten);
    }
  }
  if (t.fertiges_cover) {
    if (auto mass = bildmass(*t.fertiges_cover)) {
      const std::string name = dateiname(*t.fertiges_cover, "vorn");
      ebenen.vorn += fmt::format("#place(top + left, dx: {}mm, {})\n", mm(x_vorn),
                                 bild_platzieren(v, g.gesamt_hoehe, 0.5f, name, mass->breite, mass->hoehe));
      dateien.emplace(name, *t.fertiges_cover);
    }
  }
  // Added after the images of the front layer, so the title lies over them. umschlag_svg draws the
  // SVG in the same width and height, which keeps it undistorted.
  if (t.titel_svg) {
    dateien.emplace("titel.svg", als_bytes(*t.titel_svg));
    ebenen.vorn += fmt::format("#place(top + left, dx: {}mm, image(\"titel.svg\", width: {}mm, height: {}mm))\n",
                               mm(x_vorn), mm(v), mm(g.gesamt_hoehe));
  }
  return ebenen;
}

// Emits the body of the Typst function oben: kicker, headline, paragraphs and boxes, each left out
// when empty. Font sizes and most gaps are in em, so they follow the pt that rueckentext tries
// out; insets in mm stay fixed. The colour akzent is defined in the preamble of
// umschlag_typst_quelle.
std::string oberer_teil(const Umschlagteile& t) {
  const Klappentext& k = t.klappentext;
  std::string aus;
  if (!k.dachzeile.empty())
    aus += fmt::format("  block(below: 1.1em, text(fill: akzent, size: 0.82em, weight: 800, tracking: 0.12em, upper({})))\n",
                       klappentext_inhalt(k.dachzeile));
  if (!k.schlagzeile.empty())
    aus += fmt::format(
        "  block(below: 1.2em, par(leading: 0.34em, justify: false, text(size: 1.7em, weight: 900, hyphenate: false, "
        "{})))\n",
        klappentext_inhalt(k.schlagzeile));
  for (const auto& absatz : k.absaetze)
    aus += fmt::format("  block(below: 1.0em, par(leading: 0.55em, justify: true, {}))\n", klappentext_inhalt(absatz));
  const std::string fuellung = farbe_mit_deckkraft(t.farben.rueckseite_kasten, t.farben.rueckseite_kasten_deckkraft);
  for (const auto& kasten : k.kaesten) {
    aus += fmt::format(
        "  block(above: 0.4em, below: 0.9em, width: 100%, fill: rgb(\"{}\"), stroke: (left: 1.2mm + akzent), radius: "
        "1.5mm, inset: (x: 4.5mm, y: 3.6mm), {{\n",
        fuellung);
    aus += "    set par(leading: 0.5em, justify: false)\n";
    if (!kasten.titel.empty())
      aus += fmt::format(
          "    block(below: 0.55em, text(fill: akzent, size: 1.0em, weight: \"bold\", tracking: 0.04em, {}))\n",
          klappentext_inhalt(kasten.titel));
    aus += fmt::format("    for p in {} {{\n", inhalte(kasten.punkte));
    aus += "      block(above: 0.4em, below: 0.4em, text(size: 0.95em, [#text(fill: akzent, weight: \"bold\")[▸ ]#p]))\n";
    aus += "    }\n  })\n";
  }
  return aus;
}

// Emits the body of the Typst function unten, which rueckentext sets at the foot of the text area;
// like oberer_teil it scales with the surrounding font size.
std::string unterer_teil(const Klappentext& k) {
  std::string aus;
  for (const auto& info : k.infobloecke) {
    aus +=
        "  block(width: 100%, above: 0.4em, below: 0em, stroke: (top: 0.3mm + akzent.transparentize(60%)), inset: (top: "
        "3.2mm), {\n";
    aus += "    set par(leading: 0.45em, justify: false)\n";
    aus += fmt::format("    text(size: 1.0em, weight: \"bold\", {})\n", klappentext_inhalt(info.titel));
    aus += "    v(0.3em)\n";
    aus += fmt::format("    for a in {} {{ block(above: 0em, below: 0.4em, text(size: 0.9em, a)) }}\n",
                       inhalte(info.zeilen));
    aus += "  })\n";
  }
  return aus;
}

struct Barcodemass {
  float reserviert;  // height R kept free above the bottom edge
  float breite;      // width Q the footer must leave free
};

// Both values include the margin to the edge, and the width adds 8 mm of clearance. Without a
// barcode no height is reserved and only the 8 mm remain.
Barcodemass barcodemass(const Barcodefeld& feld) {
  if (const auto* w = std::get_if<BarcodeWeiss>(&feld)) return {w->hoehe + w->rand, w->breite + w->rand + 8};
  if (const auto* e = std::get_if<BarcodeEan13>(&feld)) return {e->hoehe + e->rand, e->breite + e->rand + 8};
  return {0, 8};
}

// Height for the back text: the trimmed height less 14 mm at the top, and at the bottom the larger
// of barcode and footer plus 6 mm. With a height of 210, three footer lines and no barcode this is
// 196 - (max(0, 27) + 6) = 163 mm. The floor of 20 mm keeps the area usable on tiny formats.
float verfuegbare_hoehe(const Umschlagteile& t) {
  const float n = float(t.klappentext.fusszeilen.size());
  const float r = barcodemass(t.barcode).reserviert;
  return std::max((t.geometrie.hoehe - 14) - (std::max(r, n * 5 + 12) + 6), 20.0f);
}

// Writes the back text together with the Typst code that fits it. The engine measures the text
// itself, since its height is known only there; umschlag_setzen then reads the outcome from the
// metadata.
std::string rueckentext(const Umschlagteile& t) {
  if (!hat_rueckentext(t.klappentext)) return {};
  const auto& g = t.geometrie;
  const float hoch = verfuegbare_hoehe(t);
  const float start = startgroesse(t.schrift_pt);
  // A starting size below 7.5 pt becomes its own lower limit, so the loop does not run for it.
  const float kleinste = std::min(start, untergrenze_pt);
  std::string aus;
  if (t.farben.rueckseite_kasten_deckkraft > 0)
    aus += fmt::format("#place(top + left, dx: {}mm, dy: {}mm, rect(width: {}mm, height: {}mm, radius: 2mm, fill: rgb(\"{}\")))\n",
                       mm(g.beschnitt + 6), mm(g.beschnitt + 8), mm(g.breite - 12), mm(hoch + 8),
                       farbe_mit_deckkraft(t.farben.rueckseite_kasten, t.farben.rueckseite_kasten_deckkraft));
  aus += "#let oben(pt) = {\n  set text(size: pt)\n  block(width: 100%, {\n" + oberer_teil(t) + "  })\n}\n";
  aus += "#let unten(pt) = {\n  set text(size: pt)\n  block(width: 100%, {\n" + unterer_teil(t.klappentext) + "  })\n}\n";
  // measure works only inside a context, so fitting and placing share this block.
  aus += "#context {\n";
  aus += fmt::format("  let w = {}mm\n  let hoch = {}mm\n  let start = {}pt\n  let kleinste = {}pt\n", mm(g.breite - 28),
                     mm(hoch), mm(start), mm(kleinste));
  aus += "  let pt = start\n";
  aus += fmt::format("  if {} {{\n", t.schrift_auto ? "true" : "false");
  // Shrinks in steps of 0.25 pt until both parts fit: from 11 pt down to 7.5 pt that is at most 14
  // steps. With schrift_auto off the size stays at start, even if the text is too tall.
  aus += "    while pt > kleinste and measure(width: w, stack(oben(pt), unten(pt))).height > hoch { pt = pt - 0.25pt }\n";
  aus += "  }\n";
  aus += "  let natuerlich = measure(width: w, stack(oben(pt), unten(pt))).height\n";
  // The label "fit" and these four keys are what umschlag_setzen asks for; rename them in both
  // places together.
  aus += "  [#metadata((pt: pt.pt(), start: start.pt(), natuerlich: natuerlich.mm(), hoch: hoch.mm())) <fit>]\n";
  // The 1fr row takes all spare height, which pushes the info blocks to the bottom of the area.
  aus += fmt::format(
      "  place(top + left, dx: {}mm, dy: {}mm, box(width: w, height: hoch, grid(rows: (1fr, auto), oben(pt), "
      "unten(pt))))\n",
      mm(g.beschnitt + 14), mm(g.beschnitt + 14));
  aus += "}\n";
  return aus;
}

std::string fusszeilen(const Umschlagteile& t) {
  const auto& zeilen = t.klappentext.fusszeilen;
  if (zeilen.empty()) return {};
  std::string liste;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    if (i > 0) liste += ", ";
    liste += fusszeile_typst(zeilen[i], i == 0, t.seiten);
  }
  const auto& g = t.geometrie;
  // Keeps the footer clear of the barcode or, without one, of the right margin of 14 mm. At a
  // width of 148 without a barcode that leaves 134 - 14 = 120 mm; the box does not get narrower
  // than 40 mm.
  const float breite = std::max((g.breite - 14) - std::max(barcodemass(t.barcode).breite, 14.0f), 40.0f);
  return fmt::format("#place(bottom + left, dx: {}mm, dy: -{}mm, box(width: {}mm, stack(spacing: 1.2mm, {})))\n",
                     mm(g.beschnitt + 14), mm(12), mm(breite), liste);
}

// Drops the emphasis and code marks before the spine badge is set, so "**Band 2**" becomes "Band
// 2".
std::string ohne_auszeichnung(std::string text) {
  std::erase_if(text, [](char c) { return c == '*' || c == '`'; });
  return text;
}

std::string ruecken(const Umschlagteile& t) {
  const auto& g = t.geometrie;
  const float s = g.ruecken_breite;
  // Spines under 6 mm get no text; the negated comparison also catches NaN.
  if (!(s >= 6.0f)) return {};
  const float v = g.beschnitt + g.breite;
  // Half the spine width converted to points (1 mm is about 2.835 pt): 6 mm gives about 8.5 pt,
  // and from roughly 7.1 mm on the cap of 10 pt holds.
  const float groesse = std::clamp(s * 2.835f * 0.5f, 6.0f, 10.0f);
  std::string abzeichen;
  if (!kern::trimmen(t.band_ruecken).empty())
    abzeichen = fmt::format(
        ", align(horizon, box(fill: akzent, inset: (x: 1.5mm, y: 1mm), radius: 1mm, text(size: {:.1f}pt, weight: 900, "
        "fill: grund, {})))",
        std::max(groesse * 0.85f, 5.5f), klappentext_inhalt(ohne_auszeichnung(t.band_ruecken)));
  std::string aus;
  if (t.farben.ruecken_kasten_deckkraft > 0)
    aus += fmt::format("#place(top + left, dx: {}mm, rect(width: {}mm, height: {}mm, fill: rgb(\"{}\")))\n", mm(v), mm(s),
                       mm(g.gesamt_hoehe), farbe_mit_deckkraft(t.farben.ruecken_kasten, t.farben.ruecken_kasten_deckkraft));
  // Author, title and badge form one row that is turned to read from bottom to top. reflow makes
  // the layout use the turned size, which the centring on the spine depends on.
  aus += fmt::format(
      "#place(top + left, dx: {}mm, box(width: {}mm, height: {}mm, align(center + horizon, rotate(-90deg, reflow: true, "
      "box(stack(dir: ltr, spacing: 6mm, align(horizon, text(size: {:.1f}pt, weight: 600, fill: "
      "stext.transparentize(15%), {})), align(horizon, text(size: {:.1f}pt, weight: 800, fill: akzent, {})){}))))))\n",
      mm(v), mm(s), mm(g.gesamt_hoehe), groesse, klappentext_inhalt(t.autor), groesse, klappentext_inhalt(t.ruecken_titel),
      abzeichen);
  return aus;
}

// A missing key counts as 0.
float wert(const std::map<std::string, double>& werte, const std::string& name) {
  auto it = werte.find(name);
  return it == werte.end() ? 0.0f : float(it->second);
}

}  // namespace

// Sizes below 6 and NaN count as not set and give 11 pt; larger ones are capped at 20 pt.
float startgroesse(float schrift_pt) {
  if (std::isnan(schrift_pt) || schrift_pt < 6) return 11.0f;
  return std::min(schrift_pt, 20.0f);
}

std::string farbe_mit_deckkraft(std::string_view farbe, float deckkraft) {
  while (farbe.starts_with('#')) farbe.remove_prefix(1);
  std::string hex(farbe);
  // Short colours are doubled digit by digit, so that the two alpha digits can follow: "#abc" with
  // 0.5 becomes "#aabbcc80", as 127.5 rounds to 128. The list is built before the assignment, so
  // reading hex here is fine.
  if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
  return fmt::format("#{}{:02x}", hex, unsigned(std::lround(begrenzt(deckkraft) * 255.0f)));
}

// Fills the box completely and clips the overhang, keeping the aspect ratio. A square image of
// 1000 pixels in a box of 100 by 200 mm scales by max(0.1, 0.2) = 0.2 to 200 by 200 mm; with
// ausrichtung 0.5 it shifts by -50 mm, so both sides lose the same. Vertically it is always
// centred.
std::string bild_platzieren(float bw, float bh, float ausrichtung, std::string_view datei, std::uint32_t breite_px,
                            std::uint32_t hoehe_px) {
  // At least 1, so that the divisions below cannot hit zero.
  const float breite = float(std::max<std::uint32_t>(breite_px, 1));
  const float hoehe = float(std::max<std::uint32_t>(hoehe_px, 1));
  const float s = std::max(bw / breite, bh / hoehe);
  const float iw = breite * s;
  const float ih = hoehe * s;
  const float dx = (bw - iw) * begrenzt(ausrichtung);
  const float dy = (bh - ih) * 0.5f;
  return fmt::format(
      "box(width: {}mm, height: {}mm, clip: true, place(top + left, dx: {}mm, dy: {}mm, image({}, width: {}mm, height: "
      "{}mm)))",
      mm(bw), mm(bh), mm(dx), mm(dy), kern::typst_zeichenkette(datei), mm(iw), mm(ih));
}

std::string fusszeile_typst(std::string_view zeile, bool erste, std::uint64_t seiten) {
  std::string text(zeile);
  const std::string zahl = std::to_string(seiten);
  // Replaces every placeholder; moving on by the length of the number continues the search behind
  // the inserted digits. The 8 is the length of "{seiten}".
  for (std::size_t pos = 0; (pos = text.find("{seiten}", pos)) != std::string::npos; pos += zahl.size())
    text.replace(pos, 8, zahl);
  if (erste) return fmt::format("text(font: mono, size: 9pt, weight: \"bold\", fill: akzent, {})", klappentext_inhalt(text));
  return fmt::format("text(size: 7.5pt, fill: rtext.transparentize(25%), {})", klappentext_inhalt(text));
}

Umschlagfarben umschlag_farben(const kern::CoverDaten& d) {
  Umschlagfarben f;
  f.grund = kern::farbe_oder(d.hintergrund, "#1b1c1f");
  // Set before rueckseite and ruecken, which fall back to it.
  f.text = kern::farbe_oder(d.text, "#f5f4f0");
  f.akzent = kern::farbe_oder(d.akzent, "#7fa6c9");
  f.rueckseite = kern::farbe_oder(d.farbe_rueckseite, f.text);
  f.ruecken = kern::farbe_oder(d.farbe_ruecken, f.text);
  f.rueckseite_kasten = kern::farbe_oder(d.rueckseite_kasten_farbe, "#000000");
  f.rueckseite_kasten_deckkraft = begrenzt(d.rueckseite_kasten_deckkraft);
  f.ruecken_kasten = kern::farbe_oder(d.ruecken_kasten_farbe, "#000000");
  f.ruecken_kasten_deckkraft = begrenzt(d.ruecken_kasten_deckkraft);
  return f;
}

namespace {

// The volume's finished cover, read only where it lies in the volume folder: a link out of it
// puts nothing of what it points to into the cover.
std::optional<std::string> fertiges_cover_lesen(const fs::path& band_ordner) {
  // The volume folder is passed as the series folder too, so a link into the real series folder is
  // not accepted either.
  const Abbildungsort ort = datei_einordnen(band_ordner / "cover.png", band_ordner, band_ordner);
  if (ort.lage != Bildlage::Gefunden) return std::nullopt;
  return kern::coverbild_lesen(ort.pfad);
}

}  // namespace

// A background image named in the cover data rules out the finished cover.png, even when that
// image cannot be read. Unless a finished cover was loaded, the front gets a drawn title, sized to
// the page plus its outer bleed.
Umschlagteile umschlag_svg(const kern::CoverDaten& daten, const fs::path& band_ordner, const Umschlaggeometrie& g,
                           const Klappentext& klappentext, const Umschlagangaben& angaben) {
  Umschlagteile t;
  if (!daten.bild.empty()) {
    if (auto bytes = kern::coverbild_lesen(kern::coverbild_finden(daten.bild, band_ordner))) {
      t.bild_daten = als_bytes(*bytes);
      t.nur_vorderseite = daten.bild_modus == "vorderseite";
      t.ausrichtung = daten.bild_ausrichtung == "rechts" ? 1.0f : daten.bild_ausrichtung == "links" ? 0.0f : 0.5f;
      t.abdunkeln = begrenzt(daten.bild_abdunkeln);
    }
  } else if (auto fertig = fertiges_cover_lesen(band_ordner)) {
    t.fertiges_cover = als_bytes(*fertig);
  }
  if (!t.fertiges_cover) {
    const float w = g.breite + g.beschnitt;
    const float h = g.gesamt_hoehe;
    t.titel_svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\">{2}</svg>",
        kern::zahl_kurz(w), kern::zahl_kurz(h), kern::cover_svg_teile(daten, w, h));
  }
  t.farben = umschlag_farben(daten);
  t.barcode = barcode_feld(angaben.portal, daten.barcode, angaben.isbn);
  t.klappentext = klappentext;
  t.autor = angaben.autor;
  t.ruecken_titel = angaben.ruecken_titel;
  t.band_ruecken = angaben.band_ruecken;
  t.geometrie = g;
  t.seiten = angaben.seiten;
  t.schrift_pt = daten.rueckseite_schrift_pt;
  t.schrift_auto = daten.rueckseite_schrift_auto;
  return t;
}

// Definitions and set rules come first, because the parts below use them. Then the stacking order
// from bottom to top: background, back text, footer, barcode, spine, front. The front comes last
// and so covers anything that reaches into its area.
Umschlagquelle umschlag_typst_quelle(const Umschlagteile& t) {
  Umschlagquelle quelle;
  const auto& g = t.geometrie;
  const Bildebenen bilder = bilder_schreiben(t, quelle.dateien);
  std::string& s = quelle.text;
  s += fmt::format("#let sans = ({},)\n", schriften_typst());
  s += "#let mono = (\"DejaVu Sans Mono\", \"Liberation Mono\")\n";
  s += fmt::format("#let grund = rgb(\"{}\")\n#let akzent = rgb(\"{}\")\n", t.farben.grund, t.farben.akzent);
  s += fmt::format("#let rtext = rgb(\"{}\")\n#let stext = rgb(\"{}\")\n", t.farben.rueckseite, t.farben.ruecken);
  s += "#let ic(code) = text(font: mono, code)\n";
  s += fmt::format("#set page(width: {}mm, height: {}mm, margin: 0pt, fill: grund)\n", mm(g.gesamt_breite),
                   mm(g.gesamt_hoehe));
  // The two edges add up to 1em, so each line has the same height whatever font is found, and the
  // measured text height depends less on the font.
  s += "#set text(font: sans, fill: rtext, lang: \"de\", hyphenate: true, top-edge: 0.78em, bottom-edge: -0.22em)\n";
  s += "#set par(justify: false)\n";
  s += bilder.hintergrund;
  s += rueckentext(t);
  s += fusszeilen(t);
  s += barcode_typst(t.barcode, g.beschnitt, g.breite, g.hoehe);
  s += ruecken(t);
  s += bilder.vorn;
  return quelle;
}

std::expected<Umschlagsatz, std::string> umschlag_setzen(const Umschlagteile& t, bool pdf_gewuenscht,
                                                         bool bild_gewuenscht, std::uint32_t pixel_breite) {
  auto quelle = umschlag_typst_quelle(t);
  const auto& g = t.geometrie;
  float pro_punkt = 1.0f;
  if (bild_gewuenscht) {
    const double hoehe_px = double(pixel_breite) * g.gesamt_hoehe / std::max(g.gesamt_breite, 1e-3f);
    // Checked before the engine runs, so an oversized preview costs no typesetting.
    if (double(pixel_breite) * hoehe_px > umschlag_pixel_hoechstens) return std::unexpected("Bild zu groß");
    // Pixels per point: a sheet of 254 mm is 720 pt wide, so 1440 pixels give 2.0.
    pro_punkt = float(pixel_breite) / (g.gesamt_breite * 72.0f / 25.4f);
  }
  auto lauf = umschlag_kompilieren(std::move(quelle.text), std::move(quelle.dateien), "fit", pdf_gewuenscht, pro_punkt,
                                   bild_gewuenscht);
  if (!lauf) return std::unexpected(lauf.error());
  Umschlagsatz satz;
  // Without back text no "fit" metadata is written, and the starting size is reported as the size
  // used.
  if (lauf->werte.empty()) {
    satz.pt = satz.start = startgroesse(t.schrift_pt);
  } else {
    satz.hoch = wert(lauf->werte, "hoch");
    satz.natuerlich = wert(lauf->werte, "natuerlich");
    satz.pt = wert(lauf->werte, "pt");
    satz.start = wert(lauf->werte, "start");
    // The 0.05 mm absorb rounding, so a text can count as fitting while ueber_mm still shows a
    // tiny excess.
    satz.passt = satz.natuerlich <= satz.hoch + 0.05f;
    satz.ueber_mm = std::max(satz.natuerlich - satz.hoch, 0.0f);
  }
  satz.hinweise = std::move(lauf->warnungen);
  satz.pdf = std::move(lauf->pdf);
  satz.bild = std::move(lauf->bild);
  return satz;
}

}  // namespace satz

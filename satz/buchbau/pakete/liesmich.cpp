/*
 * Writes the German Markdown guides for the publisher folders as strings, without touching a file.
 * paketwerte comes first and works out the shared figures from profile, volume, page count and
 * portals; the three guide functions then fill their templates from them. Lines that depend on the
 * outcome of the build, such as cover files, unmet page limits and the list of missing files, are
 * made by small helpers that return an empty string when there is nothing to say.
 * liesmich_devicegray can later swap the colour-space line in a finished guide.
 */
#include "satz/buchbau/pakete/liesmich.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "kern/text/ersetzen.hpp"
#include "kern/text/dezimal.hpp"
#include "satz/buchbau/pakete/zahlen.hpp"

namespace satz {

namespace {

// Joins the sites as a German enumeration: one gives "a", two give "a und b", three give "a, b und
// c", each in bold code marks.
std::string webseiten_text(const std::vector<std::string>& seiten) {
  if (seiten.empty()) return "eure Webseite";
  auto fett = [](const std::string& s) { return fmt::format("**`{}`**", s); };
  std::string text;
  // Stops before the last site, which is added after " und "; with a single site the loop does not
  // run.
  for (std::size_t i = 0; i + 1 < seiten.size(); ++i) {
    if (i > 0) text += ", ";
    text += fett(seiten[i]);
  }
  if (seiten.size() > 1) text += " und ";
  return text + fett(seiten.back());
}

// Spine, cover width and cover height of one portal, each rounded to hundredths; the rounded
// spine enters the width.
void umschlagmasse(const DruckPortal& portal, const Paketwerte& w, float& ruecken, float& breite, float& hoehe) {
  // Needs the page count and page size in w to be set already. The three results may be fields of
  // that same w, since none of them is read here. For example, 200 pages of 0.05 mm give a spine
  // of 10 mm; with pages of 170 × 240 mm and 3 mm bleed the cover is 340 + 10 + 6 = 356 mm wide
  // and 240 + 6 = 246 mm high.
  ruecken = auf_hundertstel(static_cast<float>(w.seiten) * portal.ruecken_mm_pro_seite);
  // Front, back and spine lie side by side, with bleed at the two outer edges only. Using the
  // rounded spine keeps the width consistent with the spine printed in the guide.
  breite = auf_hundertstel(2.0f * w.seite_breite_mm + ruecken + 2.0f * portal.beschnitt_mm);
  hoehe = auf_hundertstel(w.seite_hoehe_mm + 2.0f * portal.beschnitt_mm);
}

// The greyscale print of the typesetter holds ICC-based grey; only its PDF/X copy is DeviceGray.
constexpr std::string_view farbraum_icc =
    "* **Farbraum Buchblock:** Graustufen mit ICC-Profil (alle Schriften eingebettet); reines `DeviceGray` "
    "wird er mit „Zusätzlich PDF/X-3 des Graudrucks erzeugen“ auf der Bauen-Seite.";
constexpr std::string_view farbraum_kdp =
    "* **Farbraum Buchblock:** Echtes `DeviceGray` (reine Graustufen, alle Schriften eingebettet)";
constexpr std::string_view farbraum_tolino =
    "* **Farbraum Buchblock:** Reines `DeviceGray` (Graustufen ohne RGB-Altlasten, alle Schriften vollständig "
    "eingebettet).";

// Picks the portal's own DeviceGray wording or the shared ICC wording. The chosen constant enters
// the guide unchanged, which liesmich_devicegray depends on.
std::string farbraum(const Paketwerte& w, std::string_view devicegray) {
  return std::string(w.devicegray ? devicegray : farbraum_icc);
}

// Names are compared exactly. An entry must therefore carry the same bare file name that the guide
// builds from kurzname, without a folder; otherwise the file would be listed for upload and as
// missing at once.
bool fehlt_in(const Fehlliste& fehlt, const std::string& datei) {
  return std::ranges::any_of(fehlt, [&](const Fehlende& f) { return f.datei == datei; });
}

// One line of a file list, left out when the file was not made.
std::string dateizeile(const Fehlliste& fehlt, const std::string& datei, std::string zeile) {
  // The line brings its own line break, so leaving it out leaves no gap in the list.
  return fehlt_in(fehlt, datei) ? std::string() : std::move(zeile);
}

// An empty list gives no heading at all, so a complete folder ends with its normal text.
std::string fehlende_dateien(const Fehlliste& fehlt) {
  if (fehlt.empty()) return {};
  // The leading line break puts a blank line between the list before it and the Markdown rule.
  std::string text = "\n---\n\n## Nicht erzeugte Dateien\n\n";
  for (const Fehlende& f : fehlt) text += fmt::format("* `{}`: {}\n", f.datei, f.grund);
  return text;
}

// Lengths are held in millimetres and converted only for display: 148 mm reads 14,8 as centimetres
// and 5,83 as inches.
std::string cm(float mm) { return kern::dezimal(mm / 10.0f, 1); }
std::string zoll(float mm) { return kern::dezimal(mm / 25.4f, 2); }

// A requirement the book does not meet is named as such, before those it meets.
std::string nicht_erfuellt(const DruckPortal& portal, std::string_view vorgaben, std::uint32_t seiten) {
  // Empty when the page count fits. Otherwise the text ends with a blank line, so the heading that
  // follows it in the template stays separate.
  auto mangel = seitenzahl_mangel(portal, seiten);
  if (!mangel) return {};
  // A defect means too few or too many pages, so testing the lower limit again is enough to choose
  // the verb. With 20 pages and a minimum of 24 the block has to grow ("wachsen"); above the
  // maximum it has to shrink.
  const bool zu_wenig = portal.seiten_min != 0 && seiten < portal.seiten_min;
  return fmt::format("### Nicht erfüllte {}:\n* **Seitenzahl:** {} Vor dem Hochladen muss der Buchblock {}.\n\n",
                     vorgaben, *mangel, zu_wenig ? "wachsen" : "schrumpfen");
}

}  // namespace

// Leaves devicegray at false, so guides made from the result describe the ICC grey print unless
// the caller sets the flag.
Paketwerte paketwerte(const Profil& profil, const Band& band, std::uint32_t seiten, const Druckportale& portale) {
  Paketwerte w;
  w.titelzeile = fmt::format("{} – {}", profil.titel, band.untertitel);
  w.webseiten = webseiten_text(profil.webseiten);
  w.kurzname = band.kurzname;
  w.seite_breite_mm = profil.format_mm[0];
  w.seite_hoehe_mm = profil.format_mm[1];
  w.raender_mm = profil.raender_mm;
  w.seiten = seiten;
  w.portale = portale;
  // Has to come after page size and page count are stored above, because the cover sizes are
  // computed from w and would otherwise start from zeros.
  umschlagmasse(portale.kdp, w, w.kdp_ruecken_mm, w.kdp_breite_mm, w.kdp_hoehe_mm);
  umschlagmasse(portale.tolino, w, w.tolino_ruecken_mm, w.tolino_breite_mm, w.tolino_hoehe_mm);
  return w;
}

// The cover image is the last numbered item, so dropping it leaves the numbering 1, 2 intact.
std::string liesmich_webpublishing(const Paketwerte& w, const Fehlliste& fehlt) {
  const std::string cover = w.kurzname + "-cover.png";
  // Placeholders are numbered because the short name is used more than once; the numbers follow
  // the order of the arguments, not of the text.
  return fmt::format(
      "# Webpublishing-Paket ({0})\n"
      "\n"
      "Dieses Verzeichnis enthält die fertigen Dateien für den Direktverkauf und Download über {1}:\n"
      "\n"
      "1. **`{2}-farbausgabe.pdf`**\n"
      "   - Vollfarbiges Buch-PDF im Format **{3} × {4} cm** inklusive **randlosem Frontcover auf Seite 1**.\n"
      "   - Optimiert für Tablets, große Monitore und den privaten Farbdruck.\n"
      "2. **`{2}-ebook.epub`**\n"
      "   - Validiertes **EPUB 3** (mit EPUB-2-NCX-Fallback) und eingebettetem Cover sowie allen farbigen "
      "Abbildungen.\n"
      "{5}{6}",
      w.titelzeile, w.webseiten, w.kurzname, cm(w.seite_breite_mm), cm(w.seite_hoehe_mm),
      dateizeile(fehlt, cover,
                 fmt::format("3. **`{}`**\n   - Hochauflösendes Frontcover (`1700 × 2400 px`, 300 dpi) für "
                             "Shop-Vorschauen.\n",
                             cover)),
      fehlende_dateien(fehlt));
}

// The cover and the Kindle product image are the two entries that vanish when the build could not
// make them. Their names are built once here, so the check against fehlt and the printed line
// cannot differ.
std::string liesmich_kdp(const Paketwerte& w, const Fehlliste& fehlt) {
  const Raender& r = w.raender_mm;
  const std::string umschlag = w.kurzname + "-kdp-taschenbuch-umschlag.pdf";
  const std::string shopbild = w.kurzname + "-kdp-kindle-cover-1600x2560.jpg";
  // The arguments from 16 on are whole lines or blocks that stand far earlier in the text than
  // their number suggests. A new argument is best added at the end, since one in the middle shifts
  // the later numbers. The thickness per page is printed with four decimals so that the shown
  // product works out: 200 × 0,0572 is 11,44, whereas a rounded 0,06 would give 12.
  return fmt::format(
      "# Amazon KDP Veröffentlichungspaket ({0})\n"
      "\n"
      "Alle Dateien in diesem Ordner sind exakt nach den aktuellen Vorgaben von **Amazon Kindle Direct Publishing "
      "(KDP)** (`https://kdp.amazon.com/de_DE/help`) vorbereitet.\n"
      "\n"
      "---\n"
      "\n"
      "## 1. Taschenbuch (Print-on-Demand)\n"
      "\n"
      "### Hochzuladende Dateien im KDP-Dashboard:\n"
      "* **Manuskript (Buchblock):** `{1}-kdp-buchblock-sw.pdf`\n"
      "{17}"
      "\n"
      "{18}"
      "### Einzustellende Druckparameter bei KDP:\n"
      "* **Druckoption:** Schwarz-Weiß-Druck mit **weißem Papier** (*Black & white interior with white paper*)\n"
      "* **Beschnitt (Bleed) für den Buchblock:** **Ohne Beschnitt** (*No Bleed*)\n"
      "* **Buchformat (Trim Size):** Benutzerdefiniertes Format **{2} × {3} cm** (`{4} × {5} Zoll`)\n"
      "* **Cover-Oberfläche:** Matt (empfohlen für dunkle Cover) oder Glänzend\n"
      "\n"
      "### Technische Maßkontrolle dieser Ausgabe:\n"
      "* **Umfang:** Exakt **{6} Seiten** (durch 4 teilbar)\n"
      "{16}\n"
      "* **Seitenränder (Gegengleich / Gespiegelt):**\n"
      "  * Bundsteg (Innen): `{7} mm` (KDP-Minimum bei {6} Seiten: `15,9 mm`)\n"
      "  * Außensteg: `{8} mm` (KDP-Minimum: `6,4 mm`)\n"
      "  * Kopf- / Fußsteg: `{9} mm` / `{10} mm`\n"
      "* **Berechnete KDP-Umschlagmaße (Weißes Papier = `{15} mm` pro Seite):**\n"
      "* **Buchrücken-Breite (Spine):** `{6} × {15} mm` = **`{11} mm`**\n"
      "* **Beschnittzugabe Umschlag (Bleed):** umlaufend **`{12} mm`** (`0,125 Zoll`)\n"
      "* **Gesamtformat Umschlag-PDF:** **`{13} mm × {14} mm`**\n"
      "* **Barcode:** Unten rechts auf der Rückseite (U4) ist das weiße KDP-Barcode-Feld (`50,8 × 30,5 mm`, mit "
      "`8 mm` Abstand zu Rücken und Unterkante; KDP verlangt mindestens `0,25 Zoll`) freigehalten. KDP druckt den "
      "Barcode dort selbst, auch bei eigener ISBN. Das Feld nicht beschriften; bei eigenem Barcode im Cover das "
      "Häkchen „Cover enthält bereits einen Barcode“ setzen.\n"
      "\n"
      "---\n"
      "\n"
      "## 2. Kindle E-Book\n"
      "\n"
      "### Hochzuladende Dateien im KDP-Dashboard:\n"
      "* **Kindle-Manuskript:** `{1}-kdp-kindle-ebook.epub` (EPUB 3)\n"
      "{19}{20}",
      w.titelzeile, w.kurzname, cm(w.seite_breite_mm), cm(w.seite_hoehe_mm), zoll(w.seite_breite_mm),
      zoll(w.seite_hoehe_mm), w.seiten, kern::dezimal(r.innen, 1), kern::dezimal(r.aussen, 1), kern::dezimal(r.oben, 1),
      kern::dezimal(r.unten, 1), kern::dezimal(w.kdp_ruecken_mm, 2), kern::dezimal(w.portale.kdp.beschnitt_mm, 1),
      kern::dezimal(w.kdp_breite_mm, 2), kern::dezimal(w.kdp_hoehe_mm, 2), kern::dezimal(w.portale.kdp.ruecken_mm_pro_seite, 4),
      farbraum(w, farbraum_kdp),
      dateizeile(fehlt, umschlag, fmt::format("* **Buchcover (Komplett-Umschlag):** `{}`\n", umschlag)),
      nicht_erfuellt(w.portale.kdp, "KDP-Pflichtvorgaben", w.seiten),
      dateizeile(fehlt, shopbild,
                 fmt::format("* **Kindle-Produktbild (Frontcover):** `{}` (`1600 × 2560 Pixel`, Seitenverhältnis "
                             "`1 : 1,6`, sRGB-JPEG)\n",
                             shopbild)),
      fehlende_dateien(fehlt));
}

// Same pattern as the KDP guide, with the portal's own figures, its own file names and the e-book
// placed first. Margins are given in whole millimetres here, not with one decimal.
std::string liesmich_tolino(const Paketwerte& w, const Fehlliste& fehlt) {
  const Raender& r = w.raender_mm;
  const std::string umschlag = w.kurzname + "-tolino-taschenbuch-umschlag.pdf";
  const std::string shopbild = w.kurzname + "-tolino-ebook-cover-1600x2560.jpg";
  // The sheet count is an integer division, 200 / 4 = 50, and the sentence around it says that
  // nothing remains. It relies on a page count already brought to a multiple of four.
  return fmt::format(
      "# Tolino Media Veröffentlichungspaket ({0})\n"
      "\n"
      "Alle Dateien in diesem Ordner sind nach dem offiziellen Druckdatenleitfaden von **Tolino Media** "
      "(`https://www.tolino-media.de`) aufbereitet.\n"
      "\n"
      "---\n"
      "\n"
      "## 1. E-Book (Tolino-Allianz: Thalia, Hugendubel, Weltbild, bücher.de, Osiander)\n"
      "\n"
      "### Hochzuladende Dateien:\n"
      "* **E-Book-Datei:** `{1}-tolino-ebook.epub` (Standardkonformes EPUB 3.0 mit NCX- und NAV-Inhaltsverzeichnis)\n"
      "{14}"
      "\n"
      "---\n"
      "\n"
      "## 2. Print-on-Demand (Taschenbuch / Softcover)\n"
      "\n"
      "### Hochzuladende Dateien:\n"
      "* **Buchblock (Innenteil):** `{1}-tolino-buchblock-sw.pdf`\n"
      "{15}"
      "\n"
      "{13}"
      "### Erfüllte Tolino-Media-Pflichtvorgaben:\n"
      "* **Seitenzahl durch 4 teilbar:** Der Buchblock hat exakt **{2} Seiten** (`{2} ÷ 4 = {3}` Druckbögen ohne "
      "Rest). Am Ende des Buchblocks wurden dafür bei Bedarf automatisch passende Zandorel-Notizseiten ergänzt.\n"
      "{12}\n"
      "* **Gegengleiche Seitenränder (Bundsteg):** Innensteg `{4} mm`, Außensteg `{5} mm`, Kopfsteg `{6} mm`, "
      "Fußsteg `{7} mm`.\n"
      "* **Papierempfehlung bei Tolino:** **90 g/m² Weiß** (ideal für Quellcode und Screenshots).\n"
      "* **Umschlag-Maße (`{8} mm × {9} mm`):**\n"
      "* Umlaufender Beschnitt (Bleed): **`{10} mm`** (Tolino-Vorgabe für Softcover)\n"
      "* Buchrücken: **`{11} mm`**\n"
      "* **Barcode** unten rechts auf der Rückseite (U4), `33,4 × 18,1 mm` (Tolino: nicht verkleinern, verzerren oder "
      "einfärben), mit **`16 mm` Abstand** zum Buchrücken und zur Seitenkante (Tolino fordert mindestens `15 mm`). "
      "Ist in den Buchdaten eine gültige ISBN-13 eingetragen, ist der EAN-13-Barcode daraus schon gesetzt; sonst "
      "bleibt ein weißes Feld in dieser Größe, in das du den im Tolino-Dashboard (Buchdaten) erzeugten Barcode "
      "setzt. Der Barcode gehört nur auf den Umschlag, nicht in den Buchblock.\n"
      "{16}",
      w.titelzeile, w.kurzname, w.seiten, w.seiten / 4, kern::dezimal(r.innen, 0), kern::dezimal(r.aussen, 0),
      kern::dezimal(r.oben, 0), kern::dezimal(r.unten, 0), kern::dezimal(w.tolino_breite_mm, 2),
      kern::dezimal(w.tolino_hoehe_mm, 2), kern::dezimal(w.portale.tolino.beschnitt_mm, 1), kern::dezimal(w.tolino_ruecken_mm, 2),
      farbraum(w, farbraum_tolino), nicht_erfuellt(w.portale.tolino, "Tolino-Media-Pflichtvorgaben", w.seiten),
      dateizeile(fehlt, shopbild,
                 fmt::format("* **E-Book-Cover:** `{}` (`1600 × 2560 Pixel`, Hochformat `1 : 1,6`, RGB-JPEG, mind. "
                             "1600 px auf der kurzen Seite erfüllt)\n",
                             shopbild)),
      dateizeile(fehlt, umschlag, fmt::format("* **Umschlag (Cover-Spread):** `{}`\n", umschlag)),
      fehlende_dateien(fehlt));
}

// Works on a finished guide by finding the ICC line word for word. A guide made with devicegray
// set does not contain that line and has nothing to replace. The flag kdp must match the guide, as
// it alone decides which portal's wording goes in.
std::string liesmich_devicegray(std::string_view liesmich, bool kdp) {
  return kern::alle_ersetzen(liesmich, farbraum_icc, kdp ? farbraum_kdp : farbraum_tolino);
}

}  // namespace satz

// A realistic book through the whole print path (book source, figures, the engine) in both
// variants, checked from outside with the PDF tools: pages, fonts, ink and text.
#include <gtest/gtest.h>
#include <vips/vips.h>

#include <fmt/format.h>

#include <regex>
#include <sstream>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/io/prozess.hpp"
#include "kern/cover/vips_bild.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/md/bloecke.hpp"
#include "satz/buchbau/md/nummern.hpp"
#include "satz/buchbau/md/typst_kapitel.hpp"
#include "satz/buchbau/pdf/abbildungen.hpp"
#include "satz/buchbau/pdf/bildkodierung.hpp"
#include "satz/buchbau/pdf/buch_typst.hpp"
#include "satz/welt.hpp"

namespace {

using namespace satz;
namespace fs = std::filesystem;

// Runs a tool from the search path for at most 120 seconds and returns its output. A missing tool
// or a failed run is recorded as a test failure without stopping the test, so callers have to cope
// with an empty string.
std::string werkzeug(const std::string& programm, std::vector<std::string> argumente) {
  auto pfad = kern::programm_suchen(programm, kern::suchpfad());
  EXPECT_TRUE(pfad) << programm;
  if (!pfad) return {};
  auto lauf = kern::ausfuehren({*pfad, std::move(argumente)}, std::chrono::seconds(120));
  EXPECT_TRUE(lauf && lauf->erfolg()) << programm << (lauf ? lauf->fehler : lauf.error());
  return lauf ? lauf->ausgabe : std::string();
}

// Draws a colour gradient and encodes it in the given format; a failed encoding gives an empty
// string.
std::string farbbild(Bildformat format, int breite, int hoehe) {
  kern::vips_starten();
  std::vector<std::uint8_t> pixel;
  // Red runs from 40 to 239 and blue from 220 down to 21, so both fit a byte. Green stays at 30,
  // below any red, so no pixel is grey and a missed conversion shows up as colour.
  for (int y = 0; y < hoehe; ++y)
    for (int x = 0; x < breite; ++x) pixel.insert(pixel.end(), {std::uint8_t(40 + x % 200), 30, std::uint8_t(220 - y % 200)});
  // The _copy call gives the image its own pixels, so it doesn't depend on the vector. The size
  // has to be width times height times three bands.
  kern::VipsBild b(vips_image_new_from_memory_copy(pixel.data(), pixel.size(), breite, hoehe, 3, VIPS_FORMAT_UCHAR));
  auto bytes = bild_kodieren(b.get(), format);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Returns ten numbered code listings that take turns through four languages. The number goes into
// title and body, so calls with 0, 10, 20 and 30 give different text; the one with 10 starts with
// dart, since 10 % 4 is 2.
std::string listings(int anfang) {
  const char* sprachen[] = {"rust", "bash", "dart", "typst"};
  // Same order as sprachen, as one index picks from both. These are format strings: {0} takes the
  // number, and doubled braces print as single ones.
  const char* koerper[] = {"fn main() {{\n    let v = vec![{0}, 2, 3];\n    println!(\"{{:?}}\", v);\n}}",
                           "for f in *.md; do\n  echo \"Datei {0}: $f\" # Kommentar\ndone",
                           "void main() {{\n  final n = {0};\n  print('Zahl $n');\n}}",
                           "#let x = {0}\n= Überschrift\n_betont_ und `roh`"};
  std::string text;
  for (int i = anfang; i < anfang + 10; ++i) {
    // The body is chosen at run time, so fmt needs runtime() instead of a checked constant. It is
    // filled first and passed on as an argument, so its braces aren't read a second time.
    text += fmt::format("Listing {}:\n\n```{}\n{}\n```\n\n", i, sprachen[i % 4], fmt::format(fmt::runtime(koerper[i % 4]), i));
  }
  return text;
}

// The book under test: its folder with the images, the parsed sources and the profile. The
// constructor prepares all of it once, and setzen can then print either variant from it.
struct Band {
  testhilfe::TempOrdner ordner;
  std::vector<Quelldatei> quellen;
  Profil profil;

  Band() {
    profil.titel = "Rust in der Werkstatt";
    profil.autor = "Ada Beispiel";
    profil.sprache = "de-DE";
    profil.format_mm = {170, 240};
    profil.raender_mm = {22, 18, 20, 22};
    testhilfe::datei_schreiben(ordner / "bilder/foto.png", farbbild(Bildformat::Png, 300, 200));
    testhilfe::datei_schreiben(ordner / "bilder/foto.jpg", farbbild(Bildformat::Jpeg, 300, 200));
    testhilfe::datei_schreiben(ordner / "bilder/bewegt.gif", farbbild(Bildformat::Gif, 120, 80));
    // A plain red drawing. It is the one image the grey variant can't convert, which the test
    // expects as a note and as a page still in colour.
    testhilfe::datei_schreiben(ordner / "bilder/plan.svg",
                               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\"><rect width=\"200\" "
                               "height=\"100\" fill=\"#D03030\"/></svg>");
    // 340 by 480 pixels has the same proportions as the 170 by 240 mm page.
    testhilfe::datei_schreiben(ordner / "umschlag.jpg", farbbild(Bildformat::Jpeg, 340, 480));
    // The order of these calls is the order of the book and also sets each file's label prefix.
    // The image paths in the texts have to match the files written above.
    lesen("titelei.md",
          "<div class=\"half-title\">\n# Rust in der Werkstatt\n</div>\n\n<div class=\"page-break\"></div>\n\n"
          "<div class=\"title-page\">\n# Rust in der Werkstatt\n\n## Ein Werkbuch\n\nAda Beispiel\n</div>\n\n"
          "<div class=\"imprint\">\n© 2026 Ada Beispiel\n</div>\n");
    // @kap:besitz points forward into teil-2.typ, so it can only be resolved once all files are
    // read.
    lesen("teil-1.md",
          "# Teil 1 [grundlagen]: Grundlagen\n\n## Kapitel [werkzeuge]: Die Werkzeugkiste\n\nSiehe @kap:besitz und "
          "@teil:grundlagen.\n\n![Ein Foto](bilder/foto.png)\n\n![Noch eins](bilder/foto.jpg)\n\n" +
              listings(0) +
              "```mermaid \"Ablauf\"\ngraph LR\n  A[Quelltext] --> B[Ausleihprüfung]\n  B --> C[Programm]\n```\n\n"
              "## [pakete]: Pakete und Kisten\n\n::: tipp \"Merke\"\nKisten sind Pakete.\n:::\n\n" +
              listings(10) + "![Bewegt](bilder/bewegt.gif)\n\n| A | B |\n|---|---|\n| 1 | 2 |\n");
    lesen("teil-2.typ",
          "= Teil 2: Vertiefung <vertiefung>\n\n== Besitz -- und `unsafe` <kap:besitz>\n\nEin Verweis auf @kap:werkzeuge.\n\n"
          "#kasten(\"info\")[Typst ruft den Kasten nur mit Inhalt.]\n\n```mermaid\nsequenceDiagram\n  Autor->>Satz: Buch setzen\n```\n\n");
    lesen("teil-3.md", "# Teil 3: Anhang\n\n## SVG-Seite\n\n![SVG-Abbildung](bilder/plan.svg)\n\n" + listings(20) + listings(30));
    // Runs after the last file, because references reach into later ones and the chapter count
    // goes on across files.
    buch_nummerieren(quellen);
  }

  // Parses a text by its extension and appends it. The prefix comes from the number of sources so
  // far, so the first file gets s1_ and each later one its own.
  void lesen(const std::string& datei, std::string text) {
    const std::string praefix = fmt::format("s{}_", quellen.size() + 1);
    BlockErgebnis b = datei.ends_with(".typ") ? kapitel_bloecke(text, praefix, {}) : md_bloecke(text, praefix, {});
    // The values follow the member order of Quelldatei. text is moved only now, after the parser
    // has read it.
    quellen.push_back(Quelldatei{datei, std::move(text), std::move(b.bloecke), std::move(b.inhalt), b.aus_typst, "",
                                 datei == "titelei.md"});
  }

  // Prints one variant and returns the path of its PDF. If the engine fails, the failure is
  // recorded and no file is written, yet the path is still returned. Notes about images are
  // collected in hinweise.
  fs::path setzen(bool grau, std::vector<std::string>& hinweise) {
    std::optional<fs::path> umschlag = grau ? std::nullopt : std::optional(ordner / "umschlag.jpg");
    auto dateien = abbildungen_vorbereiten(quellen, ordner.pfad(), ordner.pfad(), grau, umschlag, hinweise);
    std::map<std::string, Bytes> welt(dateien.begin(), dateien.end());
    // The first run has no note pages, since the page count is known only after setting.
    auto quelle = buch_typst(profil, "Band 1", quellen, grau, umschlag_im_satz(dateien), 0, {});
    auto pdf = typst_setzen(quelle, std::nullopt, welt);
    EXPECT_TRUE(pdf) << (pdf ? "" : pdf.error());
    // The grey print is filled up to a multiple of four: 41 pages leave a rest of 1, so three note
    // pages are added in a second run. With no rest the first result stands.
    if (pdf && grau && pdf->seiten % 4 != 0) {
      quelle = buch_typst(profil, "Band 1", quellen, grau, std::nullopt, 4 - pdf->seiten % 4, {});
      pdf = typst_setzen(quelle, std::nullopt, welt);
    }
    // The two variants have different names, so both PDFs can lie in the folder side by side.
    fs::path ziel = ordner / (grau ? "grau.pdf" : "farbe.pdf");
    if (pdf) testhilfe::datei_schreiben(ziel, std::string(pdf->pdf.begin(), pdf->pdf.end()));
    return ziel;
  }
};

// Reads the page count from pdfinfo; without a match it is 0, which fails the checks that follow
// instead of throwing.
int seiten(const fs::path& pdf) {
  std::smatch m;
  std::string info = werkzeug("pdfinfo", {pdf.string()});
  return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : 0;
}

// Text of a single page, counted from 1: -f and -l name the same page, and the final dash sends
// the text to standard output.
std::string seitentext(const fs::path& pdf, int seite) {
  return werkzeug("pdftotext", {"-f", std::to_string(seite), "-l", std::to_string(seite), pdf.string(), "-"});
}

// Ghostscript's ink coverage per page: cyan, magenta, yellow.
std::vector<std::array<double, 3>> farbdeckung(const fs::path& pdf) {
  // inkcov prints one line per page with the shares of the four inks. Shares don't need a fine
  // raster, so 36 dpi will do.
  std::string aus = werkzeug("gs", {"-q", "-o", "-", "-sDEVICE=inkcov", "-r36", pdf.string()});
  std::vector<std::array<double, 3>> deckung;
  std::regex zeile("([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)\\s+CMYK OK");
  // The iterator refers to both aus and zeile, so they have to be named variables that outlive the
  // loop. Matches come in page order: entry 0 is page 1.
  for (auto it = std::sregex_iterator(aus.begin(), aus.end(), zeile); it != std::sregex_iterator(); ++it) {
    // The fourth value, black, is left out, as black text says nothing about colour.
    deckung.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])});
  }
  return deckung;
}

// The engine writes its greys through an ICC profile, which Ghostscript turns into equal parts
// of cyan, magenta and yellow: colour shows as unequal parts.
bool bunt(const std::array<double, 3>& d) { return std::ranges::max(d) - std::ranges::min(d) > 0.0005; }

TEST(Buchsatz, ARealisticBookInColourAndGrey) {
  Band band;
  std::vector<std::string> hinweise_farbe, hinweise_grau;
  const fs::path farbe = band.setzen(false, hinweise_farbe);
  const fs::path grau = band.setzen(true, hinweise_grau);
  EXPECT_TRUE(hinweise_farbe.empty()) << fmt::format("{}", fmt::join(hinweise_farbe, "\n"));
  // Stops the test here if the count is wrong, because the next line reads the first note.
  ASSERT_EQ(hinweise_grau.size(), 1u);
  EXPECT_TRUE(hinweise_grau[0].starts_with("teil-3.md, Zeile 5: bilder/plan.svg: nicht in Graustufen umgerechnet")) << hinweise_grau[0];

  const int n_farbe = seiten(farbe), n_grau = seiten(grau);
  EXPECT_GT(n_farbe, 10);
  EXPECT_EQ(n_grau % 4, 0);
  // The colour print has the cover and the empty page after it, the grey one has its note pages
  // instead, so the two counts are close but needn't be equal.
  EXPECT_GE(n_grau, n_farbe - 1);

  // The cover leads the colour print only: an image without text, in colour.
  EXPECT_EQ(std::string(kern::trimmen(seitentext(farbe, 1))), "");
  EXPECT_NE(seitentext(grau, 1).find("Rust in der Werkstatt"), std::string::npos);
  auto deckung_farbe = farbdeckung(farbe);
  // One entry per page is needed before pages are looked up by index; a line the pattern missed
  // would shift all later pages.
  ASSERT_EQ(int(deckung_farbe.size()), n_farbe);
  EXPECT_TRUE(bunt(deckung_farbe[0]));
  EXPECT_GT(std::ranges::count_if(deckung_farbe, bunt), n_farbe / 2);  // headings and listings in colour

  std::string schriften = werkzeug("pdffonts", {farbe.string()}) + werkzeug("pdffonts", {grau.string()});
  std::istringstream zeilen(schriften);
  for (std::string zeile; std::getline(zeilen, zeile);) {
    // The two tables are joined, so the header lines of pdffonts turn up twice and are skipped
    // wherever they stand.
    if (zeile.starts_with("name") || zeile.starts_with("----") || zeile.empty()) continue;
    EXPECT_NE(zeile.find(" yes "), std::string::npos) << zeile;  // embedded
  }

  auto deckung_grau = farbdeckung(grau);
  ASSERT_EQ(int(deckung_grau.size()), n_grau);
  int mit_svg = 0;
  for (int s = 1; s <= n_grau; ++s) {
    // The page with the unconverted drawing is found by its caption, not by a fixed page number,
    // and is left out of the grey check.
    if (seitentext(grau, s).find("SVG-Abbildung") != std::string::npos) {
      ++mit_svg;
      continue;
    }
    // Pages count from 1 for pdftotext, but the coverage list starts at 0.
    EXPECT_FALSE(bunt(deckung_grau[s - 1])) << "Seite " << s;
  }
  // Exactly one page may be exempt; a caption that is missing or found on more pages fails here.
  EXPECT_EQ(mit_svg, 1);

  std::string alles = werkzeug("pdftotext", {grau.string(), "-"});
  EXPECT_NE(alles.find("Ausleihprüfung"), std::string::npos);  // a diagram's label
  EXPECT_NE(alles.find("Kapitel 1: Die Werkzeugkiste"), std::string::npos);
  // Chapter besitz is the third of the book, after werkzeuge and pakete, and grundlagen is part 1.
  EXPECT_NE(alles.find("Siehe 3 und 1."), std::string::npos);
  // Every chapter a reference can name shows its number at its heading, declared id or not.
  EXPECT_NE(alles.find("Kapitel 2: Pakete und Kisten"), std::string::npos);
  EXPECT_NE(alles.find("Kapitel 3: Besitz – und unsafe"), std::string::npos);
  EXPECT_NE(alles.find("Kapitel 4: SVG-Seite"), std::string::npos);
  // Declared ids serve only as targets, so none of them may appear in print with its brackets.
  EXPECT_EQ(alles.find("[pakete]"), std::string::npos);
  EXPECT_EQ(alles.find("[werkzeuge]"), std::string::npos);
  EXPECT_NE(alles.find("Teil 1: Grundlagen"), std::string::npos);
  EXPECT_EQ(alles.find("[grundlagen]"), std::string::npos);
  // No reference may be left as typed, in the Markdown files or in the Typst one.
  EXPECT_EQ(alles.find("@kap:"), std::string::npos);
  EXPECT_NE(alles.find("Inhaltsverzeichnis"), std::string::npos);
  EXPECT_NE(alles.find("Notizen / Eigene Zandorel-Skizzen"), std::string::npos);
}

}  // namespace

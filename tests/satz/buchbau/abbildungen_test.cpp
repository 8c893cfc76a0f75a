// Figures, diagrams and the cover for one print variant, from real files: the folders they are
// taken from, grey conversion in the format the name says, and placeholders where a figure
// could not be read, so that the engine reads every entry.
#include "satz/buchbau/pdf/abbildungen.hpp"

#include <chrono>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vips/vips.h>
#include <sys/stat.h>

#include <fmt/format.h>

#include "gemeinsam/gesetzte_reihe.hpp"
#include "gemeinsam/pruefwerkzeuge.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/cover/vips_bild.hpp"
#include "plattform/typst_dienst/kompilieren.hpp"
#include "satz/buchbau/abbildungsort.hpp"
#include "satz/buchbau/md/bloecke.hpp"
#include "satz/buchbau/pdf/typst_bloecke.hpp"
#include "satz/buchbau/pdf/vorlage.hpp"
#include "satz/buchbau/pdf/bildkodierung.hpp"
#include "satz/buchbau/pdf/graustufen.hpp"
#include "satz/mermaid/diagrammname.hpp"

namespace {

using namespace satz;
namespace fs = std::filesystem;

// A colourful test image of the given bands (3 or 4) in the format.
std::string bild(Bildformat format, int baender = 3, int breite = 24, int hoehe = 16) {
  // libvips has to be initialised before any other call to it. The helper does this itself, so a
  // test can ask for an image without a set-up step.
  kern::vips_starten();
  std::vector<std::uint8_t> pixel;
  for (int y = 0; y < hoehe; ++y)
    for (int x = 0; x < breite; ++x) {
      // The casts wrap modulo 256, so larger images still get valid values: at x = 30 the red
      // value 300 becomes 44. In the default 24 by 16 image nothing wraps; red ends at 230 and
      // green at 50.
      pixel.insert(pixel.end(), {std::uint8_t(x * 10), std::uint8_t(200 - y * 10), 40});
      // The left half is opaque and the right half transparent, so the alpha band is not constant.
      if (baender == 4) pixel.push_back(std::uint8_t(x < breite / 2 ? 255 : 0));
    }
  // The buffer must hold width × height × bands bytes, 24 × 16 × 3 = 1152 by default. vips copies
  // it, so the image does not depend on the vector.
  kern::VipsBild b(vips_image_new_from_memory_copy(pixel.data(), pixel.size(), breite, hoehe, baender, VIPS_FORMAT_UCHAR));
  auto bytes = bild_kodieren(b.get(), format);
  // EXPECT and not ASSERT, because ASSERT macros return without a value and do not compile in a
  // function that gives one. After a failure the caller gets an empty string.
  EXPECT_TRUE(bytes) << (bytes ? "" : bytes.error());
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::string text(const Bildbytes& b) { return {b.begin(), b.end()}; }

// Bytes that cannot be decoded give -1, so a comparison with the expected band count fails without
// touching a missing image.
int baender(const Bildbytes& b) {
  auto d = bild_dekodieren(b);
  return d ? vips_image_get_bands(d->get()) : -1;
}

// Warnings begin with the file name k.md. Chapters built here share it, so two of them in one call
// can be told apart in a warning by the line number at most.
Quelldatei md(std::string_view kapiteltext) {
  BlockErgebnis b = md_bloecke(kapiteltext, "s1_", {});
  return Quelldatei{"k.md", std::string(kapiteltext), std::move(b.bloecke), std::move(b.inhalt), false, "", false};
}

// A Typst chapter's raw pieces, as the chapter reader carries them.
Quelldatei roh(std::initializer_list<std::string> stuecke) {
  Quelldatei q{"k.typ", "", {}, {}, true, "", false};
  for (const std::string& s : stuecke) q.bloecke.push_back(block::Typst{s});
  return q;
}

// Sets up a volume folder, a series folder and a folder that belongs to neither. The tests run the
// preparation on them and look at the returned entries and the collected warnings.
class Abbildungen : public testing::Test {
 protected:
  void SetUp() override {
    testhilfe::datei_schreiben(band / "bilder/foto.png", bild(Bildformat::Png));
    // Same name as in the volume folder but JPEG bytes, so the format of the prepared entry shows
    // which of the two folders it was read from.
    testhilfe::datei_schreiben(reihe / "bilder/foto.png", bild(Bildformat::Jpeg));
    testhilfe::datei_schreiben(reihe / "nur-reihe.png", bild(Bildformat::Png));
    testhilfe::datei_schreiben(band / "FOTO.JPG", bild(Bildformat::Jpeg));
    testhilfe::datei_schreiben(band / "alpha.png", bild(Bildformat::Png, 4));
    // Here and in png-als.gif the content contradicts the ending, which forces a choice between
    // copying the bytes and writing the format that the name promises.
    testhilfe::datei_schreiben(band / "jpeg-als.png", bild(Bildformat::Jpeg));
    testhilfe::datei_schreiben(band / "png-als.gif", bild(Bildformat::Png));
    testhilfe::datei_schreiben(band / "bewegt.gif", bild(Bildformat::Gif));
    testhilfe::datei_schreiben(band / "zeichnung.svg",
                               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\"><rect width=\"20\" "
                               "height=\"10\" fill=\"#ff0000\"/></svg>");
    std::string png = bild(Bildformat::Png, 3, 200, 200);
    // Half of a 200 by 200 PNG: the signature at its start is intact, so the damage shows when the
    // image is checked or decoded, not when its type is recognised.
    testhilfe::datei_schreiben(band / "abgeschnitten.png", png.substr(0, png.size() / 2));
    testhilfe::datei_schreiben(aussen / "geheim.png", bild(Bildformat::Png));
    // The link lies inside the volume folder but its target does not, so a check of the path text
    // alone would let verweis/geheim.png through.
    fs::create_directory_symlink(aussen.pfad(), band / "verweis");
    // Two names end like pictures but are no regular files: a folder and, next, a FIFO. Opening a
    // FIFO for reading blocks until a writer comes, so it has to be ruled out before it is opened.
    fs::create_directories(band / "ordner.png");
    ::mkfifo((band / "rohr.png").c_str(), 0600);
  }

  // Clears the warnings first, so that after several calls in one test the list holds those of the
  // latest call.
  Satzdateien vorbereiten(std::vector<Quelldatei> kapitel, bool grau, std::optional<fs::path> umschlag = std::nullopt) {
    hinweise.clear();
    return abbildungen_vorbereiten(kapitel, band.pfad(), reihe.pfad(), grau, umschlag, hinweise);
  }

  testhilfe::TempOrdner band, reihe, aussen;
  std::vector<std::string> hinweise;
};

TEST_F(Abbildungen, NoChaptersGivesThemeAndCover) {
  testhilfe::datei_schreiben(band / "umschlag.jpg", bild(Bildformat::Jpeg));
  auto dateien = vorbereiten({}, false, band / "umschlag.jpg");
  ASSERT_EQ(dateien.size(), 2u);
  EXPECT_TRUE(text(dateien.at("tessamund.tmTheme")).starts_with("<?xml"));
  EXPECT_EQ(format_nach_inhalt(dateien.at("cover.png")), Bildformat::Png);  // re-encoded: decoded by its name
  EXPECT_EQ(umschlag_im_satz(dateien), "cover.png");
  // A missing cover leaves no entry and no warning, while a missing figure gets an empty entry and
  // a warning.
  dateien = vorbereiten({}, false, band / "fehlt.png");
  EXPECT_EQ(dateien.size(), 1u);
  EXPECT_EQ(umschlag_im_satz(dateien), std::nullopt);
  EXPECT_TRUE(hinweise.empty());
  dateien = vorbereiten({}, true, std::nullopt);
  EXPECT_EQ(text(dateien.at("tessamund.tmTheme")).find("foreground"), std::string::npos);
}

// ".." is resolved before the file is judged: inside either folder it is read, outside it is
// not; an absolute reference is judged alike. What cannot be read is entered empty.
TEST_F(Abbildungen, FoldersAndReferences) {
  // Leads from the volume folder through their common parent into the outer folder. The file
  // exists there, so the expected warning says that it lies outside, not that it was not found.
  const std::string nach_aussen = "../" + aussen.pfad().filename().string() + "/geheim.png";
  const std::string absolut_innen = (band / "bilder/foto.png").string();
  const std::string absolut_aussen = (aussen / "geheim.png").string();
  auto dateien = vorbereiten({md("![a](bilder/foto.png)\n![b](nur-reihe.png)\n![c](fehlt.png)\n![i](bilder/../nur-reihe.png)\n"),
                              md("![a](bilder/foto.png)\n![c](fehlt.png)\n![d](/etc/hostname.png)\n"
                                 "![e](../x.png)\n![f](verweis/geheim.png)\n![g](ordner.png)\n![h](rohr.png)\n"
                                 "![j](" + nach_aussen + ")\n![k](" + absolut_innen + ")\n![l](" + absolut_aussen + ")\n")},
                             false);
  EXPECT_EQ(format_nach_inhalt(dateien.at("bilder/foto.png")), Bildformat::Png);  // the volume's own first
  // The volume folder has no such file, so the series folder supplies it.
  EXPECT_EQ(dateien.at("nur-reihe.png").size(), testhilfe::datei_lesen(reihe / "nur-reihe.png").size());
  EXPECT_EQ(dateien.at(abbildung_schluessel("bilder/../nur-reihe.png")), dateien.at("nur-reihe.png"));
  EXPECT_EQ(dateien.at(abbildung_schluessel(absolut_innen)), dateien.at("bilder/foto.png"));
  // One warning for each place that shows a figure, with its file and line.
  std::vector<std::string> erwartet = {
      "k.md, Zeile 3: Abbildung nicht gefunden: fehlt.png",
      "k.md, Zeile 2: Abbildung nicht gefunden: fehlt.png",
      "k.md, Zeile 3: Abbildung nicht gefunden: /etc/hostname.png",
      "k.md, Zeile 4: Abbildung nicht gefunden: ../x.png",
      "k.md, Zeile 5: Abbildung verweis/geheim.png liegt außerhalb von Band- und Reihenordner und wird nicht gelesen.",
      "k.md, Zeile 6: Abbildung nicht gefunden: ordner.png",
      "k.md, Zeile 7: Abbildung nicht gefunden: rohr.png",
      "k.md, Zeile 8: Abbildung " + nach_aussen + " liegt außerhalb von Band- und Reihenordner und wird nicht gelesen.",
      "k.md, Zeile 10: Abbildung " + absolut_aussen + " liegt außerhalb von Band- und Reihenordner und wird nicht gelesen.",
  };
  // Both lists are sorted because this test fixes which warnings appear, not their order. A figure
  // missing in two chapters counts twice.
  std::ranges::sort(erwartet);
  std::vector<std::string> gemeldet = hinweise;
  std::ranges::sort(gemeldet);
  EXPECT_EQ(gemeldet, erwartet);
  // Entries are looked up through the key function, since references such as ../x.png are not
  // stored under their own text. fehlt.png is shown twice but shares one entry.
  for (const std::string& ersetzt :
       {std::string("fehlt.png"), std::string("/etc/hostname.png"), std::string("../x.png"), std::string("verweis/geheim.png"),
        std::string("ordner.png"), std::string("rohr.png"), nach_aussen, absolut_aussen}) {
    ASSERT_TRUE(dateien.contains(abbildung_schluessel(ersetzt))) << ersetzt;
    EXPECT_TRUE(dateien.at(abbildung_schluessel(ersetzt)).empty()) << ersetzt;
  }
}

// The engine refuses names that lead up or begin at the root: such a reference gets a name of
// its own, the same for the same reference, with its ending.
TEST(AbbildungSchluessel, NamesTheEngineTakes) {
  // A plain relative path is its own key. The references in the loop below have a part that is
  // "..", "." or empty, or begin at the root, and are renamed.
  EXPECT_EQ(abbildung_schluessel("bilder/a.png"), "bilder/a.png");
  for (const char* bezug : {"../bilder/a.png", "/etc/a.png", "bilder/./a.png", "a//b.png", "bilder/../a.png"}) {
    const std::string name = abbildung_schluessel(bezug);
    EXPECT_TRUE(name.starts_with("abbildung-")) << bezug;
    // Without a slash the new name has no folder part, so nothing of the original path is left to
    // resolve.
    EXPECT_EQ(name.find('/'), std::string::npos) << bezug;
    EXPECT_EQ(name, abbildung_schluessel(bezug));
  }
  EXPECT_TRUE(abbildung_schluessel("../bilder/a.PNG").ends_with(".PNG"));
  // References that differ just in how far they climb need different keys, or one figure would
  // take the other's entry.
  EXPECT_NE(abbildung_schluessel("../a.png"), abbildung_schluessel("../../a.png"));
}

// In colour, bytes that already match their name pass unchanged, and PNG data named .gif is
// rewritten as GIF. The cut PNG gives one warning with its line and an empty entry.
TEST_F(Abbildungen, ColourKeepsBytesOrWritesTheNamedFormat) {
  auto dateien = vorbereiten({md("![](FOTO.JPG)\n![](png-als.gif)\n![](zeichnung.svg)\n![](abgeschnitten.png)\n")}, false);
  EXPECT_EQ(text(dateien.at("FOTO.JPG")), testhilfe::datei_lesen(band / "FOTO.JPG"));
  EXPECT_EQ(format_nach_inhalt(dateien.at("png-als.gif")), Bildformat::Gif);
  EXPECT_EQ(text(dateien.at("zeichnung.svg")), testhilfe::datei_lesen(band / "zeichnung.svg"));
  ASSERT_EQ(hinweise.size(), 1u);
  EXPECT_TRUE(hinweise[0].starts_with("k.md, Zeile 4: abgeschnitten.png: ")) << hinweise[0];
  EXPECT_TRUE(dateien.at("abgeschnitten.png").empty());  // the template's placeholder stands in for it
}

// Grey printing converts the pixels and still keeps to the format of the name. What cannot be
// converted splits in two: the SVG stays as it is with a warning, the cut PNG becomes empty.
TEST_F(Abbildungen, GreyInTheFormatTheNameSays) {
  auto dateien = vorbereiten({md("![](FOTO.JPG)\n![](alpha.png)\n![](jpeg-als.png)\n![](png-als.gif)\n![](bewegt.gif)\n"
                                 "![](zeichnung.svg)\n![](abgeschnitten.png)\n")},
                             true);
  EXPECT_EQ(format_nach_inhalt(dateien.at("FOTO.JPG")), Bildformat::Jpeg);
  EXPECT_EQ(baender(dateien.at("FOTO.JPG")), 1);
  // Two bands are grey plus alpha: the transparency survives the conversion, while the opaque
  // images come down to one band.
  EXPECT_EQ(baender(dateien.at("alpha.png")), 2);
  EXPECT_EQ(format_nach_inhalt(dateien.at("jpeg-als.png")), Bildformat::Png);
  EXPECT_EQ(baender(dateien.at("jpeg-als.png")), 1);
  EXPECT_EQ(format_nach_inhalt(dateien.at("png-als.gif")), Bildformat::Gif);
  EXPECT_EQ(format_nach_inhalt(dateien.at("bewegt.gif")), Bildformat::Gif);
  EXPECT_EQ(text(dateien.at("zeichnung.svg")), testhilfe::datei_lesen(band / "zeichnung.svg"));
  ASSERT_EQ(hinweise.size(), 2u);
  EXPECT_TRUE(hinweise[0].starts_with("k.md, Zeile 7: abgeschnitten.png: nicht in Graustufen umgerechnet (")) << hinweise[0];
  EXPECT_TRUE(hinweise[1].starts_with("k.md, Zeile 6: zeichnung.svg: nicht in Graustufen umgerechnet (")) << hinweise[1];
  EXPECT_TRUE(dateien.at("abgeschnitten.png").empty());
  // The conversion itself refuses an SVG with an error; keeping the coloured original is what the
  // preparation makes of that.
  auto svg = bild_in_graustufen(dateien.at("zeichnung.svg"), "zeichnung.svg");
  EXPECT_FALSE(svg);
}

TEST_F(Abbildungen, DiagramsOncePerVariant) {
  const std::string quelle = "graph LR\n  A-->B";
  // The second diagram repeats the first with spaces around it and must share its entry; the third
  // is blank. Among the raw pieces a longer closing fence is accepted, while an unclosed fence and
  // one nested in a text block yield no diagram.
  std::vector<Quelldatei> kapitel = {
      md("```mermaid\n" + quelle + "\n```\n\n```mermaid\n  " + quelle + "  \n```\n\n```mermaid\n   \n```\n"),
      roh({"~~~~ mermaid\ngraph TD\n  X-->Y\n~~~~~\n", "```mermaid\ngraph TD\n  offen\n",
           "````text\n```mermaid\ngraph TD\n  innen\n```\n````\n"}),
  };
  auto farbig = vorbereiten(kapitel, false);
  const std::string name = diagramm_name(quelle);
  EXPECT_TRUE(farbig.contains("mermaid/" + name + ".svg"));
  EXPECT_TRUE(farbig.contains("mermaid/" + diagramm_name("graph TD\n  X-->Y\n") + ".svg"));
  EXPECT_FALSE(farbig.contains("mermaid/" + diagramm_name("graph TD\n  innen\n") + ".svg"));
  EXPECT_EQ(hinweise, std::vector<std::string>{"Diagramm nicht gesetzt: Das Diagramm ist leer."});
  // The blank diagram is filed under the name of the empty source, with an SVG that shows the
  // error, so the reference in the chapter still finds a file.
  EXPECT_NE(text(farbig.at("mermaid/" + diagramm_name("") + ".svg")).find("Diagramm fehlerhaft"), std::string::npos);
  EXPECT_EQ(farbig.size(), 4u);  // theme, two diagrams, the placeholder
  auto grau = vorbereiten(kapitel, true);
  // The grey variant has its own suffix, so the two variants of one diagram never share a name.
  EXPECT_TRUE(grau.contains("mermaid/" + name + "-grau.svg"));
}

// Every figure the chapter shows is set by the book template from its entry, the ones that
// could not be prepared as the placeholder with their name.
TEST_F(Abbildungen, TheTemplateSetsEveryEntry) {
  const std::string kapitel = "![](FOTO.JPG)\n![](alpha.png)\n![](jpeg-als.png)\n![](png-als.gif)\n"
                              "![](bewegt.gif)\n![](zeichnung.svg)\n![](abgeschnitten.png)\n![](fehlt.gif)\n"
                              "![](fehlt.jpeg)\n![](fehlt.svg)\n![](fehlt)\n![](rohr.png)\n![](fehlt.pdf)\n"
                              "![](kaputt.pdf)\n![](../weit/oben.png)\n";
  // Starts like a PDF and breaks off inside its first object, so the file is found but cannot be
  // used.
  testhilfe::datei_schreiben(band / "kaputt.pdf", "%PDF-1.7\n1 0 obj\n<< /Type /Catal");
  Profil profil;
  profil.format_mm = {170, 240};
  profil.raender_mm = {16, 18, 20, 22};
  for (bool grau : {false, true}) {
    auto dateien = vorbereiten({md(kapitel)}, grau);
    // The prepared entries become the files the engine can read. The job holds just a pointer to
    // this map, so it must live until the compilation is done.
    std::map<std::string, typst_dienst::Bytes> welt(dateien.begin(), dateien.end());
    const std::string quelle = vorlage_fuellen(profil, grau, "", {}) + "\n" + bloecke_typst(md(kapitel).bloecke, 38);
    typst_dienst::Kompilierauftrag auftrag{quelle, std::nullopt, &welt, true, ""};
    auto k = typst_dienst::kompilieren(typst_dienst::dienst(), typst_dienst::Bahn::Probe, auftrag);
    // Two failures are kept apart: the call may give no result at all, or a result whose
    // compilation failed. The engine's messages are gathered in between so that the second
    // assertion can print them.
    ASSERT_TRUE(k) << k.error();
    std::string fehler;
    for (const auto& f : k->fehler) fehler += f.nachricht + "\n";
    ASSERT_TRUE(k->erfolg) << fehler;
    testhilfe::datei_schreiben(band / "satz.pdf", std::string(k->pdf.begin(), k->pdf.end()));
    const std::string text =
        testhilfe::fliesstext(testhilfe::ausgabe_von("pdftotext", {"-enc", "UTF-8", (band / "satz.pdf").string(), "-"}));
    // The placeholder names the reference as the chapter wrote it, so ../weit/oben.png appears
    // here and not its substitute key.
    for (const char* fehlt : {"fehlt.gif", "fehlt.jpeg", "fehlt.svg", "rohr.png", "fehlt.pdf", "kaputt.pdf",
                              "../weit/oben.png", "abgeschnitten.png"})
      EXPECT_THAT(text, ::testing::HasSubstr(std::string("Abbildung fehlt ") + fehlt)) << grau;
    // The counter-check: a readable figure must not be set as a placeholder.
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("Abbildung fehlt FOTO.JPG")));
  }
}

}  // namespace

// A PNG cut short anywhere is refused, also where the pixels it still holds are all there.
TEST(Bilddekodierung, AbgeschnittenesPngScheitertJedesMal) {
  const std::string png = bild(Bildformat::Png, 3, 200, 200);
  const auto als_bytes = [](std::string_view s) { return Bildbytes(s.begin(), s.end()); };
  // The whole file decodes, so the refusals below come from the cut alone.
  EXPECT_TRUE(bild_dekodieren(als_bytes(png)));
  // 33 bytes are the 8 of the signature and the 25 of the header chunk. Taking off 12 removes
  // exactly the closing IEND chunk and leaves the image data complete; taking off 1 damages just
  // that chunk's checksum.
  for (const std::size_t laenge : {std::size_t{33}, png.size() / 2, png.size() - 12, png.size() - 1})
    for (int versuch = 0; versuch < 10; ++versuch) {
      const auto ergebnis = bild_dekodieren(als_bytes(std::string_view(png).substr(0, laenge)));
      ASSERT_FALSE(ergebnis) << laenge << " von " << png.size() << " Bytes";
      EXPECT_EQ(ergebnis.error(), "Die PNG-Datei ist unvollständig.") << laenge;
    }
}

// A PNG with every chunk and a broken checksum of its image data, which the library alone
// decodes in some runs and not in others: the figure check and the decoder refuse it in every
// run, with the same words, so colour and grey print never differ; the GIF whose frame outgrows
// its screen is refused before a pixel is decoded.
TEST(Bilddekodierung, BeschaedigteBilderJedesMalGleichAbgelehnt) {
  const auto lesen = [](const char* name) {
    const std::string s = testhilfe::datei_lesen(std::string(ZANDOREL_TESTDATEN "/fuzz/") + name);
    return Bildbytes(s.begin(), s.end());
  };
  const Bildbytes png = lesen("bild-1.bin");
  // Repeated because one lucky run proves nothing here; decoder, figure check and grey conversion
  // must agree each time.
  for (int lauf = 0; lauf < 12; ++lauf) {
    const auto dekodiert = bild_dekodieren(png);
    const auto geprueft = fuer_satz_pruefen(png, "bilder/schaden.png");
    const auto grau = bild_in_graustufen(png, "bilder/schaden.png");
    ASSERT_FALSE(dekodiert) << lauf;
    ASSERT_FALSE(geprueft) << lauf;
    ASSERT_FALSE(grau) << lauf;
    EXPECT_EQ(dekodiert.error(), "Die PNG-Datei ist beschädigt: Die Prüfsumme des Blocks IDAT stimmt nicht.");
    EXPECT_EQ(geprueft.error(), dekodiert.error());
    EXPECT_EQ(grau.error(), dekodiert.error());
  }
  const auto beginn = std::chrono::steady_clock::now();
  const auto gif = fuer_satz_pruefen(lesen("bild-2.bin"), "bilder/riesig.gif");
  // The time limit shows that the size is judged without unpacking the frame.
  EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(1));
  ASSERT_FALSE(gif);
  // 10553 × 16425 are 173,333,025 pixels. At four bytes each that is about 661 MiB and over the
  // limit; at three it would be about 496 MiB and under it.
  EXPECT_EQ(gif.error(), "10553 × 16425 Pixel brauchen entpackt mehr als 512 MiB");
}

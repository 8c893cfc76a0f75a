// The world and the compile functions against the real engine in the typesetting service.
#include "satz/welt.hpp"

#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "gemeinsam/temp_ordner.hpp"

namespace {

using satz::Bytes;

// Copies the characters without a trailing zero byte, so a virtual file holds exactly the text
// given here.
Bytes bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string als_text(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Reads a text back from the compiled document through a labelled metadata value.
std::string wert_lesen(const std::string& koerper, std::map<std::string, Bytes> dateien = {}) {
  // The body is pasted in as the value of key n in a dictionary, so it must be a single Typst
  // expression that yields a number. The label <fit> in the source has to match the name "fit"
  // passed as the third argument, or nothing is read back.
  auto lauf = satz::umschlag_kompilieren(fmt::format("#metadata((n: {})) <fit>\n", koerper), std::move(dateien), "fit",
                                         false, 1.0f, false);
  // The error text is returned as the value, so a failed compile shows up as a readable mismatch
  // in the caller's EXPECT_EQ.
  if (!lauf) return "Fehler: " + lauf.error();
  // Values are doubles and {} prints whole ones without a fraction, so 7.0 becomes "7". A missing
  // n would be inserted by operator[] and read as "0".
  return fmt::format("{}", lauf->werte["n"]);
}

TEST(Welt, SelbsttestSetztEineSeite) {
  auto ergebnis = satz::satz_selbsttest();
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  EXPECT_TRUE(ergebnis->starts_with("1 Seite, ")) << *ergebnis;
  EXPECT_TRUE(ergebnis->ends_with(" Bytes PDF")) << *ergebnis;
}

TEST(Welt, VirtuelleDateienUndFehlendeDatei) {
  std::map<std::string, Bytes> dateien;
  // The key is the path as the source writes it in #include, relative and with forward slashes.
  dateien.emplace("kapitel/eins.typ", bytes("= Eins\nText aus einer virtuellen Datei."));
  auto ok = satz::typst_setzen("#include \"kapitel/eins.typ\"\n", std::nullopt, dateien);
  ASSERT_TRUE(ok) << ok.error();
  EXPECT_EQ(ok->seiten, 1u);
  EXPECT_TRUE(als_text(ok->pdf).starts_with("%PDF"));

  auto fehlt = satz::typst_setzen("Hallo\n\n#include \"kapitel/zwei.typ\"\n", std::nullopt, dateien);
  ASSERT_FALSE(fehlt);
  EXPECT_NE(fehlt.error().find("not found"), std::string::npos) << fehlt.error();
  EXPECT_TRUE(fehlt.error().ends_with(" (Zeile 3)")) << fehlt.error();
}

TEST(Welt, PfadMitRueckstrichenFindetDenSchluesselMitSchraegstrichen) {
  std::map<std::string, Bytes> dateien;
  dateien.emplace("bilder/abb.txt", bytes("7"));
  // Two levels of escaping: four backslashes in C++ are two in the Typst source, which Typst reads
  // as one. The engine therefore asks for bilder\abb.txt, while the map only holds the key with a
  // slash. int() is needed because only numbers come back through wert_lesen.
  EXPECT_EQ(wert_lesen("int(read(\"bilder\\\\abb.txt\"))", dateien), "7");
  EXPECT_EQ(wert_lesen("int(read(\"bilder/abb.txt\"))", dateien), "7");
}

TEST(Welt, WurzelordnerWirdJedesMalFrischGelesenUndNieVerlassen) {
  testhilfe::TempOrdner ordner;
  testhilfe::datei_schreiben(ordner / "geheim.typ", "GEHEIM");
  testhilfe::datei_schreiben(ordner / "buch" / "teil.typ", "Erster Stand");
  auto wurzel = ordner / "buch";

  auto erst = satz::typst_setzen("#include \"teil.typ\"\n", wurzel, {});
  ASSERT_TRUE(erst) << erst.error();
  // geheim.typ really exists one level above the root, so the refusal comes from the path leaving
  // the root and not from a missing file. That is why the message is "access denied" and not "not
  // found".
  auto ausbruch = satz::typst_setzen("#include \"../geheim.typ\"\n", wurzel, {});
  ASSERT_FALSE(ausbruch);
  EXPECT_EQ(ausbruch.error(), "failed to load file (access denied) (Zeile 1)");

  EXPECT_EQ(erst->seiten, 1u);
  // Same path and same root as the first compile, but new content with a page break. Had the first
  // text been kept between the calls, the count would still be 1 instead of 2.
  testhilfe::datei_schreiben(ordner / "buch" / "teil.typ", "Zweiter Stand #pagebreak() auf zwei Seiten");
  auto neu = satz::typst_setzen("#include \"teil.typ\"\n", wurzel, {});
  ASSERT_TRUE(neu) << neu.error();
  EXPECT_EQ(neu->seiten, 2u);
}

TEST(Welt, OhneWurzelIstJedeNichtVirtuelleDateiUnbekannt) {
  // With std::nullopt as root and an empty map there is no source for files at all, so the
  // absolute path must fail whether or not the machine has such a file.
  auto ergebnis = satz::typst_setzen("#include \"/etc/hostname\"\n", std::nullopt, {});
  ASSERT_FALSE(ergebnis);
  EXPECT_NE(ergebnis.error().find("not found"), std::string::npos) << ergebnis.error();
}

TEST(Welt, FehlerMitZeileUndHoechstensAchtFehler) {
  auto einer = satz::typst_setzen("Zeile eins\n\n#let x = (1 +)\n", std::nullopt, {});
  ASSERT_FALSE(einer);
  EXPECT_TRUE(einer.error().ends_with("(Zeile 3)")) << einer.error();

  std::string neun;
  for (int i = 1; i <= 9; ++i) neun += "#let\n";
  auto viele = satz::typst_setzen(neun, std::nullopt, {});
  ASSERT_FALSE(viele);
  EXPECT_EQ(std::count(viele.error().begin(), viele.error().end(), '\n'), 7) << viele.error();
  EXPECT_TRUE(viele.error().starts_with("expected pattern (Zeile 1)\n")) << viele.error();
  EXPECT_TRUE(viele.error().ends_with("(Zeile 8)")) << viele.error();
}

TEST(Welt, WarnungslisteEndetNachZehn) {
  std::string text;
  // An unknown font only warns, so the compile succeeds. Every line names a different family,
  // giving twelve distinct warnings, of which the first ten are kept in source order.
  for (int i = 1; i <= 12; ++i) text += fmt::format("#text(font: \"Keine Schrift {}\")[x]\n", i);
  auto ergebnis = satz::typst_setzen(text, std::nullopt, {});
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  ASSERT_EQ(ergebnis->warnungen.size(), 10u);
  EXPECT_EQ(ergebnis->warnungen.front(), "unknown font family: keine schrift 1 (Zeile 1)");
  EXPECT_EQ(ergebnis->warnungen.back(), "unknown font family: keine schrift 10 (Zeile 10)");
}

TEST(Welt, MetadatenWerdenZurueckgelesen) {
  // Three values share one label and are merged in document order: hoch is 12 first and 14 from
  // the second dictionary, while pt stays 9.5. Booleans become 1 or 0, strings and arrays are left
  // out, and the bare 3 adds nothing because it has no keys.
  std::string text =
      "#set page(width: 50pt, height: 20pt)\n"
      "#metadata((hoch: 12, pt: 9.5, start: true, name: \"x\", liste: (1, 2))) <fit>\n"
      "#metadata((hoch: 14, natuerlich: false)) <fit>\n"
      "#metadata(3) <fit>\n";
  auto lauf = satz::umschlag_kompilieren(text, {}, "fit", false, 1.0f, false);
  ASSERT_TRUE(lauf) << lauf.error();
  std::map<std::string, double> erwartet = {{"hoch", 14.0}, {"natuerlich", 0.0}, {"pt", 9.5}, {"start", 1.0}};
  EXPECT_EQ(lauf->werte, erwartet);
  EXPECT_FALSE(lauf->pdf);
  EXPECT_FALSE(lauf->bild);

  // A label that occurs nowhere gives an empty map, not an error. With both flags set, PDF and
  // image are present, and at scale 1.0 a page of 50pt by 20pt becomes 50 by 20 pixels.
  auto ohne = satz::umschlag_kompilieren(text, {}, "anders", true, 1.0f, true);
  ASSERT_TRUE(ohne) << ohne.error();
  EXPECT_TRUE(ohne->werte.empty());
  ASSERT_TRUE(ohne->pdf);
  ASSERT_TRUE(ohne->bild);
  EXPECT_EQ(ohne->bild->breite, 50u);
  EXPECT_EQ(ohne->bild->hoehe, 20u);
}

// Pages of different colours: page 1 must keep its own background.
TEST(Welt, SeitenbilderZweierSeitenInDerRichtigenGroesse) {
  std::string text =
      "#set page(width: 100pt, height: 60pt, margin: 0pt, fill: rgb(255, 0, 0))\nRot\n"
      "#page(fill: rgb(0, 0, 255))[Blau]\n";
  // At most 5 images at scale 1.3: 100pt by 60pt become 130 by 78 pixels, with four bytes each.
  auto vorschau = satz::pandoc_typst_setzen(text, std::nullopt, {}, 5, 1.3f);
  ASSERT_TRUE(vorschau) << vorschau.error();
  EXPECT_EQ(vorschau->seiten, 2u);
  ASSERT_EQ(vorschau->bilder.size(), 2u);
  for (const auto& bild : vorschau->bilder) {
    EXPECT_EQ(bild.breite, 130u);
    EXPECT_EQ(bild.hoehe, 78u);
    EXPECT_EQ(bild.pixel.size(), 130u * 78u * 4u);
  }
  auto pixel = [](const satz::Seitenbild& b, std::uint32_t x, std::uint32_t y) {
    // Rows follow each other without padding. Pixel (120, 70) starts at byte (70 * 130 + 120) * 4
    // = 36880, near the lower right corner and far from the text at the top left, so only the
    // background is sampled.
    const auto* p = &b.pixel[(std::size_t{y} * b.breite + x) * 4];
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(pixel(vorschau->bilder[0], 120, 70), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(pixel(vorschau->bilder[1], 120, 70), (std::array<int, 4>{0, 0, 255, 255}));

  // The limit cuts the images only; the page count still covers the whole document.
  auto eine = satz::pandoc_typst_setzen(text, std::nullopt, {}, 1, 1.3f);
  ASSERT_TRUE(eine) << eine.error();
  EXPECT_EQ(eine->bilder.size(), 1u);
  EXPECT_EQ(eine->seiten, 2u);
}

TEST(Welt, HeuteIstDasDatumInUtc) {
  std::time_t jetzt = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&jetzt, &utc);
  // Packs the date into one number because only numbers can be read back: 5 March 2024 becomes
  // 20240305. The expected side adds 1900 and 1 because tm_year counts from 1900 and tm_mon from
  // 0.
  auto heute = wert_lesen("datetime.today().year() * 10000 + datetime.today().month() * 100 + datetime.today().day()");
  EXPECT_EQ(heute, fmt::format("{}", (utc.tm_year + 1900) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday));
}

TEST(Welt, SchriftenDesSystemsDerEngineUndFiraSans) {
  std::string text;
  for (auto familie : {"Fira Sans", "Libertinus Serif", "New Computer Modern", "DejaVu Sans Mono"}) {
    text += fmt::format("#text(font: \"{}\")[a] #text(font: \"{}\", weight: \"bold\", style: \"italic\")[a]\n",
                        familie, familie);
  }
  auto ergebnis = satz::typst_setzen(text, std::nullopt, {});
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  // An unknown family would only warn, so an empty list is the proof that all four were found.
  // front() is evaluated only when the check fails, and then the list has an entry.
  EXPECT_TRUE(ergebnis->warnungen.empty()) << ergebnis->warnungen.front();
}

TEST(Welt, CoverSvgWirdEinPdfDerGegebenenGroesse) {
  auto svg = bytes(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><rect width=\"100\" height=\"100\" "
      "fill=\"green\"/></svg>");
  auto pdf = satz::cover_svg_pdf(svg, 210.0f, 431.8f);
  ASSERT_TRUE(pdf) << pdf.error();
  EXPECT_TRUE(als_text(*pdf).starts_with("%PDF"));
  // The search runs over the raw bytes, so it finds the page size entry only where it is written
  // uncompressed.
  EXPECT_NE(als_text(*pdf).find("MediaBox"), std::string::npos);

  auto kaputt = satz::cover_svg_pdf(bytes("<svg kaputt"), 100.0f, 100.0f);
  EXPECT_FALSE(kaputt);
}

}  // namespace

namespace {

TEST(Welt, NichtStabilerSatzIstEinFehler) {
  // Every layout pass adds elements that the next pass counts: the engine gives up and warns.
  std::string text = "#context { let n = query(<a>).len(); for i in range(n + 1) [#metadata(none) <a>] }\n";
  auto ergebnis = satz::typst_setzen(text, std::nullopt, {});
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.error(),
            "Der Satz wurde nicht stabil, die Seitenzahlen im Inhaltsverzeichnis wären nicht verlässlich: layout did "
            "not converge within 5 attempts");
  // The preview and the cover compile have no such check.
  EXPECT_TRUE(satz::pandoc_typst_setzen(text, std::nullopt, {}, 1, 1.0f));
}

}  // namespace

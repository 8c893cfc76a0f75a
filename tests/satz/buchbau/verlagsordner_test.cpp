#include "satz/buchbau/pakete/verlagsordner.hpp"

#include <cstdlib>

#include <fmt/format.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/testbilder.hpp"
#include "kern/cover/vips_bild.hpp"
#include "satz/buchbau/pakete/liesmich.hpp"
#include "satz/buchbau/pakete/shop_cover.hpp"
#include "satz/buchbau/pakete/zahlen.hpp"

namespace {

using namespace satz;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// A 170 × 240 mm book; the margins are inner, outer, top and bottom, as the Tolino guide below
// names them. The inner 15.9 mm equals KDP's minimum at 200 pages.
Profil profil() {
  Profil p;
  p.titel = "Reihe";
  p.format_mm = {170, 240};
  p.raender_mm = {15.9f, 18, 20, 22};
  return p;
}

// The short name starts the names of the delivered files, such as b1-ebook.epub, while ordner is
// the volume's folder.
Band band() {
  Band b;
  b.ordner = "band1";
  b.untertitel = "Erster Band";
  b.kurzname = "b1";
  return b;
}

TEST(Verlagszahlen, DecimalCommaAndPortalSizes) {
  const Druckportale vorgabe = druckportale(kern::portalregeln_vorgabe());
  Paketwerte w = paketwerte(profil(), band(), 200, vorgabe);
  std::string kdp = liesmich_kdp(w, {}), tolino = liesmich_tolino(w, {}), web = liesmich_webpublishing(w, {});
  // 170 / 25.4 = 6.69 and 240 / 25.4 = 9.45 inches. The guides write a decimal comma, so the
  // searched text does too.
  EXPECT_THAT(kdp, HasSubstr("**17,0 × 24,0 cm** (`6,69 × 9,45 Zoll`)"));
  EXPECT_THAT(kdp, HasSubstr("`200 × 0,0572 mm` = **`11,44 mm`**"));
  // Two covers, two bleeds and the spine: 340 + 6.4 + 11.44 = 357.84 mm, and 240 + 6.4 = 246.40 mm
  // in height.
  EXPECT_THAT(kdp, HasSubstr("**`357,84 mm × 246,40 mm`**"));
  EXPECT_THAT(kdp, HasSubstr("Bundsteg (Innen): `15,9 mm` (KDP-Minimum bei 200 Seiten: `15,9 mm`)"));
  EXPECT_THAT(kdp, HasSubstr("umlaufend **`3,2 mm`**"));
  EXPECT_THAT(tolino, HasSubstr("(`200 ÷ 4 = 50` Druckbögen"));
  // The same inner margin of 15.9 mm appears here rounded to whole millimetres, while the KDP
  // guide keeps one decimal.
  EXPECT_THAT(tolino, HasSubstr("Innensteg `16 mm`, Außensteg `18 mm`, Kopfsteg `20 mm`, Fußsteg `22 mm`."));
  // 200 × 0.055 = 11.5 mm of spine, so the width is 340 + 6 + 11.5 = 357.5 mm.
  EXPECT_THAT(tolino, HasSubstr("**Umschlag-Maße (`357,50 mm × 246,00 mm`):**"));
  EXPECT_THAT(tolino, HasSubstr("Buchrücken: **`11,50 mm`**"));
  EXPECT_THAT(tolino, HasSubstr("Bleed): **`3,0 mm`**"));
  EXPECT_THAT(web, StartsWith("# Webpublishing-Paket (Reihe – Erster Band)\n\n"));
  EXPECT_THAT(web, HasSubstr("über eure Webseite:\n"));
  EXPECT_THAT(web, HasSubstr("im Format **17,0 × 24,0 cm**"));
  for (const auto& text : {kdp, tolino, web}) {
    // A guide ends with its last sentence and exactly one line break, so an optional section at
    // the end must not leave a blank line behind.
    EXPECT_TRUE(text.ends_with(".\n") || text.ends_with(")\n")) << text;
    EXPECT_FALSE(text.ends_with("\n\n"));
  }

  Profil zwei = profil();
  // The sites are joined by commas with "und" before the last one. The profile without sites, used
  // above, falls back to "eure Webseite".
  zwei.webseiten = {"a", "b"};
  EXPECT_THAT(liesmich_webpublishing(paketwerte(zwei, band(), 4, vorgabe), {}), HasSubstr("über **`a`** und **`b`**:\n"));
  zwei.webseiten = {"a", "b", "c"};
  EXPECT_THAT(liesmich_webpublishing(paketwerte(zwei, band(), 4, vorgabe), {}),
              HasSubstr("über **`a`**, **`b`** und **`c`**:\n"));
}

// The guides state the paper thickness and bleed of the volume's portal rules, the book's own
// trim size, and the built-in values for a portal the rules do not hold.
TEST(Verlagszahlen, PortalRulesGiveThicknessAndBleed) {
  kern::Portalregeln regeln = kern::portalregeln_vorgabe();
  regeln.portale[0].ruecken_mm_pro_seite = 0.06f;
  regeln.portale[0].beschnitt_mm = 5;
  // This differs from the book's 170 × 240 mm on purpose: if the rules' format were used, the
  // cover size expected below would not come out.
  regeln.portale[0].druck_format_mm = {190, 270};
  // Takes the last portal out of the rules, so that the KDP values checked below have to come from
  // the built-in ones.
  regeln.portale.pop_back();
  const Druckportale portale = druckportale(regeln);
  EXPECT_EQ(portale.tolino.name, "Tolino");
  EXPECT_EQ(portale.kdp.name, "KDP");
  EXPECT_FLOAT_EQ(portale.kdp.ruecken_mm_pro_seite, 0.0572f);
  const Paketwerte w = paketwerte(profil(), band(), 300, portale);
  const std::string tolino = liesmich_tolino(w, {});
  // 340 + 2 × 5 + 300 × 0.06 = 368 mm wide and 240 + 10 = 250 mm high, from the changed rules and
  // the book's own size.
  EXPECT_THAT(tolino, HasSubstr("**Umschlag-Maße (`368,00 mm × 250,00 mm`):**"));
  EXPECT_THAT(tolino, HasSubstr("Buchrücken: **`18,00 mm`**"));
  EXPECT_THAT(tolino, HasSubstr("Bleed): **`5,0 mm`**"));
  // An entry called "Amazon KDP" also counts as KDP: its 0.06 mm replaces the built-in 0.0572 and
  // is printed with four decimals.
  regeln.portale[0].name = "Amazon KDP";
  EXPECT_THAT(liesmich_kdp(paketwerte(profil(), band(), 300, druckportale(regeln)), {}),
              HasSubstr("`300 × 0,0600 mm` = **`18,00 mm`**"));
}

// A 12-page book is below the portals' 24-page minimum: each guide names that requirement as
// unmet, the Tolino guide before the requirements met.
TEST(Verlagszahlen, UnmetPageMinimumIsNamed) {
  const Druckportale vorgabe = druckportale(kern::portalregeln_vorgabe());
  EXPECT_EQ(seitenzahl_mangel(vorgabe.tolino, 12), "Der Buchblock hat 12 Seiten; Tolino verlangt mindestens 24.");
  EXPECT_EQ(seitenzahl_mangel(vorgabe.kdp, 900), "Der Buchblock hat 900 Seiten; KDP druckt höchstens 828.");
  // The minimum itself is allowed, so exactly 24 pages give no complaint.
  EXPECT_EQ(seitenzahl_mangel(vorgabe.tolino, 24), std::nullopt);
  const std::string klein = liesmich_tolino(paketwerte(profil(), band(), 12, vorgabe), {});
  const auto mangel = klein.find("### Nicht erfüllte Tolino-Media-Pflichtvorgaben:\n* **Seitenzahl:** Der Buchblock hat 12 "
                                 "Seiten; Tolino verlangt mindestens 24. Vor dem Hochladen muss der Buchblock wachsen.");
  // Has to hold before the comparison, since npos is the largest value and would make the order
  // check meaningless.
  ASSERT_NE(mangel, std::string::npos);
  EXPECT_LT(mangel, klein.find("### Erfüllte Tolino-Media-Pflichtvorgaben:"));
  EXPECT_THAT(liesmich_kdp(paketwerte(profil(), band(), 12, vorgabe), {}),
              HasSubstr("### Nicht erfüllte KDP-Pflichtvorgaben:\n* **Seitenzahl:** Der Buchblock hat 12 Seiten; KDP "
                        "verlangt mindestens 24. Vor dem Hochladen muss der Buchblock wachsen."));
  // Too many pages turn the advice around: the book has to shrink, not grow.
  EXPECT_THAT(liesmich_kdp(paketwerte(profil(), band(), 900, vorgabe), {}),
              HasSubstr("KDP druckt höchstens 828. Vor dem Hochladen muss der Buchblock schrumpfen."));
  // With 200 pages both limits are met, and the whole section has to disappear, heading included.
  for (const std::string& text : {liesmich_tolino(paketwerte(profil(), band(), 200, vorgabe), {}),
                                  liesmich_kdp(paketwerte(profil(), band(), 200, vorgabe), {})})
    EXPECT_THAT(text, Not(HasSubstr("Nicht erfüllt")));
}

// A file the build could not make is not listed for upload; the guide names it and its reason.
TEST(Verlagszahlen, MissingFilesAreNamedWithTheirReason) {
  const Paketwerte w = paketwerte(profil(), band(), 200, druckportale(kern::portalregeln_vorgabe()));
  // One list covers the whole build, so it holds files of all three folders, and each guide has to
  // pick out its own.
  const Fehlliste fehlt = {{"b1-kdp-taschenbuch-umschlag.pdf", "klappentext.md fehlt"},
                           {"b1-kdp-kindle-cover-1600x2560.jpg", "Kein Cover gefunden."},
                           {"b1-tolino-taschenbuch-umschlag.pdf", "klappentext.md fehlt"},
                           {"b1-tolino-ebook-cover-1600x2560.jpg", "Kein Cover gefunden."},
                           {"b1-cover.png", "Kein Cover gefunden."}};
  for (const std::string& text : {liesmich_kdp(w, fehlt), liesmich_tolino(w, fehlt), liesmich_webpublishing(w, fehlt)}) {
    const auto abschnitt = text.find("## Nicht erzeugte Dateien\n");
    ASSERT_NE(abschnitt, std::string::npos) << text;
    for (const Fehlende& f : fehlt) {
      const auto stelle = text.find(f.datei);
      // A file that belongs to another folder is not named in this guide, so there is nothing to
      // check for it.
      if (stelle == std::string::npos) continue;
      // The search finds the first mention, so a position after the heading proves that the file
      // is not offered for upload further up.
      EXPECT_GT(stelle, abschnitt) << f.datei;
      EXPECT_THAT(text, HasSubstr(fmt::format("* `{}`: {}\n", f.datei, f.grund)));
    }
  }
  // Files that were made stay in the guide, and an empty list leaves the section out.
  EXPECT_THAT(liesmich_kdp(w, fehlt), HasSubstr("`b1-kdp-buchblock-sw.pdf`"));
  EXPECT_THAT(liesmich_kdp(w, {}), Not(HasSubstr("Nicht erzeugte")));
}

TEST(ShopCover, ScaledCentredOnTheCanvas) {
  testhilfe::TempOrdner ordner;
  struct Fall {
    int w, h;
    int zeile_bild, zeile_rand;  // a row inside the picture, and one of the bands (-1: none)
  };
  // 800 × 1000 doubles to 1600 × 2000 on the 2560 rows, so the bands are 280 rows high: 279 is the
  // last band row and 280 the first of the picture. 3200 × 2000 halves to 1600 × 1000 with bands
  // of 780. At 1600 × 3000 the picture reaches down to the last row, 2559.
  for (const Fall& fall : {Fall{1600, 2560, 1280, -1}, Fall{800, 1000, 280, 279}, Fall{1600, 3000, 2559, -1},
                           Fall{3200, 2000, 780, 779}}) {
    // A PNG name over JPEG bytes: the image is decoded by what it holds.
    datei_schreiben(ordner / "cover.png", testhilfe::jpeg_bild(fall.w, fall.h, {200, 40, 40}));
    ASSERT_TRUE(shop_cover_bilder(ordner / "cover.png", ordner / "shop.jpg"));
    std::string jpeg = datei_lesen(ordner / "shop.jpg");
    // The resolution a shop reads from the file: 300 dpi across and down.
    {
      auto gelesen = kern::bild_oeffnen(jpeg);
      ASSERT_TRUE(gelesen) << gelesen.error();
      // The library keeps the resolution in pixels per millimetre, so the factor 25.4 turns it
      // into dots per inch.
      EXPECT_NEAR(vips_image_get_xres(gelesen->get()) * 25.4, 300.0, 0.5);
      EXPECT_NEAR(vips_image_get_yres(gelesen->get()) * 25.4, 300.0, 0.5);
    }
    auto bild = testhilfe::bild_probe(jpeg, 800, fall.zeile_bild);
    EXPECT_EQ(bild.breite, 1600);
    EXPECT_EQ(bild.hoehe, 2560);
    // The tolerance leaves room for JPEG rounding, as the picture has been compressed twice by
    // now.
    EXPECT_NEAR(bild.farbe[0], 200, 6) << fall.w << "x" << fall.h;
    EXPECT_NEAR(bild.farbe[1], 40, 6);
    if (fall.zeile_rand >= 0) {
      for (int x : {0, 10, 800, 1599}) {
        // Four rows away from the edge, because JPEG blurs the colours where picture and band
        // meet.
        auto rand = testhilfe::bild_probe(jpeg, x, fall.zeile_rand - 4);
        EXPECT_NEAR(rand.farbe[0], 0x0B, 4) << x;
        EXPECT_NEAR(rand.farbe[2], 0x20, 4) << x;
        // The same distance mirrored at the bottom: for 279 this is row 2284, four rows into the
        // lower band that starts at 2280. Equal bands at both ends show that the picture is
        // centred.
        auto unten = testhilfe::bild_probe(jpeg, x, 2559 - fall.zeile_rand + 4);
        EXPECT_NEAR(unten.farbe[2], 0x20, 4) << x;
      }
    }
  }
  datei_schreiben(ordner / "kaputt.png", "kein Bild");
  auto kaputt = shop_cover_bilder(ordner / "kaputt.png", ordner / "shop.jpg");
  ASSERT_FALSE(kaputt);
  // Errors begin with the path they concern: here the source, below the target.
  EXPECT_THAT(kaputt.error(), StartsWith((ordner / "kaputt.png").string() + ": "));
  // A target under a file can never be written.
  auto ziel = shop_cover_bilder(ordner / "cover.png", ordner / "kaputt.png/shop.jpg");
  ASSERT_FALSE(ziel);
  EXPECT_THAT(ziel.error(), StartsWith((ordner / "kaputt.png/shop.jpg").string() + ": "));
}

// Builds a small project with print files, an ebook, a blurb and a cover, and runs the folder step
// on it. Hints and the portals asked for a cover gather in members, so a test that runs the step
// twice has to clear them in between.
class Verlagsordner : public ::testing::Test {
 protected:
  void SetUp() override {
    // Short words stand in for the documents, which are copied and not parsed, so a test can tell
    // by the content which source a file came from. The cover is a real picture, because it gets
    // scaled.
    datei_schreiben(ordner_ / "build/b1-print-farbe.pdf", "farbe");
    datei_schreiben(ordner_ / "build/b1-print-sw.pdf", "sw");
    datei_schreiben(ordner_ / "build/b1-ebook.epub", "epub");
    datei_schreiben(ordner_ / "band1/klappentext.md", "Klappe");
    datei_schreiben(ordner_ / "band1/cover.png", testhilfe::png_bild(800, 1000));
  }

  // Runs the step for 200 pages. The callback takes the place of the cover typesetting: it fails
  // for KDP and writes a small file for the other portal, so one run shows both outcomes.
  std::expected<Dateiliste, std::string> schreiben(std::optional<std::filesystem::path> cover = std::nullopt) {
    Verlagsauftrag a{ordner_.pfad(), ordner_ / "band1", profil_, band_, ordner_ / "build/b1-print-farbe.pdf",
                     ordner_ / "build/b1-print-sw.pdf", ordner_ / "build/b1-ebook.epub", 200, cover,
                     [this](const DruckPortal& portal, const std::filesystem::path& ziel)
                         -> std::expected<void, std::string> {
                       // Noted before the failure, so the list shows which portals were asked and
                       // in what order, not which ones succeeded.
                       portale_.push_back(portal.name);
                       if (portal.name == "KDP") return std::unexpected(std::string("kaputt"));
                       datei_schreiben(ziel, "%PDF");
                       return {};
                     }};
    return verlagsordner_schreiben(a, hinweise_);
  }

  // Cuts off the temporary folder, whose path is not fixed, so the lists can be compared with
  // plain names.
  std::vector<std::string> relativ(const Dateiliste& liste) {
    std::vector<std::string> namen;
    for (const auto& p : liste) namen.push_back(p.lexically_relative(ordner_.pfad()).string());
    return namen;
  }

  testhilfe::TempOrdner ordner_;
  Profil profil_ = profil();
  Band band_ = band();
  std::vector<std::string> hinweise_;
  std::vector<std::string> portale_;
};

TEST_F(Verlagsordner, EveryFileInOrderAndAFailedCoverIsAWarning) {
  auto liste = schreiben();
  ASSERT_TRUE(liste) << liste.error();
  // The order counts: first the blurbs of the three folders, then each folder's files with its
  // guide last. The KDP paperback cover is missing, as its callback failed, while the rest of that
  // folder is still there. No cover path was passed, so the pictures come from the volume's
  // cover.png.
  EXPECT_THAT(relativ(*liste),
              ElementsAre("tolino/KLAPPENTEXT.md", "kdp/KLAPPENTEXT.md", "webpublishing/KLAPPENTEXT.md",
                          "webpublishing/b1-farbausgabe.pdf", "webpublishing/b1-ebook.epub", "webpublishing/b1-cover.png",
                          "webpublishing/LIESMICH-WEBPUBLISHING.md", "kdp/b1-kdp-buchblock-sw.pdf",
                          "kdp/b1-kdp-kindle-ebook.epub", "kdp/b1-kdp-kindle-cover-1600x2560.jpg", "kdp/LIESMICH-KDP.md",
                          "tolino/b1-tolino-buchblock-sw.pdf", "tolino/b1-tolino-ebook.epub",
                          "tolino/b1-tolino-ebook-cover-1600x2560.jpg", "tolino/b1-tolino-taschenbuch-umschlag.pdf",
                          "tolino/LIESMICH-TOLINO.md"));
  EXPECT_THAT(hinweise_, ElementsAre("KDP-Umschlag nicht erzeugt: kaputt"));
  EXPECT_THAT(portale_, ElementsAre("KDP", "Tolino"));
  EXPECT_EQ(datei_lesen(ordner_ / "kdp/KLAPPENTEXT.md"), "Klappe");
  EXPECT_EQ(datei_lesen(ordner_ / "kdp/b1-kdp-buchblock-sw.pdf"), "sw");
  // The web cover is what its guide says: 1700 × 2400 px at 300 dpi (11811 pixels a metre).
  const std::string web = datei_lesen(ordner_ / "webpublishing/b1-cover.png");
  EXPECT_EQ(testhilfe::bild_probe(web, 0, 0).breite, 1700);
  EXPECT_EQ(testhilfe::bild_probe(web, 0, 0).hoehe, 2400);
  // In a PNG the four letters of the chunk type are followed by the pixels per unit across and
  // then down, four bytes each; hence the offsets 4 and 8 below.
  const std::size_t phys = web.find("pHYs");
  ASSERT_NE(phys, std::string::npos);
  auto be32 = [&](std::size_t i) {
    std::uint32_t n = 0;
    // Highest byte first, as PNG stores numbers. The cast keeps bytes from 0x80 up from turning
    // negative and spoiling the bits above them.
    for (std::size_t k = 0; k < 4; ++k) n = (n << 8) | static_cast<unsigned char>(web[i + k]);
    return n;
  };
  // 300 dots per inch divided by 0.0254 m gives 11811.02, stored as a whole number.
  EXPECT_EQ(be32(phys + 4), 11811u);
  EXPECT_EQ(be32(phys + 8), 11811u);
  EXPECT_THAT(datei_lesen(ordner_ / "webpublishing/LIESMICH-WEBPUBLISHING.md"), HasSubstr("`1700 × 2400 px`, 300 dpi"));
  // Both shops get the same picture, byte for byte.
  EXPECT_EQ(datei_lesen(ordner_ / "kdp/b1-kdp-kindle-cover-1600x2560.jpg"),
            datei_lesen(ordner_ / "tolino/b1-tolino-ebook-cover-1600x2560.jpg"));
  EXPECT_EQ(testhilfe::bild_probe(datei_lesen(ordner_ / "kdp/b1-kdp-kindle-cover-1600x2560.jpg"), 0, 0).hoehe, 2560);
}

TEST_F(Verlagsordner, ShopTextWinsAndMissingTextsOrCoverAreNoError) {
  // The ordinary blurb is still there, so this shows which of the two is preferred.
  datei_schreiben(ordner_ / "band1/klappentext-shop.md", "Shop");
  ASSERT_TRUE(schreiben());
  EXPECT_EQ(datei_lesen(ordner_ / "tolino/KLAPPENTEXT.md"), "Shop");

  // Clears the first run's folders, so that what the second run leaves out cannot linger as an old
  // file.
  std::filesystem::remove_all(ordner_ / "tolino");
  std::filesystem::remove_all(ordner_ / "kdp");
  std::filesystem::remove_all(ordner_ / "webpublishing");
  std::filesystem::remove(ordner_ / "band1/klappentext-shop.md");
  std::filesystem::remove(ordner_ / "band1/klappentext.md");
  std::filesystem::remove(ordner_ / "band1/cover.png");
  // The step adds to this list, and the first run has already left its KDP hint there.
  hinweise_.clear();
  // The path passed in names a picture that does not exist. The step goes on without cover
  // pictures and adds no hint about them.
  auto liste = schreiben(ordner_ / "band1/fehlt.png");
  ASSERT_TRUE(liste);
  // The missing blurb is reported once, although it would have gone into three folders.
  EXPECT_THAT(hinweise_, ElementsAre("band1/klappentext.md fehlt – KLAPPENTEXT.md nicht geschrieben.",
                                     "KDP-Umschlag nicht erzeugt: kaputt"));
  EXPECT_THAT(relativ(*liste), ElementsAre("webpublishing/b1-farbausgabe.pdf", "webpublishing/b1-ebook.epub",
                                           "webpublishing/LIESMICH-WEBPUBLISHING.md", "kdp/b1-kdp-buchblock-sw.pdf",
                                           "kdp/b1-kdp-kindle-ebook.epub", "kdp/LIESMICH-KDP.md",
                                           "tolino/b1-tolino-buchblock-sw.pdf", "tolino/b1-tolino-ebook.epub",
                                           "tolino/b1-tolino-taschenbuch-umschlag.pdf", "tolino/LIESMICH-TOLINO.md"));
}

TEST_F(Verlagsordner, FolderThatCannotBeMadeEndsTheStep) {
  // A plain file takes the folder's name, so the folder cannot be created.
  datei_schreiben(ordner_ / "kdp", "eine Datei, kein Ordner");
  auto liste = schreiben();
  // Unlike a failed cover, this gives no list at all, and the error starts with the path that
  // stood in the way.
  ASSERT_FALSE(liste);
  EXPECT_THAT(liste.error(), StartsWith((ordner_ / "kdp").string() + ": "));
}

}  // namespace

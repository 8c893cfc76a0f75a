/*
 * Builds complete volumes from a copy of the sample series and inspects what was written: PDFs
 * through command-line tools such as pdfinfo and pdftotext, e-books through their zip entries and
 * epubcheck. A fixture test first changes files or the profile, then calls setzen with a volume's
 * index, and then compares the returned file list, notes and page count with the disk. Free
 * helpers turn the tools' output into sizes, lines and words. The lookup of output folder and
 * cover is tested without a build.
 */
#include "satz/buchbau/setzen.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <ranges>
#include <regex>
#include <sstream>

#include <fmt/format.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gemeinsam/epub_pruefung.hpp"
#include "gemeinsam/pruefwerkzeuge.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/testbilder.hpp"
#include "gemeinsam/zip_lesen.hpp"
#include "kern/cover/bild.hpp"
#include "kern/cover/portale.hpp"
#include "satz/buchbau/banddaten.hpp"

namespace {

using namespace satz;
namespace fs = std::filesystem;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

// The sample series copied to a fresh folder and built as the workbench builds it.
class BuchSetzen : public ::testing::Test {
 protected:
  void SetUp() override {
    // Working on a copy lets a test rewrite chapters, add links and leave output behind without
    // touching the sample.
    fs::copy(fs::path(ZANDOREL_TESTDATEN) / "reihe", reihe_, fs::copy_options::recursive);
    auto geladen = profil_laden(reihe_);
    // A fatal failure in SetUp makes GoogleTest skip the test body, which would otherwise index
    // into an empty list of volumes.
    ASSERT_TRUE(geladen) << geladen.error();
    profil_ = std::move(*geladen);
  }

  // The volume is given by its index in the profile, so 0 is band-1. The optional bytes stand for
  // an image from the cover designer; left out, the build has to look for a cover itself.
  std::expected<SatzErgebnis, std::string> setzen(std::size_t band, std::optional<std::span<const std::uint8_t>> cover = {}) {
    // Filled by position, so the order here has to follow the members of the struct. Profile and
    // volume are taken at the time of the call, which is how changes a test makes to profil_ take
    // effect.
    Satzauftrag auftrag{cover, std::nullopt, reihe_, reihe_ / profil_.baende[band].ordner, profil_,
                        profil_.baende[band], stil_};
    // Cleared before the run, so afterwards the list holds the steps of the latest call and not a
    // sum over several.
    schritte_.clear();
    // The step text is copied into a string, since a view need not outlive the callback.
    return buch_setzen(auftrag, [this](std::string_view s) { schritte_.emplace_back(s); });
  }

  // Paths relative to the series folder, in the order the build returned them, so expected lists
  // need not know the temporary folder.
  std::vector<std::string> namen(const SatzErgebnis& e) {
    std::vector<std::string> liste;
    for (const auto& d : e.dateien) liste.push_back(d.pfad.lexically_relative(reihe_).string());
    return liste;
  }

  // Takes the number behind "Pages:" in pdfinfo's output, and 0 if there is no such line. The six
  // skipped characters are the label itself; stoul passes over the blanks that follow.
  static std::uint32_t seiten(const fs::path& pdf) {
    std::istringstream info(testhilfe::ausgabe_von("pdfinfo", {pdf.string()}));
    for (std::string zeile; std::getline(info, zeile);) {
      if (zeile.starts_with("Pages:")) return static_cast<std::uint32_t>(std::stoul(zeile.substr(6)));
    }
    return 0;
  }

  // Every font of the PDF is embedded (the "emb" column of pdffonts).
  static void schriften_eingebettet(const fs::path& pdf) {
    std::istringstream liste(testhilfe::ausgabe_von("pdffonts", {pdf.string()}));
    std::string zeile;
    // The first two lines are the column heads and the dashes under them.
    std::getline(liste, zeile);
    std::getline(liste, zeile);
    int schriften = 0;
    while (std::getline(liste, zeile)) {
      std::istringstream spalten(zeile);
      std::vector<std::string> teile{std::istream_iterator<std::string>(spalten), {}};
      // ASSERT leaves the function with a plain return, which is why this helper returns void.
      ASSERT_GE(teile.size(), 6u) << zeile;
      // Counted from the right, because a font type may contain a blank and shift the columns from
      // the left. The last five are emb, sub, uni and the two numbers of the object ID, so emb is
      // fifth from the end.
      EXPECT_EQ(teile[teile.size() - 5], "yes") << pdf << ": " << zeile;
      ++schriften;
    }
    // Without this, a PDF that lists no fonts would pass, as the loop would have checked nothing.
    EXPECT_GT(schriften, 0) << pdf;
  }

  // Must stay above reihe_, whose initialiser uses it: members are initialised in the order of
  // their declaration.
  testhilfe::TempOrdner ordner_;
  fs::path reihe_ = ordner_ / "reihe";
  Profil profil_;
  Satzstil stil_;
  // The step names the build reported through its callback during the latest setzen.
  std::vector<std::string> schritte_;
};

// The complete build of the first volume. ElementsAre fixes the order as well as the content, so a
// new step or output file has to be entered here at its proper place.
TEST_F(BuchSetzen, SampleVolumeIntoEveryOutput) {
  auto ergebnis = setzen(0);
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  EXPECT_THAT(schritte_, ElementsAre("Texte lesen und übersetzen", "Druck-PDF in Farbe setzen",
                                     "Druck-PDF in Graustufen setzen", "EPUB 3 schreiben",
                                     "Verlagsordner und Umschläge (tolino/, kdp/, webpublishing/)"));
  EXPECT_THAT(namen(*ergebnis),
              ElementsAre("build/grundlagen-gesamt.md", "build/grundlagen-print-farbe.pdf", "build/grundlagen-print-sw.pdf",
                          "build/grundlagen-ebook.epub", "tolino/KLAPPENTEXT.md", "kdp/KLAPPENTEXT.md",
                          "webpublishing/KLAPPENTEXT.md", "webpublishing/grundlagen-farbausgabe.pdf",
                          "webpublishing/grundlagen-ebook.epub", "webpublishing/grundlagen-cover.png",
                          "webpublishing/LIESMICH-WEBPUBLISHING.md", "kdp/grundlagen-kdp-buchblock-sw.pdf",
                          "kdp/grundlagen-kdp-kindle-ebook.epub", "kdp/grundlagen-kdp-kindle-cover-1600x2560.jpg",
                          "kdp/grundlagen-kdp-taschenbuch-umschlag.pdf", "kdp/LIESMICH-KDP.md",
                          "tolino/grundlagen-tolino-buchblock-sw.pdf", "tolino/grundlagen-tolino-ebook.epub",
                          "tolino/grundlagen-tolino-ebook-cover-1600x2560.jpg",
                          "tolino/grundlagen-tolino-taschenbuch-umschlag.pdf", "tolino/LIESMICH-TOLINO.md"));
  for (const auto& datei : ergebnis->dateien) {
    // The reported size must be that of the finished file; one taken before the last write would
    // differ.
    EXPECT_EQ(datei.groesse, fs::file_size(datei.pfad)) << datei.pfad;
    EXPECT_GT(datei.groesse, 0u) << datei.pfad;
  }
  // The hostile sentence's script tag is left out of the text, its words kept and named.
  EXPECT_EQ(ergebnis->hinweise.front(), "kapitel-1.md: HTML-Tags im Fließtext ausgelassen, ihr Text bleibt: <script>");
  EXPECT_EQ(ergebnis->hinweise.at(1), "buchbau.yaml, Zeile 7: Datei fehlt.md nicht gefunden, wird übersprungen.");
  // The print covers are made; the volume has no ISBN, so Tolino's barcode area stays white.
  EXPECT_THAT(ergebnis->hinweise, ::testing::Not(Contains(HasSubstr("-Umschlag nicht erzeugt: "))));
  EXPECT_EQ(ergebnis->hinweise.back(),
            "Tolino-Umschlag: Keine ISBN in den Buchdaten: Es bleibt ein weißes Feld für den Barcode aus dem "
            "Tolino-Dashboard.");
  EXPECT_THAT(ergebnis->hinweise, ::testing::Not(Contains(HasSubstr("Kein Cover gefunden"))));

  fs::path build = reihe_ / "build";
  std::uint32_t grau = seiten(build / "grundlagen-print-sw.pdf");
  // The page count in the result is that of the grey print, without the cover pages of the colour
  // print.
  EXPECT_EQ(grau, ergebnis->seiten);
  EXPECT_GT(grau, 4u);
  // The inside is filled up to a multiple of four, and the Tolino instructions checked below print
  // that very division.
  EXPECT_EQ(grau % 4, 0u);
  EXPECT_GT(seiten(build / "grundlagen-print-farbe.pdf"), 0u);
  schriften_eingebettet(build / "grundlagen-print-farbe.pdf");
  schriften_eingebettet(build / "grundlagen-print-sw.pdf");

  // The combined source is title matter, chapter 1 and chapter 2 with a blank line between them.
  // The source that was not found leaves no gap.
  EXPECT_EQ(datei_lesen(build / "grundlagen-gesamt.md"),
            datei_lesen(reihe_ / "band-1/titelei.md") + "\n\n" + datei_lesen(reihe_ / "band-1/kapitel-1.md") + "\n\n" +
                datei_lesen(reihe_ / "band-1/kapitel-2.typ"));
  // This volume brings its own cover, so no copy is put into the build folder; with an image from
  // the designer one is written there.
  EXPECT_FALSE(fs::exists(build / "grundlagen-cover.png"));

  fs::path epub = build / "grundlagen-ebook.epub";
  EXPECT_EQ(testhilfe::epubcheck(epub), "");
  std::vector<std::string> eintraege = testhilfe::epub_container_pruefen(epub);
  EXPECT_THAT(eintraege, IsSupersetOf({"OEBPS/images/cover.png", "OEBPS/images/speicher.png", "OEBPS/images/foto.jpg",
                                       "OEBPS/sec_01.xhtml", "OEBPS/sec_02.xhtml", "OEBPS/sec_03.xhtml"}));
  // An EPUB container must begin with the entry mimetype, so that the file type can be recognised
  // from its first bytes.
  EXPECT_EQ(eintraege.front(), "mimetype");
  EXPECT_EQ(eintraege.back(), "OEBPS/content.opf");
  EXPECT_EQ(std::ranges::count_if(eintraege, [](const std::string& n) { return n.ends_with(".svg"); }), 1)
      << "the diagram of chapter 1";
  // The map of entries is a temporary; assigning to a string copies the chapter before the map is
  // gone. A missing entry would give an empty string, and the checks below would fail on it.
  std::string kapitel = testhilfe::zip_inhalte(epub)["OEBPS/sec_02.xhtml"];
  EXPECT_THAT(kapitel, HasSubstr("class=\"rubrik-heading rubrik-bughunter\""));
  // The rubric kind from the sample's profile contains a quote and tags; inside the class
  // attribute they have to arrive escaped.
  EXPECT_THAT(kapitel, HasSubstr("class=\"rubrik-heading rubrik-x&quot;&gt;&lt;b&gt;\""));
  EXPECT_THAT(kapitel, HasSubstr("<span class=\"k\">fn</span>"));

  // The shop folder gets the grey print byte for byte, not a second typesetting run.
  EXPECT_EQ(datei_lesen(reihe_ / "kdp/grundlagen-kdp-buchblock-sw.pdf"), datei_lesen(build / "grundlagen-print-sw.pdf"));
  for (const char* jpeg : {"kdp/grundlagen-kdp-kindle-cover-1600x2560.jpg", "tolino/grundlagen-tolino-ebook-cover-1600x2560.jpg"}) {
    auto bild = testhilfe::bild_probe(datei_lesen(reihe_ / jpeg), 0, 0);
    EXPECT_EQ(bild.breite, 1600) << jpeg;
    EXPECT_EQ(bild.hoehe, 2560) << jpeg;
  }
  std::string tolino = datei_lesen(reihe_ / "tolino/LIESMICH-TOLINO.md");
  // The number is put into the text three times: with 24 pages it reads 24 ÷ 4 = 6.
  EXPECT_THAT(tolino, HasSubstr(fmt::format("exakt **{} Seiten** (`{} ÷ 4 = {}`", grau, grau, grau / 4)));
  EXPECT_THAT(tolino, HasSubstr("Innensteg `16 mm`"));
  EXPECT_THAT(datei_lesen(reihe_ / "kdp/LIESMICH-KDP.md"), HasSubstr("Bundsteg (Innen): `15,9 mm`"));
  EXPECT_THAT(datei_lesen(reihe_ / "webpublishing/LIESMICH-WEBPUBLISHING.md"),
              HasSubstr("über **`https://example.org`** und **`https://beispiel.de`**:"));
}

// The second volume lacks a cover and a blurb, and one of its listed sources is not found. These
// gaps are notes and not errors: the build succeeds and leaves out what depends on them.
TEST_F(BuchSetzen, VolumeWithoutCoverTextOrOwnImages) {
  auto ergebnis = setzen(1);
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  EXPECT_THAT(ergebnis->hinweise,
              IsSupersetOf({"buchbau.yaml, Zeile 7: Datei kapitel-2.typ nicht gefunden, wird übersprungen.",
                            "Kein Cover gefunden (cover.png im Bandordner oder Bereich „Cover“) – PDF und EPUB ohne Titelbild.",
                            "band-2/klappentext.md fehlt – KLAPPENTEXT.md nicht geschrieben."}));
  fs::path epub = reihe_ / "build/praxis-ebook.epub";
  auto inhalte = testhilfe::zip_inhalte(epub);
  EXPECT_TRUE(inhalte.contains("OEBPS/images/logo.png"));
  // Without a cover there is no cover page in the e-book and, further down, no cover image for the
  // shop.
  EXPECT_FALSE(inhalte.contains("OEBPS/cover.xhtml"));
  EXPECT_EQ(testhilfe::xmllint(inhalte["OEBPS/content.opf"]), "");
  EXPECT_EQ(testhilfe::epubcheck(epub), "");
  EXPECT_FALSE(fs::exists(reihe_ / "kdp/praxis-kdp-kindle-cover-1600x2560.jpg"));
  EXPECT_EQ(seiten(reihe_ / "build/praxis-print-sw.pdf") % 4, 0u);
}

TEST_F(BuchSetzen, CoverFromTheDesignerWhenTheVolumeHasNone) {
  std::string png = testhilfe::png_bild(170, 240);
  // A view of the bytes in png, so that string has to stay alive and unchanged until setzen
  // returns.
  std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
  auto ergebnis = setzen(1, bytes);
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  // The designer's image is stored unchanged in the build folder under the volume's short name,
  // and the e-book carries it under the same name.
  EXPECT_EQ(datei_lesen(reihe_ / "build/praxis-cover.png"), png);
  // Written, but not reported: the stored cover is left out of the returned file list.
  EXPECT_THAT(namen(*ergebnis), ::testing::Not(Contains("build/praxis-cover.png")));
  EXPECT_THAT(ergebnis->hinweise, ::testing::Not(Contains(HasSubstr("Kein Cover gefunden"))));
  EXPECT_TRUE(testhilfe::zip_inhalte(reihe_ / "build/praxis-ebook.epub").contains("OEBPS/images/praxis-cover.png"));
}

// A link in the images folder and a cover.png that lead out of the series put nothing of what
// they point to into any output; a link that stays inside the series still serves.
TEST_F(BuchSetzen, LinksOutOfTheSeriesAreNeverRead) {
  // Next to the series in the same temporary folder, hence outside both the volume's and the
  // series' folder.
  const fs::path aussen = ordner_ / "aussen";
  // Different sizes give different bytes, so the search at the end can tell the two images apart.
  const std::string geheim = testhilfe::png_bild(20, 20), umschlag = testhilfe::png_bild(170, 240);
  datei_schreiben(aussen / "geheim.png", geheim);
  datei_schreiben(aussen / "umschlag.png", umschlag);
  // Three cases: an image link leading out, one leading to another volume inside the series, and a
  // cover leading out.
  fs::create_symlink(aussen / "geheim.png", reihe_ / "images/link.png");
  fs::create_symlink(reihe_ / "band-1/images/speicher.png", reihe_ / "images/innen.png");
  fs::create_symlink(aussen / "umschlag.png", reihe_ / "band-2/cover.png");
  auto ergebnis = setzen(1);
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  const std::string cover_hinweis = fmt::format("Cover {} liegt außerhalb von Band- und Reihenordner und wird nicht gelesen.",
                                                (reihe_ / "band-2/cover.png").string());
  // Counted instead of merely looked for: several outputs need the cover, yet the note may stand
  // just once.
  EXPECT_EQ(std::ranges::count(ergebnis->hinweise, cover_hinweis), 1);
  EXPECT_THAT(ergebnis->hinweise,
              IsSupersetOf({"Kein Cover gefunden (cover.png im Bandordner oder Bereich „Cover“) – PDF und EPUB ohne Titelbild.",
                            "Bild link.png liegt außerhalb von Band- und Reihenordner und wird nicht gelesen."}));
  const fs::path epub = reihe_ / "build/praxis-ebook.epub";
  auto inhalte = testhilfe::zip_inhalte(epub);
  // The link's target lies in the other volume's folder, so the border that counts is the series
  // folder. The e-book holds the target's content under the link's name.
  EXPECT_EQ(inhalte["OEBPS/images/innen.png"], datei_lesen(reihe_ / "band-1/images/speicher.png"));
  EXPECT_FALSE(inhalte.contains("OEBPS/cover.xhtml"));
  // Compared by content rather than by name, so an outside image stored under a different name
  // would be found as well.
  for (const auto& [name, bytes] : inhalte) {
    EXPECT_NE(bytes, geheim) << name;
    EXPECT_NE(bytes, umschlag) << name;
  }
  EXPECT_EQ(testhilfe::epubcheck(epub), "");
  EXPECT_FALSE(fs::exists(reihe_ / "webpublishing/praxis-cover.png"));
  EXPECT_FALSE(fs::exists(reihe_ / "kdp/praxis-kdp-kindle-cover-1600x2560.jpg"));
}

// The first two kinds of fault, a missing folder and an unusable short name, stop the build before
// its first step is reported and before the output folder exists. Missing sources are noticed
// during the first step, so that one has been reported by then.
TEST_F(BuchSetzen, FaultsStopTheBuildWithTheirText) {
  profil_.baende[0].ordner = "gibt-es-nicht";
  auto fehlt = setzen(0);
  ASSERT_FALSE(fehlt);
  EXPECT_EQ(fehlt.error(), fmt::format("Das Verzeichnis „{}“ existiert noch nicht.", (reihe_ / "gibt-es-nicht").string()));
  // Put back, so that the next error can come from the short name alone.
  profil_.baende[0].ordner = "band-1";

  // The short name becomes the start of output names such as grundlagen-print-sw.pdf. A slash or a
  // dot name would turn that into a path to another folder.
  for (const char* kurzname : {"../weg", ".", "..", "a/b"}) {
    profil_.baende[0].kurzname = kurzname;
    auto ungueltig = setzen(0);
    ASSERT_FALSE(ungueltig);
    EXPECT_EQ(ungueltig.error(), fmt::format("Der Kurzname „{}“ in buchbau.yaml ist kein gültiger Dateiname.", kurzname));
  }
  EXPECT_FALSE(fs::exists(reihe_ / "build"));
  // Since setzen clears the list on entry, this speaks for the last of the four runs; the missing
  // build folder speaks for them together.
  EXPECT_TRUE(schritte_.empty());
  profil_.baende[0].kurzname = "grundlagen";

  // A missing file, an absolute path and a path leading out of the volume's folder: none of them
  // counts as a source, so nothing is left to typeset.
  profil_.quellen = {"weg.md", "/etc/passwd", "../buchbau.yaml"};
  // Blanks are trimmed and the dot means the series folder itself, as the lookup test further down
  // shows.
  profil_.ausgabe = " . ";
  auto leer = setzen(0);
  ASSERT_FALSE(leer);
  EXPECT_EQ(leer.error(), fmt::format("Keine Markdown-Quelldateien in „{}“ gefunden.", (reihe_ / "band-1").string()));
  EXPECT_THAT(schritte_, ElementsAre("Texte lesen und übersetzen"));
  EXPECT_FALSE(fs::exists(reihe_ / "build"));
}

// The page size of a one-page PDF in millimetres, from pdfinfo's points.
std::pair<double, double> seitengroesse_mm(const fs::path& pdf) {
  const std::string info = testhilfe::ausgabe_von("pdfinfo", {pdf.string()});
  double b = 0, h = 0;
  const std::size_t stelle = info.find("Page size:");
  // Without a size line, or with fewer than two numbers in it, the result is a pair of zeros,
  // which no comparison with a real cover size will match.
  if (stelle == std::string::npos || std::sscanf(info.c_str() + stelle, "Page size: %lf x %lf", &b, &h) != 2) return {};
  // A point is 1/72 inch and an inch is 25.4 mm, so 595.28 points come to about 210 mm.
  return {b / 72.0 * 25.4, h / 72.0 * 25.4};
}

// Width and height in the designer's row, "W × H mm (…)".
std::pair<double, double> angabe_mm(const std::string& angabe) {
  double b = 0, h = 0;
  const std::size_t mal = angabe.find("× ");
  if (mal == std::string::npos) return {};
  std::sscanf(angabe.c_str(), "%lf", &b);
  // The sign × takes two bytes in UTF-8 and the blank one, so the second number starts three bytes
  // on; the literal's own size keeps that right.
  std::sscanf(angabe.c_str() + mal + std::string_view("× ").size(), "%lf", &h);
  return {b, h};
}

// Right edge of the lines of each page, with their text, from pdftotext's layout boxes.
struct Zeile {
  // Counted from 1 in the order in which pdftotext lists the pages.
  int seite;
  // In points, not millimetres.
  double rechts;
  // The words of the line, joined by single blanks.
  std::string text;
};

std::vector<Zeile> zeilen(const fs::path& pdf) {
  const std::string xml = testhilfe::ausgabe_von("pdftotext", {"-bbox-layout", pdf.string(), "-"});
  std::vector<Zeile> liste;
  int seite = 0;
  // One expression with three alternatives: the start of a page, a line with its right edge in
  // group 1, and a word with its text in group 2.
  const std::regex muster(R"re(<page |<line xMin="[0-9.]+" yMin="[0-9.]+" xMax="([0-9.]+)"|<word [^>]*>([^<]*)</word>)re");
  // Matches come in document order, so a line belongs to the page counted last and a word to the
  // line added last. Searching for the three kinds separately would lose that link.
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), muster); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m.str(0) == "<page ") {
      ++seite;
    } else if (m[1].matched) {
      liste.push_back({seite, std::stod(m.str(1)), ""});
    } else if (!liste.empty()) {
      liste.back().text += (liste.back().text.empty() ? "" : " ") + m.str(2);
    }
  }
  return liste;
}

// What the designer shows is what the build writes: the print cover has the size of the designer's
// row, from the book's trim size and the paper and bleed of the volume's portal rules; front and
// spine name the series' author. The colour print's cover page counts for no number, so both
// prints give every page of text the same number; headings are set ragged, not justified.
TEST_F(BuchSetzen, PrintsAndCoverAgreeWithTheDesigner) {
  kern::Portalregeln regeln = kern::portalregeln_vorgabe();
  // The first portal is the one whose cover is measured below. A spine of 0.08 mm a page and a
  // bleed of 4 mm are set here so that the expected width can be worked out by hand.
  regeln.portale[0].ruecken_mm_pro_seite = 0.08f;
  regeln.portale[0].beschnitt_mm = 4;
  // Saved in the volume's folder, where the build has to pick the rules up by itself; the object
  // in memory serves the designer's side of the comparison.
  ASSERT_TRUE(kern::portalregeln_speichern(regeln, reihe_ / "band-1"));
  // Long enough to need a second line, because the raggedness of a heading shows just where it
  // wraps.
  const std::string kopf = "Ein recht langer Abschnittstitel, der über mehr als eine Zeile läuft und darum umbricht";
  datei_schreiben(reihe_ / "band-1/kapitel-1.md", datei_lesen(reihe_ / "band-1/kapitel-1.md") + "\n\n## " + kopf +
                                                      "\n\nEin Absatz.\n");
  auto ergebnis = setzen(0);
  ASSERT_TRUE(ergebnis) << ergebnis.error();

  // Done after saving, so the file does not contain the profile's trim size: the build has to put
  // it in on its own, as happens here for the designer.
  kern::buchformat_einsetzen(regeln, {profil_.format_mm[0], profil_.format_mm[1]});
  const auto designer = kern::umschlag_masse_text(regeln.portale, ergebnis->seiten, false);
  const auto [breite, hoehe] = angabe_mm(designer.at(0).angabe);
  // Back and front of 170 mm, bleed on both outer sides and the spine: with 100 pages 340 + 8 + 8
  // = 356 mm. The tolerance of 0.06 leaves room for a value rounded to one decimal.
  EXPECT_NEAR(breite, 2 * 170 + 2 * 4 + ergebnis->seiten * 0.08, 0.06) << designer.at(0).angabe;
  const fs::path umschlag = reihe_ / "tolino/grundlagen-tolino-taschenbuch-umschlag.pdf";
  const auto [pdf_breite, pdf_hoehe] = seitengroesse_mm(umschlag);
  EXPECT_NEAR(pdf_breite, breite, 0.06);
  EXPECT_NEAR(pdf_hoehe, hoehe, 0.06);
  EXPECT_THAT(datei_lesen(reihe_ / "tolino/LIESMICH-TOLINO.md"), HasSubstr("Bleed): **`4,0 mm`**"));
  // Front and spine are drawn, not set as text; both take their names from one place.
  const fs::path band = reihe_ / "band-1";
  const kern::CoverDaten vorne = umschlagdaten(banddaten(profil_, profil_.baende[0], band), band);
  EXPECT_EQ(vorne.autor, "Erika Muster & Co.");
  EXPECT_EQ(vorne.titel, "Programmieren lernen");
  EXPECT_EQ(rueckentext(profil_, profil_.baende[0]).autor, vorne.autor);

  const fs::path farbe = reihe_ / "build/grundlagen-print-farbe.pdf", grau = reihe_ / "build/grundlagen-print-sw.pdf";
  const std::uint32_t farbseiten = seiten(farbe);
  // Two cover pages and at least two pages of text, so the loop below has something to compare.
  ASSERT_GT(farbseiten, 3u);
  auto seitentext = [](const fs::path& pdf, std::uint32_t s) {
    return testhilfe::ausgabe_von("pdftotext", {"-f", std::to_string(s), "-l", std::to_string(s), pdf.string(), "-"});
  };
  // The cover and its blank back come first in the colour print, so its page s + 2 is page s of
  // the grey one. Adding on the left avoids subtracting from an unsigned count.
  for (std::uint32_t s = 1; s + 2 <= farbseiten; ++s)
    EXPECT_EQ(seitentext(farbe, s + 2), seitentext(grau, s)) << "Seite " << s;

  const auto alle = zeilen(grau);
  // The last such line is the heading's own; the table of contents names it before.
  const auto erste = std::ranges::find_if(alle | std::views::reverse,
                                          [](const Zeile& z) { return z.text.starts_with("Ein recht langer"); });
  // The iterator is dereferenced from here on, so a heading that was not found must end the test.
  ASSERT_NE(erste, (alle | std::views::reverse).end());
  EXPECT_NE(erste->text, kopf) << "the heading wraps";
  // The rightmost line end on the heading's page stands for the edge of the column, which
  // justified text reaches. The heading's first line has to stop more than 5 points before it.
  double rand = 0;
  for (const auto& z : alle)
    if (z.seite == erste->seite) rand = std::max(rand, z.rechts);
  EXPECT_LT(erste->rechts, rand - 5) << erste->text;
}

// Each word of a page with its place: equal lists mean equal text at equal margins.
std::vector<std::string> woerter_mit_ort(const fs::path& pdf, std::uint32_t seite) {
  const std::string xml = testhilfe::ausgabe_von(
      "pdftotext", {"-bbox", "-f", std::to_string(seite), "-l", std::to_string(seite), pdf.string(), "-"});
  std::vector<std::string> liste;
  // The match keeps the element together with its coordinates, so comparing the strings compares
  // positions to the last printed digit.
  const std::regex wort(R"(<word [^>]*>[^<]*</word>)");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), wort); it != std::sregex_iterator(); ++it) liste.push_back(it->str());
  return liste;
}

// A front drawn at e-book proportions (1600 × 2560) fills the colour print's cover page at its
// own proportions; behind it a blank back, so that page N of both prints is the same page with
// the same margins; the title page behind a page break is a right-hand page.
TEST_F(BuchSetzen, ColourPrintCoverUndistortedAndPagesLikeTheGreyPrint) {
  // Replaces the sample's cover by one that is narrower in proportion than the book page, so
  // stretching it to the page would show.
  datei_schreiben(reihe_ / "band-1/cover.png", testhilfe::png_bild(1600, 2560));
  auto ergebnis = setzen(0);
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  const fs::path farbe = reihe_ / "build/grundlagen-print-farbe.pdf", grau = reihe_ / "build/grundlagen-print-sw.pdf";

  // Lists the images of page 1. Two lines of column heads come first, and the third line is the
  // first image.
  std::istringstream bilder(testhilfe::ausgabe_von("pdfimages", {"-list", "-f", "1", "-l", "1", farbe.string()}));
  std::string zeile;
  std::getline(bilder, zeile);
  std::getline(bilder, zeile);
  // Fails if the cover page holds no image at all, before the columns are read.
  ASSERT_TRUE(std::getline(bilder, zeile));
  std::istringstream spalten(zeile);
  const std::vector<std::string> teile{std::istream_iterator<std::string>(spalten), {}};
  // The object ID fills two columns, which puts the horizontal and vertical resolution at 12 and
  // 13; the check makes sure both exist.
  ASSERT_GE(teile.size(), 14u) << zeile;
  EXPECT_EQ(teile[3], "1600");
  // The same resolution in both directions means the image was scaled evenly; a stretched one
  // would show two values.
  EXPECT_EQ(teile[12], teile[13]) << "x-ppi and y-ppi: " << zeile;

  // pdftotext closes a page with a form feed, so a page consisting of that alone carries no text.
  EXPECT_EQ(testhilfe::ausgabe_von("pdftotext", {"-f", "2", "-l", "2", farbe.string(), "-"}), "\f") << "the cover's back";
  // An offset of two keeps odd pages odd, so inner and outer margins fall on the same sides in
  // both prints; an offset of one would swap them.
  for (std::uint32_t s = 1; s <= 4; ++s) EXPECT_EQ(woerter_mit_ort(farbe, s + 2), woerter_mit_ort(grau, s)) << "Seite " << s;

  // titelei.md: half title, page break, title page; the title page is page 3, page 2 stays empty.
  auto seitentext = [&](std::uint32_t s) {
    return testhilfe::ausgabe_von("pdftotext", {"-f", std::to_string(s), "-l", std::to_string(s), grau.string(), "-"});
  };
  EXPECT_THAT(seitentext(2), ::testing::Not(HasSubstr("Grundlagen")));
  EXPECT_THAT(seitentext(3), HasSubstr("Band 1: Grundlagen"));
}

// A code line longer than the column wraps under its own indent, each continuation marked.
TEST_F(BuchSetzen, WrappedCodeLineKeepsItsIndentAndIsMarked) {
  // The appended listing has a line indented by four blanks and far too long for the column, so it
  // must wrap inside the indented block.
  datei_schreiben(reihe_ / "band-1/kapitel-1.md",
                  datei_lesen(reihe_ / "band-1/kapitel-1.md") +
                      "\n\n```rust\nfn main() {\n    let zustand = match anmelden(&benutzer, &passwort_des_benutzers, "
                      "&geheimnis_des_servers) { Ok(_) => Some(Zustand::Angemeldet), Err(_) => None };\n}\n```\n");
  auto ergebnis = setzen(0);
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  const std::string xml = testhilfe::ausgabe_von("pdftotext", {"-bbox", (reihe_ / "build/grundlagen-print-sw.pdf").string(), "-"});
  // Group 1 is the left edge, group 2 the top and group 3 the text of a word.
  const std::regex wort(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
  // `einzug`: where "let" of the long line stands; `folge`: the first word after the mark.
  double einzug = -1, marke = -1, folge = -1, marke_y = -1, vorher = -1;
  // One pass in document order collects the three positions. They start at -1 for not found yet,
  // and each is set just once, so later words cannot overwrite it.
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), wort); it != std::sregex_iterator(); ++it) {
    const std::string text = (*it)[3];
    const double x = std::stod((*it)[1]), y = std::stod((*it)[2]);
    // The word before "zustand" is "let", the first of the long line, so its left edge is the
    // indent. Searching for "let" itself might hit another place.
    if (text == "zustand" && einzug < 0) einzug = vorher;
    // Updated after the test above, otherwise "zustand" would be measured against itself.
    vorher = x;
    // The arrow U+21AA is the mark in front of a continued line; the first one found is used.
    if (text == "\u21AA" && marke < 0) {
      marke = x;
      marke_y = y;
    } else if (marke >= 0 && folge < 0 && std::abs(y - marke_y) < 1) {
      // Taken from the first word after the mark that stands at the same height, within one point,
      // so a word of another line is not mistaken for the continuation.
      folge = x;
    }
  }
  ASSERT_GE(einzug, 0) << "the listing is printed";
  ASSERT_GE(marke, 0) << "the continuation is marked";
  EXPECT_GT(folge, einzug) << "the continuation stands under the line's indent";
  // Together with the check before it: the mark takes the indent's column and the continued code
  // begins to its right.
  EXPECT_NEAR(marke, einzug, 1) << "the mark stands in the column of the indent";
}

TEST(BuchSetzenTeile, OutputFolderAndCoverLookup) {
  Profil profil;
  // Blanks around the name are trimmed. A relative name is attached to the series folder, an
  // absolute one replaces it, and an empty name or a dot means the series folder itself.
  for (auto [ausgabe, erwartet] : std::initializer_list<std::pair<const char*, const char*>>{
           {"build", "/r/build"}, {" . ", "/r"}, {"", "/r"}, {"/abs/aus", "/abs/aus"}, {" a/b ", "/r/a/b"}}) {
    profil.ausgabe = ausgabe;
    EXPECT_EQ(ausgabeordner(profil, "/r"), fs::path(erwartet)) << ausgabe;
  }
  testhilfe::TempOrdner ordner;
  const fs::path reihe = ordner / "reihe", band = reihe / "band";
  // Shared by the calls below, which add to it. It is checked to be empty before the first link,
  // so the single entry expected later comes from that link.
  std::vector<std::string> hinweise;
  fs::create_directories(band);
  // Finding nothing is an ordinary result here and adds no note.
  EXPECT_EQ(cover_bild_finden(band, reihe, hinweise), std::nullopt);
  datei_schreiben(reihe / "cover.jpg", "x");
  datei_schreiben(band / "cover.png", "x");
  // The volume's own folder goes before the series folder, which has a cover.jpg at this point.
  EXPECT_EQ(cover_bild_finden(band, reihe, hinweise), band / "cover.png");
  datei_schreiben(band / "cover.jpeg", "x");
  // Within one folder cover.jpeg is preferred to cover.png.
  EXPECT_EQ(cover_bild_finden(band, reihe, hinweise), band / "cover.jpeg");
  // A directory that happens to bear a cover's name is passed over without a note.
  fs::create_directories(band / "cover.jpg");
  EXPECT_EQ(cover_bild_finden(band, reihe, hinweise), band / "cover.jpeg");
  EXPECT_TRUE(hinweise.empty());
  // A link out of the series is passed over and named; one inside it serves.
  fs::remove(band / "cover.jpeg");
  datei_schreiben(ordner / "fremd.jpg", "x");
  fs::create_symlink(ordner / "fremd.jpg", band / "cover.jpeg");
  // After the link has been refused the search goes on to the next candidate instead of giving up.
  EXPECT_EQ(cover_bild_finden(band, reihe, hinweise), band / "cover.png");
  EXPECT_THAT(hinweise, ElementsAre(fmt::format("Cover {} liegt außerhalb von Band- und Reihenordner und wird nicht gelesen.",
                                                (band / "cover.jpeg").string())));
  // create_symlink fails if the name is taken, so the old link has to go first; remove deletes the
  // link and not its target.
  fs::remove(band / "cover.jpeg");
  fs::create_symlink(reihe / "cover.jpg", band / "cover.jpeg");
  // The target lies in the series folder outside the volume's, which is allowed. What comes back
  // is the path of the link, not that of the target.
  EXPECT_EQ(cover_bild_finden(band, reihe, hinweise), band / "cover.jpeg");
}

}  // namespace

namespace {

using namespace satz;
namespace fs = std::filesystem;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;
using ::testing::HasSubstr;
using ::testing::Not;

// The text without its blanks and line breaks, so a sentence is found wherever its lines broke
// (the typesetter may break a line inside "</kbd>").
std::string ohne_leerraum(std::string text) {
  // The form feed is included because pdftotext puts one between pages, and a sentence may run
  // over the end of a page. Text to be searched for must lose its blanks too, either through this
  // function or by being written that way, as in "Derletzte".
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f' || c == '\t'; });
  return text;
}

// A chapter as an author writes it beside the sample volume: an inline-HTML sentence, raw HTML
// lines no reader or shop takes, title matter opened inside title matter, a sentence between
// numbered items, figures with a title, with a blank in the name and missing, boxes deeper than
// readers take. The e-book passes epubcheck without error or warning, both prints hold every
// word of the sentence, and the build names each line it leaves out.
TEST_F(BuchSetzen, EveryWordReachesTheBookAndTheEbookIsValid) {
  fs::path band = reihe_ / "band-1";
  datei_schreiben(band / "images/mein terminal.png", testhilfe::png_bild(40, 30));
  std::string kapitel = datei_lesen(band / "kapitel-1.md");
  // Appended to the sample chapter, so its own headings and diagram stay in the test. The plain
  // sentence at the very end shows whether something opened in the raw lines swallows what
  // follows.
  kapitel += "\n\n## Ein Kapitel mit allem\n\nDrücke\n<kbd>Strg</kbd>+<kbd>S</kbd> zum <kbd>Speichern</kbd>\n"
             "und arbeite weiter.\n\n<center>x</center>\n\n" +
             datei_lesen(fs::path(ZANDOREL_TESTDATEN) / "fuzz/roh_html-1.bin") + "\n\n" +
             datei_lesen(fs::path(ZANDOREL_TESTDATEN) / "fuzz/md_xhtml-4.bin") + "\n\n" +
             "1. a\n2. b\nSatz dazwischen.\n3. c\n\n![Das Terminal](images/mein terminal.png \"Im Terminal\")\n\n"
             "![Fehlt](images/fehlt.png)\n\n" + datei_lesen(fs::path(ZANDOREL_TESTDATEN) / "fuzz/md_xhtml-1.bin") +
             "\n\n" + datei_lesen(fs::path(ZANDOREL_TESTDATEN) / "fuzz/md_typst-1.bin") + "\n\nDer letzte Satz.\n";
  datei_schreiben(band / "kapitel-1.md", kapitel);
  auto ergebnis = setzen(0);
  ASSERT_TRUE(ergebnis) << ergebnis.error();

  const fs::path epub = reihe_ / "build/grundlagen-ebook.epub";
  EXPECT_EQ(testhilfe::epubcheck(epub), "");
  std::vector<std::string> eintraege = testhilfe::epub_container_pruefen(epub);
  // The blank in the file name becomes an underscore. The entry here and the src checked below
  // must agree, or a reader would not find the image.
  EXPECT_THAT(eintraege, ::testing::Contains("OEBPS/images/mein_terminal.png"));
  const std::string abschnitt = testhilfe::zip_inhalte(epub)["OEBPS/sec_02.xhtml"];
  // The line breaks of the source turn into blanks, and the kbd elements stay inside a single
  // paragraph.
  EXPECT_THAT(abschnitt, HasSubstr("<p>Drücke <kbd>Strg</kbd>+<kbd>S</kbd> zum <kbd>Speichern</kbd> und arbeite weiter.</p>"));
  EXPECT_THAT(abschnitt, HasSubstr(R"(<img src="images/mein_terminal.png" alt="Das Terminal" title="Im Terminal" />)"));
  // A missing image is replaced by paragraphs naming it; an img pointing at an absent entry would
  // be an error for epubcheck.
  EXPECT_THAT(abschnitt, HasSubstr("<p><strong>Abbildung fehlt</strong></p><p>images/fehlt.png</p>"));
  // The e-book takes this line unchanged, while the prints set it without its tags, as the last of
  // the notes below says.
  EXPECT_THAT(abschnitt, HasSubstr("<p style=\"color:red\">ok</p>"));
  EXPECT_THAT(abschnitt, Not(HasSubstr("<center>")));

  for (const char* druck : {"build/grundlagen-print-farbe.pdf", "build/grundlagen-print-sw.pdf"}) {
    const std::string text = ohne_leerraum(testhilfe::ausgabe_von("pdftotext", {(reihe_ / druck).string(), "-"}));
    // In print the tags are gone but their words remain, in the order of the sentence.
    EXPECT_THAT(text, HasSubstr(ohne_leerraum("Drücke Strg+S zum Speichern und arbeite weiter."))) << druck;
    EXPECT_THAT(text, HasSubstr("Derletzte")) << druck;
    EXPECT_THAT(text, HasSubstr("Impressum")) << druck;
  }
  // These are the ends of the notes. The beginning names the chapter and a line, whose number is
  // left open so that a change to the sample chapter does not break the test.
  for (const char* hinweis :
       {"HTML-Zeile in Druck und E-Book als Absatz ohne Tags gesetzt („<center>“ nimmt das E-Book nicht auf (kein "
        "Element von XHTML 5 oder nicht an dieser Stelle)): <center>x</center>",
        "HTML-Zeile in Druck und E-Book als Absatz ohne Tags gesetzt („&#0;“ nennt kein Zeichen, das XHTML erlaubt): "
        "<p>&#0;</p>",
        "HTML-Zeile in Druck und E-Book ausgelassen, sie hat keinen Text („<script>“ braucht ein Skript): "
        "<script>alert(1)</script>",
        "HTML-Zeile im Druck als Absatz ohne Tags gesetzt: <p style=\"color:red\">ok</p>"}) {
    EXPECT_THAT(ergebnis->hinweise, ::testing::Contains(::testing::AllOf(::testing::StartsWith("kapitel-1.md, Zeile "),
                                                                         ::testing::EndsWith(hinweis))));
  }
  // Named once, with its place, though the colour print, the grey print and the e-book all lack it.
  EXPECT_THAT(ergebnis->hinweise, ::testing::Contains(::testing::AllOf(::testing::StartsWith("kapitel-1.md, Zeile "),
                                                                       ::testing::EndsWith(": Abbildung nicht gefunden: "
                                                                                           "images/fehlt.png"))));
  // Searches the complete list for the path, so a second note in other words would be counted too.
  EXPECT_EQ(std::ranges::count_if(ergebnis->hinweise,
                                  [](const std::string& h) { return h.find("images/fehlt.png") != std::string::npos; }),
            1);
}

}  // namespace

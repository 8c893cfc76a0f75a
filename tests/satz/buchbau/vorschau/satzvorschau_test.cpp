// The typeset chapter preview with the real Typst engine and a stand-in Pandoc 3: which route
// typesets, where Pandoc works and what it is given, and how a failing or hanging Pandoc falls
// back to the own converter.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <sys/stat.h>

#include <chrono>

#include "gemeinsam/pandoc_attrappe.hpp"
#include "satz/buchbau/vorschau/satzvorschau.hpp"
#include "satz/mermaid/mermaid.hpp"

namespace {

using namespace satz;
using testhilfe::datei_schreiben;
namespace fs = std::filesystem;

// Holds what must be rewritten before typesetting: a heading that declares an id, a reference to
// that id, and a divider. With the number 3 from `auftrag`, the heading becomes "Kapitel 3: Erste
// Schritte" and the reference becomes "3".
const std::string kapiteltext = "## Kapitel [einstieg]: Erste Schritte\n\nSiehe @kap:einstieg.\n\n---\n\nEnde.\n";

class Satzvorschau_ : public ::testing::Test {
 protected:
  // The defaults permit Pandoc, so a test that expects the own converter has to supply the reason
  // itself, for instance by leaving out the header. `hoechstens` limits the images to 24, not the
  // page count reported.
  Vorschauauftrag auftrag(std::string text = kapiteltext, bool typst = false) const {
    return {.text = std::move(text), .typst = typst, .band = band.pfad(), .nummern = {.kapitel = {{"einstieg", 3}}},
            .pandoc_erlaubt = true, .hoechstens = 24, .pixel_pro_punkt = 0.5f};
  }
  // The presence of this file is what opens the Pandoc route; without it `pandoc_weg` takes the
  // own converter.
  void kopf_anlegen(const fs::path& ordner, std::string inhalt = "#let kopfwert = 1\n") const {
    datei_schreiben(ordner / "pdf-header.typ", inhalt);
  }

  testhilfe::TempOrdner band;
};

class MitPandoc : public Satzvorschau_ {
 protected:
  testhilfe::PandocAttrappe pandoc;
};

TEST_F(MitPandoc, TypstChapterOrMissingHeaderStartsNoPandoc) {
  auto ohne_kopf = pandoc_weg(auftrag());
  ASSERT_TRUE(ohne_kopf) << ohne_kopf.error();
  EXPECT_EQ(ohne_kopf->weg, weg_eigen);
  // The header is added only after the first case, so that the two following cases fail to use
  // Pandoc because of the chapter type and the missing permission, not because of the header.
  kopf_anlegen(band.pfad());
  auto typst = pandoc_weg(auftrag("== Titel\n\nText @kap:einstieg.\n", true));
  ASSERT_TRUE(typst) << typst.error();
  EXPECT_EQ(typst->weg, weg_eigen);
  auto nicht_erlaubt = auftrag();
  nicht_erlaubt.pandoc_erlaubt = false;
  EXPECT_EQ(pandoc_weg(nicht_erlaubt)->weg, weg_eigen);
  EXPECT_TRUE(pandoc.laeufe().empty());
}

TEST_F(MitPandoc, HeaderThatIsAFolderOrFifoIsNotUsed) {
  // Both places where a header may lie are occupied by something that isn't a regular file.
  // Opening a FIFO without a writer would block, so the kind of file has to be checked before
  // reading.
  fs::create_directories(band / "pdf-header.typ");
  fs::create_directories(band / "tessamund");
  ASSERT_EQ(::mkfifo((band / "tessamund/pdf-header.typ").c_str(), 0600), 0);
  EXPECT_EQ(pdf_kopf_finden(band.pfad()), std::nullopt);
  EXPECT_EQ(pandoc_ordner(band.pfad()), band.pfad());
  auto vorschau = pandoc_weg(auftrag());
  ASSERT_TRUE(vorschau) << vorschau.error();
  EXPECT_EQ(vorschau->weg, weg_eigen);
  EXPECT_TRUE(pandoc.laeufe().empty());
}

TEST_F(MitPandoc, HeaderOnlyInTessamundMakesItWorkingAndRootFolder) {
  const fs::path tessamund = band / "tessamund";
  // The header reads a file that exists only beside it. The page can compile only if `tessamund`
  // is also the root folder for Typst.
  kopf_anlegen(tessamund, "#let kopfwert = read(\"wert.txt\")\n");
  datei_schreiben(tessamund / "wert.txt", "aus tessamund");
  EXPECT_EQ(pandoc_ordner(band.pfad()), tessamund);
  auto vorschau = pandoc_weg(auftrag());
  ASSERT_TRUE(vorschau) << vorschau.error();
  EXPECT_EQ(vorschau->weg, weg_pandoc);
  // GoogleTest evaluates the streamed part only on failure, when the list is not empty, so
  // `front()` is not called on an empty list.
  EXPECT_TRUE(vorschau->hinweise.empty()) << vorschau->hinweise.front();
  EXPECT_EQ(vorschau->seiten, 1u);
  ASSERT_EQ(vorschau->bilder.size(), 1u);

  const auto laeufe = pandoc.laeufe();
  ASSERT_EQ(laeufe.size(), 1u);
  EXPECT_EQ(laeufe[0].ordner, tessamund.string());
  const fs::path kopf_typ = pandoc.cache() / "zandorel/vorschau/kopf.typ";
  const std::vector<std::string> erwartet = {
      "-f", "markdown-citations", "-s", "-t", "typst", "--wrap=none", "--include-in-header=" + kopf_typ.string(),
      "-V", "papersize=iso-b5", "-V", "mainfont=Libertinus Serif", "-V", "fontsize=10.5pt",
      "-V", "codefont=DejaVu Sans Mono", "--highlight-style=pygments"};
  // The whole argument list is compared, including its order, so a new or moved option needs a
  // change here.
  EXPECT_EQ(laeufe[0].argumente, erwartet);
  // Pandoc gets the chapter with ids already resolved: the declaration is gone from the heading
  // and the reference is a plain number.
  EXPECT_EQ(laeufe[0].eingabe, "## Kapitel 3: Erste Schritte\n\nSiehe 3.\n\n---\n\nEnde.\n");
  const std::string kopf = testhilfe::datei_lesen(kopf_typ);
  // The user's header comes first and unchanged; the added rule for code blocks follows it.
  EXPECT_TRUE(kopf.starts_with("#let kopfwert = read(\"wert.txt\")\n\n#show raw.where(block: true): it => {\n"));
  struct stat st{};
  ASSERT_EQ(::stat(kopf_typ.parent_path().c_str(), &st), 0);
  // The mask removes the file-type bits from the mode. What remains must allow access to the owner
  // alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(MitPandoc, DividerConstructBecomesThePlainCallAndCompiles) {
  const std::string roh = testhilfe::datei_lesen(ZANDOREL_TESTDATEN "/satz/pandoc3-ausgabe.typ");
  // Makes sure the sample really contains the construct; otherwise the check that it is gone
  // afterwards would prove nothing.
  ASSERT_NE(roh.find("if \"divider\" in std"), std::string::npos);
  const std::string repariert = trennlinie_ersetzen(roh);
  EXPECT_EQ(repariert.find("divider"), std::string::npos);
  EXPECT_NE(repariert.find("#align(center)[#horizontalRule]"), std::string::npos);
  EXPECT_TRUE(pandoc_typst_setzen(repariert, std::nullopt, {}, 1, 0.5f));
}

class PandocFehler : public Satzvorschau_ {
 protected:
  testhilfe::PandocAttrappe pandoc{testhilfe::PandocArt::Fehler};
};

TEST_F(PandocFehler, OwnPagesWithPandocsErrorAsFirstWarning) {
  kopf_anlegen(band.pfad());
  auto vorschau = pandoc_weg(auftrag());
  ASSERT_TRUE(vorschau) << vorschau.error();
  EXPECT_EQ(vorschau->weg, weg_eigen);
  ASSERT_FALSE(vorschau->hinweise.empty());
  EXPECT_EQ(vorschau->hinweise.front(), "Pandoc und Typst: Pandoc-Fehler: Fehler A Fehler B Fehler C Fehler D");
  // A single run shows that a failed Pandoc isn't started again before the fallback.
  EXPECT_EQ(pandoc.laeufe().size(), 1u);
  EXPECT_EQ(pandoc.laeufe()[0].ordner, band.pfad().string());
}

class PandocHaengt : public Satzvorschau_ {
 protected:
  testhilfe::PandocAttrappe pandoc{testhilfe::PandocArt::Haengen};
};

TEST_F(PandocHaengt, MeetsTheTimeLimit) {
  kopf_anlegen(band.pfad());
  auto a = auftrag();
  a.pandoc_zeitlimit = std::chrono::seconds(1);
  const auto anfang = std::chrono::steady_clock::now();
  auto vorschau = pandoc_weg(a);
  // The bound is far above the 1 s limit because the measured time also includes typesetting with
  // the own converter. `steady_clock` is unaffected by changes to the system time.
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(20));
  ASSERT_TRUE(vorschau) << vorschau.error();
  EXPECT_EQ(vorschau->weg, weg_eigen);
  ASSERT_FALSE(vorschau->hinweise.empty());
  EXPECT_EQ(vorschau->hinweise.front(), "Pandoc und Typst: Pandoc-Fehler: keine Antwort nach 1 s");
}

TEST_F(MitPandoc, PlantedHeaderLinkIsNotFollowed) {
  kopf_anlegen(band.pfad());
  const fs::path opfer = band / "opfer.txt";
  datei_schreiben(opfer, "unberuehrt");
  // The folder is created beforehand with owner-only rights, so the link at the header's place is
  // the only thing out of order. The header can't be written there, so Pandoc isn't started, and
  // the link's target must keep its content.
  fs::create_directories(pandoc.cache() / "zandorel/vorschau");
  fs::permissions(pandoc.cache() / "zandorel/vorschau", fs::perms::owner_all);
  fs::create_symlink(opfer, pandoc.cache() / "zandorel/vorschau/kopf.typ");
  auto vorschau = pandoc_weg(auftrag());
  ASSERT_TRUE(vorschau) << vorschau.error();
  EXPECT_EQ(testhilfe::datei_lesen(opfer), "unberuehrt");
  EXPECT_EQ(vorschau->weg, weg_eigen);
  ASSERT_FALSE(vorschau->hinweise.empty());
  EXPECT_TRUE(vorschau->hinweise.front().starts_with("Pandoc und Typst: ")) << vorschau->hinweise.front();
  EXPECT_TRUE(pandoc.laeufe().empty());
}

TEST_F(Satzvorschau_, LongChapterGivesTheFirstPagesAndTheFullCount) {
  std::string text = "## Kapitel 1: Lang\n\nErste Seite.\n";
  // The loop adds pages 2 to 30, each after a page break, so 29 breaks give 30 pages. The image
  // list stops at 24 while the count stays complete.
  for (int i = 2; i <= 30; ++i) text += fmt::format("\n<div class=\"page-break\"></div>\n\nSeite {}.\n", i);
  auto vorschau = pandoc_weg(auftrag(text));
  ASSERT_TRUE(vorschau) << vorschau.error();
  EXPECT_EQ(vorschau->bilder.size(), 24u);
  EXPECT_EQ(vorschau->seiten, 30u);
}

TEST_F(Satzvorschau_, BrokenTypstChapterGivesTheCompileError) {
  // The opened bracket is never closed. A chapter already in Typst has no other converter to fall
  // back to, so the error with its line reaches the caller.
  auto vorschau = pandoc_weg(auftrag("== Titel\n\n#let x = (\n", true));
  ASSERT_FALSE(vorschau);
  EXPECT_NE(vorschau.error().find("(Zeile"), std::string::npos) << vorschau.error();
}

TEST_F(Satzvorschau_, OwnConverterNumbersAndWrapsTypst) {
  const Buchquelle md = pandoc_buchquelle("## Kapitel 3: Erste Schritte\n", false, band.pfad());
  EXPECT_NE(md.typst.find("Kapitel 3: Erste Schritte"), std::string::npos);
  // A heading that declares its id in the short form shows its title alone, as in the book.
  for (const char* kopf : {"## [einstieg] Erste Schritte\n", "## [einstieg]: Erste Schritte\n"}) {
    const std::string typst = pandoc_buchquelle(kopf, false, band.pfad()).typst;
    EXPECT_NE(typst.find("#heading(level: 2, [#\"Erste Schritte\"])"), std::string::npos) << kopf;
    EXPECT_EQ(typst.find("[einstieg]"), std::string::npos) << kopf;
  }
  const Buchquelle typ = pandoc_buchquelle("== Titel\n", true, band.pfad());
  // The closing bracket at the end shows that the chapter's own Typst text is enclosed in a
  // content block.
  EXPECT_TRUE(typ.typst.ends_with("\n]\n\n"));
  EXPECT_TRUE(md.dateien.contains("tessamund.tmTheme"));
}

TEST(MermaidFuerPandoc, RenderedDiagramBecomesAnImageAndAFailedOneStays) {
  Vorschaudateien dateien;
  const std::string text =
      "vorher\n```mermaid Ablauf\ngraph TD\n  A --> B\n```\nmitte\n```mermaid\n```\n```dart\nx\n```\n";
  const std::string aus = mermaid_fuer_pandoc(text, dateien);
  // Only the first block yields a file, and the assertion guards the `begin()` below. The word
  // after `mermaid` becomes the image's alternative text. The empty block can't be drawn and keeps
  // its source, as does the Dart listing.
  ASSERT_EQ(dateien.size(), 1u);
  const std::string pfad = dateien.begin()->first;
  EXPECT_TRUE(pfad.starts_with("mermaid/mermaid-") && pfad.ends_with(".svg")) << pfad;
  EXPECT_EQ(aus, fmt::format("vorher\n\n![Ablauf]({})\n\nmitte\n```mermaid\n```\n```dart\nx\n```\n", pfad));
}

TEST(MermaidFuerPandoc, RepeatedDiagramsAreDrawnOnce) {
  std::string text;
  // `i % 4` yields four distinct sources among 100 blocks, so four files suffice for all of them.
  for (int i = 0; i < 100; ++i) text += fmt::format("```mermaid\ngraph LR\n  Q{} --> Z\n```\n", i % 4);
  const std::size_t vorher = mermaid_zwischenspeicher_groesse();
  Vorschaudateien dateien;
  const std::string aus = mermaid_fuer_pandoc(text, dateien);
  EXPECT_EQ(dateien.size(), 4u);
  // At most four new entries, not exactly four, since earlier tests in the same process may
  // already have filled the cache.
  EXPECT_LE(mermaid_zwischenspeicher_groesse(), vorher + 4);
  EXPECT_EQ(aus.find("```"), std::string::npos);
}

}  // namespace

// One volume holding the shapes authors write that a book build must set whole: figures with
// ".." inside the series and missing ones, a box left open before a heading, a page break in a
// box, a listing longer than the rest of the page, a word longer than the code column, a table
// longer than a page, code in a table cell. Built once through the window's build path with the
// PDF/X copy, then read with pdftotext, pdfimages and pdffonts.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "app/hintergrund/buch_setzen.hpp"
#include "gemeinsam/gesetzte_reihe_fenster.hpp"
#include "gemeinsam/pruefwerkzeuge.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/zip_lesen.hpp"
#include "satz/buchbau/profil.hpp"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr double punkte_je_mm = 72.0 / 25.4;

struct Wort {
  double x0, y0, x1, y1;
  std::string text;
};

struct Seite {
  double breite = 0, hoehe = 0;
  std::vector<Wort> woerter;
};

// Every page with its words and their boxes, as pdftotext -bbox gives them.
std::vector<Seite> seiten_lesen(const fs::path& pdf) {
  const std::string xml = testhilfe::ausgabe_von("pdftotext", {"-bbox", pdf.string(), "-"});
  static const std::regex seite(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
  static const std::regex wort(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<Seite> seiten;
  std::istringstream zeilen(xml);
  for (std::string zeile; std::getline(zeilen, zeile);) {
    std::smatch t;
    if (std::regex_search(zeile, t, seite)) {
      seiten.push_back({std::stod(t[1]), std::stod(t[2]), {}});
    } else if (std::regex_search(zeile, t, wort) && !seiten.empty()) {
      seiten.back().woerter.push_back({std::stod(t[1]), std::stod(t[2]), std::stod(t[3]), std::stod(t[4]), t[5]});
    }
  }
  return seiten;
}

std::string seitentext(const fs::path& pdf, std::size_t seite) {
  const std::string s = std::to_string(seite);
  return testhilfe::ausgabe_von("pdftotext", {"-f", s, "-l", s, "-enc", "UTF-8", pdf.string(), "-"});
}

std::string ohne_leerraum(std::string_view text) {
  std::string aus;
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\f' && c != '\t') aus += c;
  return aus;
}

std::size_t vorkommen(std::string_view text, std::string_view teil) {
  std::size_t n = 0;
  for (auto p = text.find(teil); p != std::string_view::npos; p = text.find(teil, p + teil.size())) ++n;
  return n;
}

// The text of a print as one line: continuation arrows and line breaks read as the blank they
// stand for, a hyphenated word joined.
std::string druckzeile(const fs::path& pdf) {
  const std::string text = testhilfe::ausgabe_von("pdftotext", {"-enc", "UTF-8", pdf.string(), "-"});
  static constexpr std::string_view pfeil = "↪";
  std::string ohne_pfeile;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool ist_pfeil = std::string_view(text).substr(i).starts_with(pfeil);
    ohne_pfeile += ist_pfeil ? ' ' : text[i];
    if (ist_pfeil) i += pfeil.size() - 1;
  }
  return testhilfe::fliesstext(ohne_pfeile);
}

// The code lines of a listing in the fixture, as the chapter holds them.
std::vector<std::string> listing_zeilen(const std::string& kapitel, std::string_view anfang) {
  std::vector<std::string> zeilen;
  std::istringstream ein(kapitel);
  for (std::string zeile; std::getline(ein, zeile);)
    if (zeile.starts_with(anfang)) zeilen.push_back(zeile);
  return zeilen;
}

class Satzgrenzen : public testhilfe::FensterGesetzteReihe<Satzgrenzen> {
 protected:
  static void SetUpTestSuite() {
    reihe_kopieren("satzgrenzen");
    for (int i : {1, 2})
      fs::copy_file(fs::path(ZANDOREL_TESTDATEN) / fmt::format("fuzz/buch_echt-{}.bin", i),
                    reihe() / fmt::format("band-1/echt-{}.md", i));
    band_setzen("band-1", true);  // with the PDF/X copy
  }

  static fs::path ausgabe(std::string_view name) { return reihe() / "build" / fmt::format("grenzen-{}", name); }
  static const std::vector<std::string>& hinweise() { return ergebnis_->hinweise; }
  static std::string kapitel(std::string_view name) { return testhilfe::datei_lesen(reihe() / "band-1" / name); }
};

constexpr std::array<std::string_view, 2> drucke = {"print-farbe.pdf", "print-sw.pdf"};

TEST_F(Satzgrenzen, TheBuildMakesEveryOutputAndNamesWhatItChanged) {
  for (const char* name : {"print-farbe.pdf", "print-sw.pdf", "print-sw-pdfx.pdf", "ebook.epub"})
    EXPECT_TRUE(fs::exists(ausgabe(name))) << name;
  EXPECT_TRUE(fs::exists(reihe() / "tolino/LIESMICH-TOLINO.md"));
  const std::string alle = fmt::format("{}", fmt::join(hinweise(), "\n"));
  EXPECT_THAT(hinweise(), ::testing::Contains("kaesten.md, Zeile 6: Kasten ohne schließendes „:::“ vor der Überschrift beendet"));
  EXPECT_THAT(hinweise(), ::testing::Contains("kaesten.md, Zeile 12: Seitenumbruch in einem Kasten im Druck ausgelassen"));
  EXPECT_THAT(hinweise(), ::testing::Contains("echt-2.md, Zeile 6: Seitenumbruch in einem Kasten im Druck ausgelassen"));
  EXPECT_THAT(alle, HasSubstr("bilder/fehlt.png"));
  EXPECT_THAT(alle, Not(HasSubstr("außerhalb")));
  EXPECT_THAT(alle, Not(HasSubstr("access denied")));
}

// The figures that lie in the series' and the volume's folders print and go into the e-book,
// ".." and all; a missing one shows its name as the chapter writes it, whole, in both.
TEST_F(Satzgrenzen, FiguresInsideTheSeriesAreUsedAndMissingOnesNamed) {
  const std::string langer_name =
      "bilder/ein-sehr-langer-dateiname-der-in-keine-zeile-passt-und-trotzdem-ganz-zu-lesen-ist.png";
  for (std::string_view druck : drucke) {
    const fs::path pdf = ausgabe(druck);
    const std::string liste = testhilfe::ausgabe_von("pdfimages", {"-list", pdf.string()});
    EXPECT_EQ(vorkommen(liste, "\n") - 2, 3u) << druck << "\n" << liste;  // reihe.png, eigen.png, r.png
    const std::string text = ohne_leerraum(druckzeile(pdf));
    EXPECT_EQ(vorkommen(text, "Abbildungfehlt"), 2u) << druck;
    EXPECT_EQ(vorkommen(text, "Abbildungfehltbilder/fehlt.png"), 1u) << druck;
    EXPECT_EQ(vorkommen(text, "Abbildungfehlt" + langer_name), 1u) << druck;
    EXPECT_THAT(text, Not(HasSubstr(reihe().string()))) << druck;
  }
  EXPECT_EQ(testhilfe::epubcheck(ausgabe("ebook.epub")), "");
  auto inhalte = testhilfe::zip_inhalte(ausgabe("ebook.epub"));
  const std::string& abschnitt = inhalte["OEBPS/sec_01.xhtml"];
  EXPECT_EQ(vorkommen(abschnitt, "<img src="), 2u) << abschnitt;
  EXPECT_THAT(abschnitt, HasSubstr("<div class=\"abbildung-fehlt\"><p><strong>Abbildung fehlt</strong></p>"
                                   "<p>bilder/fehlt.png</p></div>"));
  EXPECT_THAT(abschnitt, HasSubstr("<p><strong>Abbildung fehlt</strong></p><p>" + langer_name + "</p>"));
  EXPECT_THAT(inhalte["OEBPS/sec_05.xhtml"], HasSubstr("<img src="));
}

// The placeholder is grey lines and text: the PDF/X copy keeps its page's text and fonts rather
// than turning the page into one picture.
TEST_F(Satzgrenzen, ThePdfxPageWithAPlaceholderKeepsItsText) {
  const fs::path pdfx = ausgabe("print-sw-pdfx.pdf");
  const auto seiten = seiten_lesen(pdfx);
  std::size_t seite = 0;
  for (std::size_t i = 0; i < seiten.size() && seite == 0; ++i)
    for (const Wort& w : seiten[i].woerter)
      if (w.text == "bilder/fehlt.png") seite = i + 1;
  ASSERT_NE(seite, 0u) << "kein Platzhalter im Text der PDF/X";
  const std::string text = testhilfe::fliesstext(seitentext(pdfx, seite));
  EXPECT_THAT(text, HasSubstr("Dieses Bild gibt es nicht, der Satz zeigt an seiner Stelle einen Rahmen."));
  EXPECT_THAT(text, HasSubstr(std::to_string(seite - 0)));
  const std::string s = std::to_string(seite);
  const std::string schriften = testhilfe::ausgabe_von("pdffonts", {"-f", s, "-l", s, pdfx.string()});
  EXPECT_GE(vorkommen(schriften, " yes yes "), 1u) << schriften;
  const std::string bilder = testhilfe::ausgabe_von("pdfimages", {"-list", "-f", s, "-l", s, pdfx.string()});
  EXPECT_THAT(bilder, Not(HasSubstr(" smask "))) << bilder;
}

// Every code line prints once and whole, the word longer than the column too (broken at the
// column's edge, continued after the arrow).
TEST_F(Satzgrenzen, EveryCodeLinePrintsOnceAndWhole) {
  const std::string quelle = kapitel("listings.md");
  const auto zeilen = listing_zeilen(quelle, "Z");
  ASSERT_EQ(zeilen.size(), 37u);
  const auto token_zeile = listing_zeilen(quelle, "let daten = ");
  ASSERT_EQ(token_zeile.size(), 1u);
  for (std::string_view druck : drucke) {
    const std::string text = druckzeile(ausgabe(druck));
    for (const std::string& zeile : zeilen) EXPECT_EQ(vorkommen(text, zeile), 1u) << druck << ": " << zeile;
    EXPECT_EQ(vorkommen(ohne_leerraum(text), ohne_leerraum(token_zeile.front())), 1u) << druck;
    EXPECT_EQ(vorkommen(text, "let tiefer_eingerueckt = verschachtelt(ebene_eins, ebene_zwei);"), 1u) << druck;
    EXPECT_THAT(text, HasSubstr("Nach den Listings geht es weiter."));
  }
}

// Every row of the long table prints once, on pages that each begin with the header; the two
// cells of a row stand side by side, never one over the other.
TEST_F(Satzgrenzen, TablesBreakAcrossPagesWithTheirHeader) {
  for (std::string_view druck : drucke) {
    const fs::path pdf = ausgabe(druck);
    const std::string text = druckzeile(pdf);
    for (int i = 1; i <= 40; ++i) {
      EXPECT_EQ(vorkommen(text, fmt::format("Zeile {:02} Eintrag Nummer {:02}", i, i)), 1u) << druck << " " << i;
    }
    std::set<std::size_t> mit_zeilen;
    const auto seiten = seiten_lesen(pdf);
    for (std::size_t i = 0; i < seiten.size(); ++i)
      for (const Wort& w : seiten[i].woerter)
        if (w.text == "Eintrag" ) mit_zeilen.insert(i + 1);
    std::size_t tabellenseiten = 0;
    for (std::size_t s : mit_zeilen) {
      const std::string seite = testhilfe::fliesstext(seitentext(pdf, s));
      if (seite.find("Zeile ") == std::string::npos) continue;
      ++tabellenseiten;
      EXPECT_THAT(seite, HasSubstr("Nummer Eintrag")) << druck << " Seite " << s;
    }
    EXPECT_GE(tabellenseiten, 2u) << druck;
    EXPECT_THAT(text, HasSubstr("Nach den Tabellen endet das Kapitel."));
  }
}

// No word of any page stands outside the text column or over another word: nothing is clipped
// at the column's edge or the page's foot, no code span runs into the next cell.
TEST_F(Satzgrenzen, NoWordLeavesItsColumnOrOverprintsAnother) {
  const auto profil = satz::profil_laden(reihe());
  ASSERT_TRUE(profil);
  const double innen = profil->raender_mm.innen * punkte_je_mm, aussen = profil->raender_mm.aussen * punkte_je_mm;
  const double oben = profil->raender_mm.oben * punkte_je_mm;
  for (std::string_view druck : drucke) {
    const auto seiten = seiten_lesen(ausgabe(druck));
    ASSERT_GT(seiten.size(), 4u);
    for (std::size_t i = 0; i < seiten.size(); ++i) {
      const Seite& s = seiten[i];
      const bool rechts = i % 2 == 0;
      const double links = rechts ? innen : aussen, rechts_rand = s.breite - (rechts ? aussen : innen);
      for (const Wort& w : s.woerter) {
        EXPECT_GE(w.x0, links - 1) << druck << " Seite " << i + 1 << ": " << w.text;
        EXPECT_LE(w.x1, rechts_rand + 1) << druck << " Seite " << i + 1 << ": " << w.text;
        EXPECT_GE(w.y0, oben - 12) << druck << " Seite " << i + 1 << ": " << w.text;
        EXPECT_LE(w.y1, s.hoehe) << druck << " Seite " << i + 1 << ": " << w.text;
      }
      for (std::size_t a = 0; a < s.woerter.size(); ++a)
        for (std::size_t b = a + 1; b < s.woerter.size(); ++b) {
          const Wort &p = s.woerter[a], &q = s.woerter[b];
          const double breit = std::min(p.x1, q.x1) - std::max(p.x0, q.x0);
          const double hoch = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
          EXPECT_FALSE(breit > 0.5 && hoch > 0.5 * std::min(p.y1 - p.y0, q.y1 - q.y0))
              << druck << " Seite " << i + 1 << ": „" << p.text << "“ über „" << q.text << "“";
        }
    }
  }
}

// What the engine still refuses names the chapter file and line it came from, in German, with
// the warnings the build had collected before.
TEST(SatzfehlerImBuch, NamesTheChapterFileAndLine) {
  testhilfe::TempOrdner ordner;
  const fs::path reihe = ordner / "reihe";
  fs::copy(fs::path(ZANDOREL_TESTDATEN) / "satzgrenzen", reihe, fs::copy_options::recursive);
  testhilfe::datei_schreiben(reihe / "band-1/fehler.typ",
                             "= Teil\n\n== Kapitel\n\nText vor dem Fehler.\n\n#let x = 1\n#unbekannt(x)\n\nDanach.\n");
  auto profil = satz::profil_laden(reihe);
  ASSERT_TRUE(profil) << profil.error();
  profil->quellen = {"abbildungen.md", "fehler.typ"};
  app::Satzauftrag auftrag;
  auftrag.wurzel = reihe;
  auftrag.band_ordner = reihe / "band-1";
  auftrag.profil = *profil;
  auftrag.band = profil->baende[0];
  auto ergebnis = app::satzauftrag_ausfuehren(auftrag, [](std::string_view) {});
  ASSERT_FALSE(ergebnis);
  EXPECT_THAT(ergebnis.error(),
              ::testing::StartsWith("fehler.typ, Zeile 8: Der Satz (print-farbe) kann diese Stelle nicht setzen. "
                                    "Das Satzprogramm meldet: „unknown variable: unbekannt“"));
  EXPECT_THAT(ergebnis.error(), HasSubstr("\n\nBis dahin gemeldet:\n"));
  EXPECT_THAT(ergebnis.error(), HasSubstr("bilder/fehlt.png"));
  EXPECT_THAT(ergebnis.error(), Not(HasSubstr("(Zeile ")));
}

}  // namespace

// Boot: the settings file decides which first work starts, and the Ghostscript folder is taken
// from it in its bare form.
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/boot.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/installation/nachrichten.hpp"
#include "app/shell/ki/nachrichten.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/projekt.hpp"
#include "app/shell/letzter_ordner.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/cover/daten.hpp"
#include "kern/io/ghostscript_ordner.hpp"
#include "kern/sprache/ausnahmen.hpp"

namespace {

namespace n = app::nachrichten;

// The messages of the first task in order; other kinds of task count as nothing.
std::vector<app::Artkennung> erste_nachrichten(const oberflaeche::AufgabeKern& k) {
  // A batch is walked depth first and its parts stay in order: a batch of message A and an inner
  // batch of message B and a job gives A, B. The job is passed over here, not run, so a test can
  // look at the first task without starting its work.
  std::vector<app::Artkennung> arten;
  if (const auto* s = std::get_if<oberflaeche::AufgabeKern::Stapel>(&k.art))
    for (const auto& teil : s->teile)
      for (app::Artkennung art : erste_nachrichten(teil)) arten.push_back(art);
  // The cast throws std::bad_any_cast if the std::any holds another type, so a wrong payload fails
  // the test instead of shortening the list.
  if (const auto* m = std::get_if<oberflaeche::AufgabeKern::Nachricht>(&k.art))
    arten.push_back(std::any_cast<const app::Nachricht&>(m->n).art());
  return arten;
}

// The counts that the first task's one-shot jobs send, each job run here.
std::vector<n::WortzahlenVorgezaehlt> vorgezaehlt(const oberflaeche::AufgabeKern& k) {
  // Same walk as in erste_nachrichten, but with the two kinds swapped: plain messages are skipped
  // and one-shot jobs are run, on the calling thread. A job that answers with another message has
  // still been run; its answer is just not collected.
  std::vector<n::WortzahlenVorgezaehlt> gezaehlt;
  if (const auto* s = std::get_if<oberflaeche::AufgabeKern::Stapel>(&k.art))
    for (const auto& teil : s->teile)
      for (n::WortzahlenVorgezaehlt& w : vorgezaehlt(teil)) gezaehlt.push_back(std::move(w));
  if (const auto* e = std::get_if<oberflaeche::AufgabeKern::Einmal>(&k.art)) {
    // Taken by value, because the std::any that the job returns is a temporary and a reference
    // into it would dangle.
    const app::Nachricht nachricht = std::any_cast<app::Nachricht>(e->arbeit({}));
    // A message of another kind gives a null pointer and adds nothing. The counts are copied,
    // since w points into a message that ends with this block.
    if (const auto* w = nachricht.als<n::WortzahlenVorgezaehlt>()) gezaehlt.push_back(*w);
  }
  return gezaehlt;
}

template <class T>
constexpr app::Artkennung st = app::artkennung<T>;

// Points the settings lookup at a folder of the test's own and undoes the process-wide state
// afterwards. gtest builds a new fixture for each test, so tmp exists before SetUp uses it. A test
// writes its settings first and calls zustand_anlegen after that, because the file is read during
// that call.
class Boot : public ::testing::Test {
 protected:
  testhilfe::TempOrdner tmp;
  // The last argument 1 replaces a value already in the environment; with 0 the tests would read
  // the settings of whoever runs them.
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", (tmp / "konfig").c_str(), 1); }
  void TearDown() override {
    ::unsetenv("XDG_CONFIG_HOME");
    // The Ghostscript folder lives outside the Anwendung state, so a value taken over by one test
    // would still be there for the next one in the same process.
    kern::gs_ordner_setzen("");
  }
  void einstellungen(const std::string& json) { testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json", json); }
};

TEST_F(Boot, ErsteAufgabenFolgenDenEinstellungen) {
  struct Fall {
    std::string json;
    std::vector<app::Artkennung> erwartet;
  };
  // Vectors compare element by element, so each row fixes the order as well as the set. The first
  // row shows the defaults: language check on, server autostart and KI off. The last row shows
  // that starting LanguageTool takes the place of the connection test and that the KI check comes
  // first.
  const std::vector<Fall> faelle = {
      {"{}", {st<n::RechtschreibungLaden>, st<n::WerkzeugePruefen>, st<n::LtVerbindungTesten>}},
      {R"({"sprachpruefung": false})", {st<n::RechtschreibungLaden>, st<n::WerkzeugePruefen>}},
      // Autostart without a LanguageTool folder tests the connection instead.
      {R"({"server_autostart": true, "lt_ordner": "  "})",
       {st<n::RechtschreibungLaden>, st<n::WerkzeugePruefen>, st<n::LtVerbindungTesten>}},
      {R"({"server_autostart": true, "lt_ordner": "/opt/lt", "ki_aktiv": true})",
       {st<n::KiServerPruefen>, st<n::RechtschreibungLaden>, st<n::WerkzeugePruefen>, st<n::LanguagetoolStarten>}},
  };
  for (const Fall& f : faelle) {
    einstellungen(f.json);
    auto [a, aufgabe] = app::zustand_anlegen();
    EXPECT_EQ(erste_nachrichten(aufgabe.k), f.erwartet) << f.json;
  }
}

TEST_F(Boot, DemoBuchMitVorgabenUndNacktemGhostscriptOrdner) {
  // The stored value is two blanks, a quote, the path, a quote and two blanks. Boot has to strip
  // the outer blanks and the quotes but keep the blank inside "gs 10".
  einstellungen(R"({"gs_ordner": "  \"/opt/gs 10/bin\"  ", "hell": true})");
  auto [a, aufgabe] = app::zustand_anlegen();
  EXPECT_EQ(a.band.band_name, "Demo-Buch");
  EXPECT_EQ(a.status, "Gespeichert");
  EXPECT_TRUE(a.konfig.hell);
  // This key is not in the file: a settings file that names some keys leaves the others at their
  // defaults.
  EXPECT_TRUE(a.konfig.autospeichern);
  EXPECT_EQ(kern::gs_ordner(), "/opt/gs 10/bin");
  // Already set although the loading message is still waiting in the first task, which this test
  // never runs.
  EXPECT_EQ(a.korrektur.woerterbuch_status, "Wörterbuch wird geladen …");
  // The outer parentheses keep the macro from splitting its argument at the commas of the array
  // type and its values.
  EXPECT_EQ(a.bedienung.fenstergroesse, (std::array<float, 2>{1380, 880}));
  EXPECT_FALSE(a.bedienung.offenes_menue);
  EXPECT_TRUE(a.bau.projektbefehle.empty());
  EXPECT_EQ(a.cover.portalregeln.edition, "2024");
}

// The last volume opens with a worker counting its versions' words; the demo book has none.
TEST_F(Boot, DieStaendeDesLetztenBandesWerdenVorgezaehlt) {
  einstellungen("{}");
  const std::filesystem::path ordner = tmp / "buch";
  testhilfe::datei_schreiben(ordner / "teil-1.md", "# Teil\n\n## Eins\n\nJetzt.\n");
  // Four words of text where the current file has one, under the same headings. The expected 6
  // therefore belongs to the backup; counted the same way, the current file would give 3.
  testhilfe::datei_schreiben(ordner / ".zandorel/backups/teil-1/teil-1-0001.md", "# Teil\n\n## Eins\n\nFrüher war es so.\n");
  app::letzten_ordner_merken(ordner);
  auto [a, aufgabe] = app::zustand_anlegen();
  ASSERT_EQ(a.band.band_ordner, ordner);
  const std::vector<n::WortzahlenVorgezaehlt> gezaehlt = vorgezaehlt(aufgabe.k);
  // ASSERT rather than EXPECT, because the next lines index the first element.
  ASSERT_EQ(gezaehlt.size(), 1u);
  EXPECT_EQ(gezaehlt[0].ordner, ordner);
  ASSERT_TRUE(gezaehlt[0].vorrat);
  const auto& dateien = gezaehlt[0].vorrat->teile.at("teil-1.md");
  ASSERT_EQ(dateien.size(), 1u);
  EXPECT_EQ(dateien.begin()->second.woerter.begin()->second, 6u);

  // The folder is still remembered but gone from disk, so the second start falls back to the demo
  // book.
  std::filesystem::remove_all(ordner);
  auto [demo, erste] = app::zustand_anlegen();
  EXPECT_EQ(demo.band.band_name, "Demo-Buch");
  EXPECT_TRUE(vorgezaehlt(erste.k).empty());
}

// A folder named at the start opens before the last one and is remembered as the last one.
TEST_F(Boot, DerOrdnerDesStartsGehtDemLetztenVor) {
  einstellungen("{}");
  testhilfe::datei_schreiben(tmp / "alt/teil-1.md", "# Teil\n\n## Alt\n\nAlt.\n");
  // Both folders hold a valid project, so precedence alone decides which one opens.
  testhilfe::datei_schreiben(tmp / "neu/teil-1.md", "# Teil\n\n## Neu\n\nNeu.\n");
  app::letzten_ordner_merken(tmp / "alt");
  auto [a, aufgabe] = app::zustand_anlegen(tmp / "neu");
  EXPECT_EQ(a.band.band_ordner, tmp / "neu");
  EXPECT_EQ(a.band.band_name, "neu");
  EXPECT_EQ(a.status, "„neu“ geöffnet");
  EXPECT_EQ(app::letzten_ordner_lesen(), tmp / "neu");
}

// A folder named at the start that holds no book project leaves the last one open (or the demo
// book) and says why; the last folder stays remembered.
TEST_F(Boot, EinStartordnerOhneBuchprojektSagtWarum) {
  einstellungen("{}");
  // The folder exists but is empty, so what gets refused is the missing project, not a missing
  // path.
  std::filesystem::create_directories(tmp / "leer");
  const auto fehler = "In „" + (tmp / "leer").string() + "“ wurde kein Buchprojekt gefunden (weder Markdown- oder "
                      "Typst-Dateien noch Band-Ordner).";
  // No folder is remembered yet, so the fallback is the demo book; further down the same start
  // falls back to "alt".
  auto [demo, erste] = app::zustand_anlegen(tmp / "leer");
  EXPECT_EQ(demo.band.band_name, "Demo-Buch");
  EXPECT_EQ(demo.status, fehler);

  testhilfe::datei_schreiben(tmp / "alt/teil-1.md", "# Teil\n\n## Alt\n\nAlt.\n");
  app::letzten_ordner_merken(tmp / "alt");
  auto [a, aufgabe] = app::zustand_anlegen(tmp / "leer");
  EXPECT_EQ(a.band.band_ordner, tmp / "alt");
  // Opening the fallback volume must not overwrite the reason with its own status.
  EXPECT_EQ(a.status, fehler);
  EXPECT_EQ(app::letzten_ordner_lesen(), tmp / "alt");
}

TEST_F(Boot, TextHinterDenEinstellungenGibtAlleVorgaben) {
  // The part before the stray x is valid and asks for the light look. The expected false shows
  // that the file is rejected as a whole, not read up to the error.
  einstellungen(R"({"hell": true} x)");
  auto [a, aufgabe] = app::zustand_anlegen();
  EXPECT_FALSE(a.konfig.hell);
}

TEST(Projekt, BandEinerReiheKenntSeinenPlatzUndSeinenStil) {
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "reihe/buchbau.yaml",
                             "titel: Reihe\nautor: A\nverlag: V\nformat_mm: [170, 240]\n"
                             "raender_mm: {innen: 1, aussen: 2, oben: 3, unten: 4}\nquellen: [teil-1.md]\n"
                             "rubriken: []\nausgabe: build\nwebseiten: []\nzeilennummern: false\n"
                             "baende:\n  - nummer: 3\n    ordner: band-3\n    untertitel: U\n    uuid: u\n"
                             "    kurzname: r3\nreihe: {}\n");
  testhilfe::datei_schreiben(tmp / "reihe/band-3/teil-1.md", "# Teil\n\n## Kapitel [k]: Eins\n\nText.\n");
  testhilfe::datei_schreiben(tmp / "reihe/band-3/.zandorel/satzstil.json",
                             "{\n  \"formate\": {\n    \"zitat\": {\n      \"textfarbe\": \"#112233\"\n    }\n  }\n}");
  app::Anwendung a;
  a.band.band_ordner = tmp / "reihe/band-3";
  // Leftovers of a book opened before; projekt_laden has to clear them.
  a.bau.satz_laeuft = true;
  a.bau.bau_protokoll = {"alt"};
  app::projekt_laden(a);
  ASSERT_TRUE(a.band.reihenband);
  // The number comes from "nummer", not from the position in the list, where this volume is the
  // first entry.
  EXPECT_EQ(a.band.reihenband->nummer, 3u);
  EXPECT_EQ(a.band.reihenband->untertitel, "U");
  EXPECT_EQ(a.band.reihenband->ordner, tmp / "reihe");
  EXPECT_FALSE(a.bau.satz_laeuft);
  EXPECT_TRUE(a.bau.bau_protokoll.empty());
  EXPECT_EQ(a.stil.satzstil.formate.count("zitat"), 1u);
}

// A series volume without band.yaml goes by the series: head row, cover front and print cover
// name the profile's title and author, and every portal prints at the profile's trim size.
TEST(Projekt, ReihenbandOhneBuchdatenNimmtDieReihe) {
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "reihe/buchbau.yaml",
                             "titel: Programmieren lernen\nautor: Erika Muster\nverlag: V\nformat_mm: [135, 215]\n"
                             "raender_mm: {innen: 1, aussen: 2, oben: 3, unten: 4}\nquellen: [teil-1.md]\n"
                             "rubriken: []\nausgabe: build\nwebseiten: []\nzeilennummern: false\n"
                             "baende:\n  - nummer: 2\n    ordner: band-2\n    untertitel: Praxis\n    uuid: u\n"
                             "    kurzname: r2\nreihe: {}\n");
  testhilfe::datei_schreiben(tmp / "reihe/band-2/teil-1.md", "# Teil\n");
  app::Anwendung a;
  a.band.band_ordner = tmp / "reihe/band-2";
  app::projekt_laden(a);
  EXPECT_EQ(a.band.offenes_buch.metadaten.titel, "Programmieren lernen");
  EXPECT_EQ(a.band.offenes_buch.metadaten.autor, "Erika Muster");
  EXPECT_EQ(a.band.offenes_buch.metadaten.untertitel, "Praxis");
  EXPECT_EQ(a.cover.cover_daten.titel, "Programmieren lernen");
  EXPECT_EQ(a.cover.cover_daten.autor, "Erika Muster");
  EXPECT_EQ(a.cover.cover_daten.bandzeile, "Band 2");
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(a.cover.portalregeln.portale.empty());
  for (const auto& p : a.cover.portalregeln.portale)
    EXPECT_EQ(p.druck_format_mm, std::make_pair(135.0f, 215.0f)) << p.name;

  testhilfe::datei_schreiben(tmp / "reihe/band-2/band.yaml",
                             "titel: Eigen\nuntertitel: U\nband_bezeichnung: B\nautor: Selbst\njahr: '2026'\n");
  app::Anwendung eigen;
  eigen.band.band_ordner = tmp / "reihe/band-2";
  // Set by hand, because the test calls projekt_laden without loading a book first. With a
  // band.yaml in the folder, these values must win over the profile's "Erika Muster".
  eigen.band.offenes_buch.metadaten.titel = "Eigen";
  eigen.band.offenes_buch.metadaten.autor = "Selbst";
  app::projekt_laden(eigen);
  EXPECT_EQ(eigen.band.offenes_buch.metadaten.autor, "Selbst");
  EXPECT_EQ(eigen.cover.cover_daten.autor, "Selbst");
}

// Without a readable cover.json the cover shows the book's own data, not the sample texts.
TEST(Projekt, CoverOhneDateiNimmtDieBuchdaten) {
  testhilfe::TempOrdner tmp;
  const kern::BandMetadaten buchdaten{"Mein Titel", "Mein Untertitel", "Band 3", "A. Autorin", "2025", std::nullopt};
  // Two ways to have no usable cover data: no file at all, and a file whose null title makes it
  // unreadable. The name of the case also serves as its volume folder, which keeps the cases
  // apart.
  const std::pair<std::string, std::optional<std::string>> faelle[] = {
      {"keine Datei", std::nullopt},
      {"unlesbar", R"({"titel": null})"},
  };
  for (const auto& [fall, datei] : faelle) {
    app::Anwendung a;
    a.band.band_ordner = tmp / fall;
    if (datei) testhilfe::datei_schreiben(*a.band.band_ordner / ".zandorel/cover.json", *datei);
    a.band.offenes_buch.metadaten = buchdaten;
    app::projekt_laden(a);
    EXPECT_EQ(a.cover.cover_daten.titel, "Mein Titel") << fall;
    EXPECT_EQ(a.cover.cover_daten.untertitel, "Mein Untertitel") << fall;
    EXPECT_EQ(a.cover.cover_daten.bandzeile, "Band 3") << fall;
    EXPECT_EQ(a.cover.cover_daten.autor, "A. Autorin") << fall;
    // The book data hold no background, so this field still comes from the cover defaults.
    EXPECT_EQ(a.cover.cover_daten.hintergrund, kern::cover_daten_vorgabe().hintergrund) << fall;
  }
  app::Anwendung demo;
  demo.band.offenes_buch.metadaten = buchdaten;
  app::projekt_laden(demo);
  EXPECT_EQ(demo.cover.cover_daten.titel, "Mein Titel");

  app::Anwendung mit_datei;
  mit_datei.band.band_ordner = tmp / "mit";
  testhilfe::datei_schreiben(*mit_datei.band.band_ordner / ".zandorel/cover.json", R"({"titel": "Vom Cover"})");
  mit_datei.band.offenes_buch.metadaten = buchdaten;
  app::projekt_laden(mit_datei);
  EXPECT_EQ(mit_datei.cover.cover_daten.titel, "Vom Cover");
  // Once cover.json is readable, a field it lacks is filled from the cover defaults, not from the
  // book: the author is not "A. Autorin".
  EXPECT_EQ(mit_datei.cover.cover_daten.autor, kern::cover_daten_vorgabe().autor);
}

TEST(Projekt, AusnahmenNurMitOrdner) {
  testhilfe::TempOrdner tmp;
  app::Anwendung a;
  a.sprache.ausnahmen.woerter = {"Zandorel"};
  // Without a folder there is nowhere to write, and the call must simply return. The words stay in
  // the state, so the second call can save them; the check then reads them back from disk.
  app::ausnahmen_sichern(a);
  a.band.band_ordner = tmp / "band";
  app::ausnahmen_sichern(a);
  EXPECT_EQ(kern::ausnahmen_laden(tmp / "band").woerter, std::vector<std::string>{"Zandorel"});
}

}  // namespace

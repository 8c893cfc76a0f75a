// The arms of the writing page driven through the update step on a volume read from a real
// folder: switching and paging chapters and parts, references, editor actions with their
// unsaved marks and statistics, the chapter's goal and state, the toggles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/navigation.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/lib/demo.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/statistik/statistik.hpp"

namespace {

namespace fs = std::filesystem;
namespace n = app::nachrichten;
namespace h = texteditor::handlung;
namespace ae = texteditor::aenderung;
using namespace std::chrono_literals;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;
using ::testing::HasSubstr;
using Uhr = std::chrono::steady_clock;

// The id of a chapter stands in brackets in its heading, and the heading line belongs to the
// chapter's text. Words are counted between blanks, heading signs included: the first chapter has
// 6, the second 9.
constexpr const char* teil1 =
    "# Erster Teil\n\n## [anfang] Anfang\n\nEin kurzer Text.\n\n## [mitte] Mitte\n\nZwei Sätze stehen hier. Noch einer.\n";
constexpr const char* teil2 = "# Zweiter Teil\n\n## [ende] Ende\n\nSchluss.\n";
constexpr const char* teil3 = "# Dritter Teil\n\nNur ein Vorspann.\n";

// A file without chapter headings loads as one chapter; a part is empty once its last
// chapter was deleted.
void ohne_kapitel(kern::Teil& teil) { teil.kapitel.clear(); }

// The text in the editor, which can be ahead of the chapter text in the volume until it is written
// back.
std::string editortext(const app::Anwendung& a) { return app::editor_text(a.navigation.kapitel_inhalt); }

// The id must name a chapter of the open volume, because the check doesn't stop the test and the
// pointer is dereferenced after it. The reference points into the volume itself and shows later
// changes.
const kern::Kapitel& kapitel(const app::Anwendung& a, std::string_view id) {
  const kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, id);
  EXPECT_NE(k, nullptr) << id;
  return *k;
}

// Today's entry under the local date, or an empty one if nothing was booked yet, so tests can
// compare with zero without looking for the key.
kern::Tag heute(const app::Anwendung& a) {
  const auto& tage = a.navigation.schreibbuchfuehrung.statistik.tage;
  const auto tag = tage.find(kern::tagesschluessel(kern::lokales_datum(std::chrono::system_clock::now())));
  return tag == tage.end() ? kern::Tag{} : tag->second;
}

// Inserts the whole text at the cursor as a single edit and replaces a selection if there is one.
// It goes through the update step, so marks, counts and planned work follow as for an edit in the
// window.
void tippen(app::Anwendung& a, std::string text) {
  app::aktualisieren(a, n::EditorAktion{h::Aendern{ae::Text{std::move(text)}}});
}

bool ist_leer(const app::Aufgabe& t) { return std::holds_alternative<oberflaeche::AufgabeKern::Keine>(t.k.art); }

class Navigation : public ::testing::Test {
 protected:
  testhilfe::TempOrdner tmp;
  // Built from tmp, which therefore has to be declared before it.
  fs::path ordner = tmp / "buch";
  app::Anwendung a;

  void SetUp() override {
    datei_schreiben(ordner / "teil-1.md", teil1);
    datei_schreiben(ordner / "teil-2.md", teil2);
    datei_schreiben(ordner / "teil-3.md", teil3);
    auto buch = kern::buch_laden(ordner);
    // The note and the emptied third part are put into the loaded volume before it is moved into
    // the state; afterwards buch must not be used. Inserting the volume opens its first chapter,
    // with the cursor at the start.
    ASSERT_TRUE(buch.has_value()) << buch.error();
    buch->teile[0].kapitel[1].notizen = "Notiz zur Mitte";
    ohne_kapitel(buch->teile[2]);
    app::band_einsetzen(a, std::move(*buch), {"buch", ordner});
  }
};

TEST_F(Navigation, KapitelwechselSchreibtEditorZurueckUndLaedtDasNeue) {
  ASSERT_EQ(a.navigation.aktuelles_kapitel, "anfang");
  tippen(a, "Neu: ");
  // A result of an earlier check, set so that the test can see the switch discard it.
  a.sprache.sprachpruefung_zustand = app::pruefzustand::Geprueft{3};
  a.navigation.live_vorschau = true;

  app::aktualisieren(a, n::KapitelWaehlen{"mitte"});

  // The volume receives the typed text when the chapter is left. It stands before the heading
  // because the cursor was at the start.
  EXPECT_THAT(kapitel(a, "anfang").text, ::testing::StartsWith("Neu: ## [anfang] Anfang"));
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "mitte");
  EXPECT_EQ(a.navigation.aktueller_teil, "teil-1");
  EXPECT_EQ(editortext(a), kapitel(a, "mitte").text);
  EXPECT_EQ(app::cursor_lesen(a.navigation.kapitel_inhalt), app::CursorStand{});
  EXPECT_EQ(app::editor_text(a.navigation.notiz_editor), "Notiz zur Mitte");
  EXPECT_FALSE(a.navigation.editor_geaendert);
  // The words of the new chapter, heading included: "##", "[mitte]", "Mitte" and the six of the
  // two sentences.
  EXPECT_EQ(a.navigation.kapitel_zaehlung.stand().woerter, 9u);
  EXPECT_TRUE(std::holds_alternative<app::pruefzustand::NichtGeprueft>(a.sprache.sprachpruefung_zustand));
  EXPECT_FALSE(a.sprache.pruefung_faellig.has_value());
  ASSERT_TRUE(a.pruefen.vorschau_faellig.has_value());
  // The time lies at least four seconds back, so the preview of the new chapter doesn't wait for a
  // typing pause. An edit sets a later time, as the test on typing checks.
  EXPECT_LE(*a.pruefen.vorschau_faellig, Uhr::now() - 4s);
  EXPECT_EQ(a.navigation.bereich, app::Bereich::Schreiben);
}

TEST_F(Navigation, GewechseltesKapitelLandetBeimSpeichernAufDerPlatte) {
  tippen(a, "Geschrieben. ");
  app::aktualisieren(a, n::TeilWaehlen{"teil-2"});
  // Choosing a part opens its first chapter.
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "ende");
  EXPECT_EQ(editortext(a), "## [ende] Ende\n\nSchluss.\n");
  app::aktualisieren(a, n::Speichern{});
  // The edit is saved although its part is no longer the open one. The second part was only looked
  // at, and its file keeps its exact content.
  EXPECT_THAT(datei_lesen(ordner / "teil-1.md"), HasSubstr("Geschrieben. ## [anfang] Anfang"));
  EXPECT_EQ(datei_lesen(ordner / "teil-2.md"), teil2);
}

TEST_F(Navigation, TeilOhneKapitelBehaeltKapitelUndEditor) {
  app::aktualisieren(a, n::KapitelWaehlen{"mitte"});
  // The third part has no chapter that could be opened, so only the current part changes. The
  // current part and the current chapter may therefore belong to different parts, and the same
  // holds for an unknown part id below.
  app::aktualisieren(a, n::TeilWaehlen{"teil-3"});
  EXPECT_EQ(a.navigation.aktueller_teil, "teil-3");
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "mitte");
  EXPECT_EQ(editortext(a), kapitel(a, "mitte").text);

  app::aktualisieren(a, n::TeilWaehlen{"teil-9"});
  EXPECT_EQ(a.navigation.aktueller_teil, "teil-9");
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "mitte");
}

// Choosing the open chapter again, by its card or its right-click menu, keeps where the author
// writes: the cursor, the unsaved text and the findings; the keys typed next go to the editor.
TEST_F(Navigation, OffenesKapitelNochmalWaehlenAendertNichts) {
  tippen(a, "Neu: ");
  a.sprache.sprachbefunde.emplace_back();
  const app::CursorStand cursor = app::cursor_lesen(a.navigation.kapitel_inhalt);
  // Makes sure the cursor has left its starting place; otherwise a reset to the start would go
  // unnoticed further down.
  ASSERT_NE(cursor, app::CursorStand{});

  const auto aufgabe = app::aktualisieren(a, n::KapitelWaehlen{"anfang"});
  // The only effect of choosing the open chapter again is a request to focus the editor, returned
  // as a task and not carried out here.
  const auto* fokus = std::get_if<oberflaeche::AufgabeKern::Fokus>(&aufgabe.k.art);
  ASSERT_NE(fokus, nullptr);
  EXPECT_EQ(fokus->id, "kapitel-editor");
  app::aktualisieren(a, n::KontextmenueOeffnen{app::Kontextmenue{app::KapitelMenue{"anfang"}}});

  EXPECT_EQ(app::cursor_lesen(a.navigation.kapitel_inhalt), cursor);
  EXPECT_THAT(editortext(a), ::testing::StartsWith("Neu: ## [anfang] Anfang"));
  EXPECT_EQ(a.sprache.sprachbefunde.size(), 1u);
  EXPECT_TRUE(a.bedienung.kontextmenue.has_value());
}

TEST_F(Navigation, UnbekanntesKapitelAendertNichts) {
  app::aktualisieren(a, n::KapitelWaehlen{"gibt-es-nicht"});
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "anfang");
  EXPECT_EQ(a.navigation.aktueller_teil, "teil-1");
}

TEST_F(Navigation, BlaetternUeberTeilgrenzenOhneUmlauf) {
  struct Fall {
    std::string von;
    std::int32_t schritt;
    std::string nach;
  };
  // Steps run through the chapters of the whole volume in order: anfang, mitte, ende. They stop at
  // both ends, so 100 from anfang lands on ende, and the third part, having no chapters, is no
  // stop on the way.
  const Fall faelle[] = {
      {"anfang", -1, "anfang"}, {"anfang", 1, "mitte"}, {"mitte", 1, "ende"},
      {"ende", 1, "ende"},      {"ende", -1, "mitte"},  {"anfang", 100, "ende"},
      {"ende", -100, "anfang"},
  };
  for (const Fall& f : faelle) {
    // Each case sets its own starting chapter, so no case depends on where the one before ended.
    app::aktualisieren(a, n::KapitelWaehlen{f.von});
    app::aktualisieren(a, n::KapitelBlaettern{f.schritt});
    EXPECT_EQ(a.navigation.aktuelles_kapitel, f.nach) << f.von << " " << f.schritt;
    EXPECT_EQ(editortext(a), kapitel(a, f.nach).text);
  }
}

TEST_F(Navigation, VerweisFolgen) {
  app::aktualisieren(a, n::VerweisFolgen{"ende"});
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "ende");
  EXPECT_EQ(a.navigation.aktueller_teil, "teil-2");

  app::aktualisieren(a, n::VerweisFolgen{"nirgends"});
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "ende");
  // An unknown target leaves the open chapter alone and is named in the status line.
  EXPECT_EQ(a.status, "Verweisziel „nirgends“ existiert nicht");
}

TEST_F(Navigation, CursorbewegungMarkiertNichtsUndZaehltNicht) {
  for (const texteditor::EditorHandlung& aktion :
       {texteditor::EditorHandlung{h::Bewegen{texteditor::Bewegung::Textende}},
        texteditor::EditorHandlung{h::Erweitern{texteditor::Bewegung::Textanfang}}, texteditor::EditorHandlung{h::AllesWaehlen{}}})
    app::aktualisieren(a, n::EditorAktion{aktion});
  // The anchor shows that the selecting actions really reached the editor, so the empty marks
  // below aren't due to actions that did nothing.
  EXPECT_TRUE(app::cursor_lesen(a.navigation.kapitel_inhalt).anker.has_value());
  EXPECT_FALSE(a.navigation.editor_geaendert);
  EXPECT_TRUE(a.band.geaenderte_teile.empty());
  EXPECT_FALSE(a.band.letzte_aenderung.has_value());
  EXPECT_FALSE(a.navigation.schreibbuchfuehrung.geaendert);
  EXPECT_TRUE(a.navigation.schreibbuchfuehrung.statistik.tage.empty());
}

TEST_F(Navigation, TippenMarkiertTeilUndPlantPruefungUndVorschau) {
  // An automatic check is planned in this state. The next test sets the same one, so there the
  // missing plan comes from the switched-off setting.
  a.installation.lt_status = app::lt_zustand::Bereit{"bereit"};
  a.navigation.live_vorschau = true;
  app::aktualisieren(a, n::KapitelWaehlen{"ende"});
  app::aktualisieren(a, n::EditorAktion{h::Aendern{ae::Tippen{U'Ä'}}});

  EXPECT_EQ(editortext(a), "Ä## [ende] Ende\n\nSchluss.\n");
  EXPECT_TRUE(a.navigation.editor_geaendert);
  // Only the part with the edited chapter is marked. Leaving the first part's chapter unedited
  // doesn't mark that part.
  EXPECT_EQ(a.band.geaenderte_teile, std::set<std::string>{"teil-2"});
  EXPECT_TRUE(app::ungespeichert(a));
  ASSERT_TRUE(a.band.letzte_aenderung.has_value());
  ASSERT_TRUE(a.sprache.pruefung_faellig.has_value());
  ASSERT_TRUE(a.pruefen.vorschau_faellig.has_value());
  EXPECT_GT(*a.pruefen.vorschau_faellig, Uhr::now() - 4s);
  EXPECT_TRUE(a.navigation.schreibbuchfuehrung.geaendert);
}

TEST_F(Navigation, OhneAutomatischePruefungBleibtSieUngeplant) {
  a.installation.lt_status = app::lt_zustand::Bereit{"bereit"};
  a.konfig.automatisch = false;
  tippen(a, "x");
  EXPECT_FALSE(a.sprache.pruefung_faellig.has_value());
  // The live preview was never switched on in this test, so the edit plans no new pages either.
  EXPECT_FALSE(a.pruefen.vorschau_faellig.has_value());
}

TEST_F(Navigation, UeberschriftBestimmtDenTitel) {
  app::aktualisieren(a, n::EditorAktion{h::Bewegen{texteditor::Bewegung::Zeilenende}});
  // Six backspaces from the end of the heading line remove exactly the six letters of the title.
  // The id in brackets stays, which is why the chapter is still found as anfang under its new
  // title.
  for (int i = 0; i < 6; ++i) app::aktualisieren(a, n::EditorAktion{h::Aendern{ae::Ruecktaste{}}});
  tippen(a, "Beginn");
  EXPECT_EQ(kapitel(a, "anfang").titel, "Beginn");
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "anfang");
}

TEST_F(Navigation, BearbeitungenZaehlenWoerterUndSchreibzeit) {
  ASSERT_EQ(a.navigation.kapitel_zaehlung.stand().woerter, 6u);
  tippen(a, "drei neue Wörter ");
  // Six words from before and three typed. The first edit begins a session but has no earlier edit
  // to measure from, so it books no seconds.
  EXPECT_EQ(a.navigation.kapitel_zaehlung.stand().woerter, 9u);
  EXPECT_EQ(heute(a).hinzu, 3u);
  EXPECT_EQ(heute(a).sitzungen, 1u);
  EXPECT_EQ(heute(a).sekunden, 0u);
  EXPECT_EQ(a.navigation.schreibbuchfuehrung.statistik.kapitel.at("anfang").hinzu, 3u);

  // A pause under five minutes is writing time, for the day and the chapter.
  a.navigation.schreibbuchfuehrung.letzte_bearbeitung = Uhr::now() - 120s;
  // Selecting is no edit and leaves the time of the last one alone, so the 120 seconds are booked
  // by the typing that follows.
  app::aktualisieren(a, n::EditorAktion{h::AllesWaehlen{}});
  tippen(a, "## [anfang] Anfang\n\nKurz.\n");
  // The selection of 9 words is replaced by 4: "##", "[anfang]", "Anfang" and "Kurz.". The
  // difference of 5 is booked as removed.
  EXPECT_EQ(heute(a).entfernt, 5u);
  EXPECT_EQ(heute(a).sitzungen, 1u);
  // One second more is allowed, because the clock runs on between setting the last edit back and
  // typing.
  EXPECT_THAT(heute(a).sekunden, ::testing::AllOf(::testing::Ge(120u), ::testing::Le(121u)));
  EXPECT_THAT(a.navigation.schreibbuchfuehrung.statistik.kapitel.at("anfang").sekunden, ::testing::Ge(120u));

  // A longer pause begins a new session and adds no time.
  const auto zeit = heute(a).sekunden;
  // One second over the five minutes up to which a pause counts as writing time.
  a.navigation.schreibbuchfuehrung.letzte_bearbeitung = Uhr::now() - 301s;
  tippen(a, "x");
  EXPECT_EQ(heute(a).sitzungen, 2u);
  EXPECT_EQ(heute(a).sekunden, zeit);
}

TEST_F(Navigation, ErsteBearbeitungNachDemWechselZaehltNurSich) {
  app::aktualisieren(a, n::KapitelWaehlen{"mitte"});
  tippen(a, "eins ");
  app::aktualisieren(a, n::KapitelWaehlen{"ende"});
  tippen(a, "zwei ");
  // The first edit in a chapter has to be compared with that chapter's own count. Measured against
  // the 10 words left in mitte, the 5 now in ende would be booked as 5 removed.
  EXPECT_EQ(heute(a).hinzu, 2u);
  EXPECT_EQ(heute(a).entfernt, 0u);
  EXPECT_EQ(a.navigation.schreibbuchfuehrung.statistik.kapitel.at("mitte").hinzu, 1u);
  EXPECT_EQ(a.navigation.schreibbuchfuehrung.statistik.kapitel.at("ende").hinzu, 1u);
}

TEST(NavigationTypst, ErsteBearbeitungZaehltVonDerProsaAus) {
  testhilfe::TempOrdner tmp;
  datei_schreiben(tmp / "buch/teil-1.md", teil2);
  datei_schreiben(tmp / "buch/teil-2.typ",
                  "= Anhang\n\n== Satz <kap:satz>\n\nEin Satz. // ein Kommentar aus vielen Wörtern\n#let x = 5\n");
  auto buch = kern::buch_laden(tmp / "buch");
  ASSERT_TRUE(buch.has_value()) << buch.error();
  ASSERT_EQ(buch->teile.size(), 2u);
  ASSERT_FALSE(buch->teile[1].kapitel.empty());
  // Copied before the volume is moved into the state below.
  const std::string typst_id = buch->teile[1].kapitel.front().id;
  app::Anwendung a;
  app::band_einsetzen(a, std::move(*buch), {"buch", tmp / "buch"});

  app::aktualisieren(a, n::KapitelWaehlen{typst_id});
  app::aktualisieren(a, n::EditorAktion{h::Bewegen{texteditor::Bewegung::Textende}});
  tippen(a, "Noch zwei");
  // The comment and the #let line are not prose and don't count. If opening the chapter had
  // counted them, the first edit would compare prose with the whole text and book words as removed
  // that nobody deleted.
  EXPECT_EQ(heute(a).hinzu, 2u);
  EXPECT_EQ(heute(a).entfernt, 0u);
}

// Opening a chapter counts it as the statistics count an edit, at boot (which opens the volume in
// place), on a volume switch and on a reload of a chapter text changed elsewhere alike: two typed
// words book two added words.
TEST(NavigationTypst, ErsteBearbeitungNachDemOeffnenEinesBandesZaehltVonDerProsaAus) {
  struct Fall {
    const char* name;
    // The lambdas capture nothing, so they convert to this plain function pointer. Each gets the
    // loaded volume and its folder and uses what its way of opening needs.
    void (*oeffnen)(app::Anwendung&, kern::Buch, const fs::path&);
  };
  const Fall faelle[] = {
      {"eingesetzt", [](app::Anwendung& a, kern::Buch buch, const fs::path& ordner) {
         app::band_einsetzen(a, std::move(buch), {"buch", ordner});
       }},
      {"gewechselt", [](app::Anwendung& a, kern::Buch, const fs::path& ordner) {
         // A different volume is opened first, so that the message really switches. The switch
         // gets only the folder, so the volume loaded by the test goes unused in this case.
         app::band_einsetzen(a, kern::demo_buch(), {"Demo-Buch", std::nullopt});
         app::aktualisieren(a, n::BandWechseln{{"buch", ordner}});
       }},
      {"neu geladen", [](app::Anwendung& a, kern::Buch buch, const fs::path& ordner) {
         app::band_einsetzen(a, std::move(buch), {"buch", ordner});
         // Changes the chapter in the volume without the editor, then loads the editor again from
         // it. The added line is code, so its words must not enter the count that the first edit
         // is compared with.
         kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel)->text += "#let y = [viele Wörter im Code]\n";
         app::editor_neu_laden(a);
       }},
  };
  for (const Fall& f : faelle) {
    testhilfe::TempOrdner tmp;
    datei_schreiben(tmp / "buch/teil-1.typ",
                    "= Anhang\n\n== Satz <kap:satz>\n\nEin Satz. // ein Kommentar aus vielen Wörtern\n#let x = 5\n");
    auto buch = kern::buch_laden(tmp / "buch");
    ASSERT_TRUE(buch.has_value()) << buch.error();
    app::Anwendung a;
    f.oeffnen(a, std::move(*buch), tmp / "buch");
    const kern::Kapitel* offen = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
    // Guards the premise of the test: in a Markdown chapter the comment and the code would count
    // as words.
    ASSERT_TRUE(offen && kern::kapitel_ist_typst(*offen)) << f.name;
    app::aktualisieren(a, n::EditorAktion{h::Bewegen{texteditor::Bewegung::Textende}});
    tippen(a, "Noch zwei");
    EXPECT_EQ(heute(a).hinzu, 2u) << f.name;
    EXPECT_EQ(heute(a).entfernt, 0u) << f.name;
  }
}

TEST(NavigationOhneKapitel, TippenOhneKapitelGehtNichtVerloren) {
  testhilfe::TempOrdner tmp;
  datei_schreiben(tmp / "buch/teil-1.md", teil3);
  auto buch = kern::buch_laden(tmp / "buch");
  ASSERT_TRUE(buch.has_value()) << buch.error();
  ohne_kapitel(buch->teile[0]);
  app::Anwendung a;
  app::band_einsetzen(a, std::move(*buch), {"buch", tmp / "buch"});
  ASSERT_TRUE(a.navigation.aktuelles_kapitel.empty());
  ASSERT_FALSE(app::kapitel_offen(a));
  const std::string vorher = editortext(a);

  app::aktualisieren(a, n::EditorAktion{h::Bewegen{texteditor::Bewegung::Textende}});
  tippen(a, "Hallo");

  // With no chapter to write it back to, typed text could not be kept, so the edit is refused and
  // the status line says why. Nothing is marked as unsaved or booked in the statistics.
  EXPECT_EQ(editortext(a), vorher);
  EXPECT_THAT(a.status, HasSubstr("Kein Kapitel geöffnet"));
  EXPECT_FALSE(a.navigation.editor_geaendert);
  EXPECT_FALSE(app::ungespeichert(a));
  EXPECT_TRUE(a.navigation.schreibbuchfuehrung.statistik.tage.empty());
  // Only edits are refused; the cursor movement before them was carried out.
  EXPECT_EQ(app::cursor_lesen(a.navigation.kapitel_inhalt).zeile, 2u);
}

TEST_F(Navigation, WortzielMindestens250) {
  // Goals below 250 are raised to 250, larger ones are kept as given: 100 becomes 250 and 251
  // stays 251.
  for (auto [ziel, erwartet] : {std::pair<std::size_t, std::uint64_t>{100, 250}, {250, 250}, {251, 251}, {5000, 5000}}) {
    // Cleared before each case, so the flag must be set again every time, even when the goal stays
    // at 250 as in the second case.
    a.band.metadaten_geaendert = false;
    app::aktualisieren(a, n::WortzielSetzen{ziel});
    EXPECT_EQ(kapitel(a, "anfang").wortziel, erwartet) << ziel;
    EXPECT_TRUE(a.band.metadaten_geaendert);
  }
  EXPECT_TRUE(a.band.letzte_aenderung.has_value());
  // The goal is kept as metadata, so setting it marks no part's text as changed.
  EXPECT_TRUE(a.band.geaenderte_teile.empty());
}

TEST_F(Navigation, KapitelStatusSetzen) {
  app::aktualisieren(a, n::KapitelWaehlen{"ende"});
  app::aktualisieren(a, n::KapitelStatusSetzen{kern::KapitelStatus::Fertig});
  EXPECT_EQ(kapitel(a, "ende").status, kern::KapitelStatus::Fertig);
  // The state of the other chapters is untouched.
  EXPECT_EQ(kapitel(a, "anfang").status, kern::KapitelStatus::InArbeit);
  EXPECT_TRUE(a.band.metadaten_geaendert);
  EXPECT_TRUE(app::ungespeichert(a));
}

TEST_F(Navigation, SetzerOhneAktuellesKapitelTunNichts) {
  // An id that no chapter has, so the setters find nothing to change and must not mark anything as
  // unsaved.
  a.navigation.aktuelles_kapitel = "weg";
  app::aktualisieren(a, n::WortzielSetzen{900});
  app::aktualisieren(a, n::KapitelStatusSetzen{kern::KapitelStatus::Entwurf});
  EXPECT_FALSE(a.band.metadaten_geaendert);
  EXPECT_FALSE(a.band.letzte_aenderung.has_value());
}

TEST_F(Navigation, SchalterKippenIhreFlagge) {
  struct Fall {
    app::Nachricht nachricht;
    // A pointer to member lets the one loop below read the matching flag for each message.
    bool app::Anwendung::Navigationsfelder::* flagge;
  };
  const Fall faelle[] = {
      {n::FokusModusUmschalten{}, &app::Anwendung::Navigationsfelder::fokusmodus},
      {n::SeitenleistenUmschalten{}, &app::Anwendung::Navigationsfelder::seitenleisten},
      {n::DetailsUmschalten{}, &app::Anwendung::Navigationsfelder::details},
      {n::VorschauUmschalten{}, &app::Anwendung::Navigationsfelder::live_vorschau},
  };
  for (const Fall& f : faelle) {
    const bool vorher = a.navigation.*f.flagge;
    // Sent twice in each case: the first message flips the flag and needs no follow-up task, the
    // second restores it, so each case starts from the original state.
    EXPECT_TRUE(ist_leer(app::aktualisieren(a, f.nachricht)));
    EXPECT_EQ(a.navigation.*f.flagge, !vorher);
    app::aktualisieren(a, f.nachricht);
    EXPECT_EQ(a.navigation.*f.flagge, vorher);
  }
}

TEST_F(Navigation, VorschauEinschaltenZeigtSeitenUndRendertSofort) {
  // The text view is set beforehand to show that switching the preview on goes back to the page
  // view.
  a.pruefen.textvorschau = true;
  app::aktualisieren(a, n::VorschauUmschalten{});
  EXPECT_TRUE(a.navigation.live_vorschau);
  EXPECT_FALSE(a.pruefen.textvorschau);
  ASSERT_TRUE(a.pruefen.vorschau_faellig.has_value());
  // Due at once, without waiting for a pause in typing.
  EXPECT_LE(*a.pruefen.vorschau_faellig, Uhr::now() - 4s);

  // Cleared so that a time found after the second message could only come from switching off,
  // which must plan nothing. Switching off also leaves the choice of the text view as it is.
  a.pruefen.vorschau_faellig.reset();
  a.pruefen.textvorschau = true;
  app::aktualisieren(a, n::VorschauUmschalten{});
  EXPECT_FALSE(a.navigation.live_vorschau);
  EXPECT_TRUE(a.pruefen.textvorschau);
  EXPECT_FALSE(a.pruefen.vorschau_faellig.has_value());
}

TEST_F(Navigation, ZeileAnspringenSetztCursorUndFokussiert) {
  // Leaves a selection behind, so that the missing anchor after the jump shows that the jump
  // removed it.
  app::aktualisieren(a, n::EditorAktion{h::AllesWaehlen{}});
  const app::Aufgabe t = app::aktualisieren(a, n::ZeileAnspringen{2, 4});
  EXPECT_EQ(app::cursor_lesen(a.navigation.kapitel_inhalt), (app::CursorStand{2, 4, std::nullopt}));
  const auto* stapel = std::get_if<oberflaeche::AufgabeKern::Stapel>(&t.k.art);
  ASSERT_NE(stapel, nullptr);
  ASSERT_EQ(stapel->teile.size(), 2u);
  const auto* fokus = std::get_if<oberflaeche::AufgabeKern::Fokus>(&stapel->teile[0].art);
  ASSERT_NE(fokus, nullptr);
  EXPECT_EQ(fokus->id, "kapitel-editor");
  // The second task is for scrolling the text view. That view isn't shown here, so the place in
  // the batch is taken by an empty task.
  EXPECT_TRUE(std::holds_alternative<oberflaeche::AufgabeKern::Keine>(stapel->teile[1].art));
}

TEST_F(Navigation, TextvorschauFolgtDemCursor) {
  a.navigation.live_vorschau = true;
  a.pruefen.textvorschau = true;
  const std::size_t zeilen = a.navigation.kapitel_inhalt.lesen()->puffer.zeilen().size();
  ASSERT_GE(zeilen, 4u);
  const app::Aufgabe t = app::aktualisieren(a, n::ZeileAnspringen{2, 0});
  const auto& stapel = std::get<oberflaeche::AufgabeKern::Stapel>(t.k.art);
  const auto* rasten = std::get_if<oberflaeche::AufgabeKern::Einrasten>(&stapel.teile[1].art);
  ASSERT_NE(rasten, nullptr);
  EXPECT_EQ(rasten->id, "text-vorschau");
  EXPECT_FLOAT_EQ(rasten->anteil, 2.0f / static_cast<float>(zeilen - 1));

  const app::Aufgabe ende = app::aktualisieren(a, n::ZeileAnspringen{99, 0});
  // A line past the end counts as the last one, so the share stops at 1.
  EXPECT_FLOAT_EQ(std::get<oberflaeche::AufgabeKern::Einrasten>(std::get<oberflaeche::AufgabeKern::Stapel>(ende.k.art).teile[1].art).anteil, 1.0f);
}

TEST_F(Navigation, SeitenWaehlen) {
  app::aktualisieren(a, n::BereichWaehlen{app::Bereich::Zahlen});
  EXPECT_EQ(a.navigation.bereich, app::Bereich::Zahlen);
  // Checking the book has its own message, which also changes the page without a separate
  // BereichWaehlen.
  app::aktualisieren(a, n::BuchPruefen{});
  EXPECT_EQ(a.navigation.bereich, app::Bereich::Pruefen);
}

}  // namespace

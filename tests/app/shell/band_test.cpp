// The update step on real volume folders: saving with its status texts and backups, autosave
// timing with given instants, the quit question, opening and switching volumes, booting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/boot.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/sprache/nachrichten.hpp"
#include "app/shell/titel.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/lib/demo.hpp"
#include "kern/speicher/laden.hpp"

namespace {

namespace fs = std::filesystem;
namespace n = app::nachrichten;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

// The state on disk before each test. The first backup is compared with it byte for byte, and the
// texts typed later repeat the heading with [anfang], the id under which the tests look the
// chapter up.
constexpr const char* teiltext = "# Erster Teil\n\n## Kapitel [anfang]: Anfang\n\nEin kurzer Text.\n";

void band_anlegen(const fs::path& ordner) { datei_schreiben(ordner / "teil-1.md", teiltext); }

// Loads the volume from disk, so its files must exist before the call; whatever a test writes to
// them afterwards counts as changed outside. The folder's own name becomes the volume name, which
// is why the window title ends in "buch".
app::Anwendung mit_band(const fs::path& ordner) {
  app::Anwendung a;
  auto buch = kern::buch_laden(ordner);
  EXPECT_TRUE(buch.has_value());
  app::band_einsetzen(a, std::move(*buch), {ordner.filename().string(), ordner});
  return a;
}

// Replaces the chapter's text through the editor, as the author's keys do, the change dated `jetzt`:
// every save below must find the typed text, which the editor holds until something needs it.
void tippen(app::Anwendung& a, const std::string& text, app::Anwendung::Zeitpunkt jetzt = std::chrono::steady_clock::now()) {
  // Everything is selected first so that the inserted text replaces the chapter instead of being
  // added to it.
  app::aktualisieren(a, n::EditorAktion{texteditor::handlung::AllesWaehlen{}});
  app::aktualisieren(a, n::EditorAktion{texteditor::handlung::Aendern{texteditor::aenderung::Text{text}}});
  // Set after both edits, so that the autosave tests measure their eight seconds from an instant
  // they choose and need not wait.
  a.band.letzte_aenderung = jetzt;
}

// Whether the program would quit shows in the task the update step returns, so the tests can check
// it without a window.
bool schliesst(const app::Aufgabe& t) { return std::holds_alternative<oberflaeche::AufgabeKern::Schliessen>(t.k.art); }

class Band : public ::testing::Test {
 protected:
  testhilfe::TempOrdner tmp;
  // Built from tmp, which must therefore stay declared before it: members are initialised in the
  // order of their declaration.
  fs::path ordner = tmp / "buch";
  void SetUp() override { band_anlegen(ordner); }
};

TEST_F(Band, SpeichernOhneAenderungSagtDass) {
  auto a = mit_band(ordner);
  app::aktualisieren(a, n::Speichern{});
  EXPECT_EQ(a.status, "Keine Änderungen – alles ist schon gespeichert");
}

TEST_F(Band, SpeichernSchreibtTeilUndSichertAltenStand) {
  auto a = mit_band(ordner);
  tippen(a, "## Kapitel [anfang]: Anfang\n\nEin neuer Text.\n");
  EXPECT_EQ(app::fenstertitel(a), "● Zandorel – buch");
  app::aktualisieren(a, n::Speichern{});
  // The second half of the text appears because teil-1.md was already there and its old content
  // was put away before the write.
  EXPECT_THAT(a.status, MatchesRegex(R"(Gespeichert um [0-9]{2}:[0-9]{2}:[0-9]{2} \(1 Datei\) · alter Stand gesichert)"));
  EXPECT_THAT(datei_lesen(ordner / "teil-1.md"), HasSubstr("Ein neuer Text."));
  // The backup holds the file as it was on disk, not the text in memory, and the numbering starts
  // at 0001.
  EXPECT_EQ(datei_lesen(ordner / ".zandorel/backups/teil-1/teil-1-0001.md"), teiltext);
  EXPECT_FALSE(app::ungespeichert(a));
  EXPECT_FALSE(a.navigation.editor_geaendert);
  EXPECT_EQ(app::fenstertitel(a), "Zandorel – buch");
}

TEST_F(Band, NeueTeildateiOhneSicherungshinweis) {
  auto a = mit_band(ordner);
  // With the file gone there is no old version to keep, so the save writes it anew and the status
  // leaves out the hint about the backup.
  fs::remove(ordner / "teil-1.md");
  tippen(a, "## Kapitel [anfang]: Anfang\n\nWieder da.\n");
  app::aktualisieren(a, n::Speichern{});
  EXPECT_THAT(a.status, MatchesRegex(R"(Gespeichert um [0-9:]{8} \(1 Datei\))"));
}

TEST_F(Band, FehlschlagBehaeltAlleMarken) {
  auto a = mit_band(ordner);
  tippen(a, "## Kapitel [anfang]: Anfang\n\nGeht nicht.\n");
  // A second thing to save, so that the test sees one file fail and another succeed within the
  // same save.
  a.band.metadaten_geaendert = true;
  fs::remove(ordner / "teil-1.md");
  // A folder under the part's name makes the write fail whatever rights the user running the test
  // has.
  fs::create_directory(ordner / "teil-1.md");
  app::aktualisieren(a, n::Speichern{});
  EXPECT_THAT(a.status, StartsWith("Speichern fehlgeschlagen: "));
  EXPECT_TRUE(app::ungespeichert(a));
  EXPECT_EQ(a.band.geaenderte_teile.size(), 1u);
  // The mark stays although kapitel.json was written: one failed file keeps all marks of the save,
  // so the volume still counts as unsaved.
  EXPECT_TRUE(a.band.metadaten_geaendert);
  // Each file of a save on its own: the chapter data reach the disk all the same.
  EXPECT_TRUE(fs::exists(ordner / ".zandorel/kapitel.json"));
}

// Only the chapter data changed: the file is written, and the status says so.
TEST_F(Band, NurKapiteldatenZaehlenAlsGeschrieben) {
  auto a = mit_band(ordner);
  // Changes the book directly, past the update step, so the mark below has to be set by hand for
  // the save to see it.
  kern::kapitel_finden(a.band.offenes_buch, "anfang")->wortziel = 500;
  a.band.metadaten_geaendert = true;
  app::aktualisieren(a, n::Speichern{});
  EXPECT_THAT(a.status, MatchesRegex(R"(Gespeichert um [0-9:]{8} \(1 Datei\))"));
  EXPECT_THAT(datei_lesen(ordner / ".zandorel/kapitel.json"), HasSubstr("500"));
  EXPECT_FALSE(app::ungespeichert(a));
}

// A save that leaves the order file or the chapter data byte for byte as they were wrote
// nothing the author needs to hear of.
TEST_F(Band, UnveraenderteReihenfolgeUndKapiteldatenZaehlenNicht) {
  datei_schreiben(ordner / "reihenfolge.txt", "teil-1.md\n");
  auto a = mit_band(ordner);
  a.band.metadaten_geaendert = true;
  // The first save creates kapitel.json, so that the second one has a file with the same content
  // to compare with.
  app::aktualisieren(a, n::Speichern{});
  ASSERT_TRUE(fs::exists(ordner / ".zandorel/kapitel.json"));
  const std::string kapiteldaten = datei_lesen(ordner / ".zandorel/kapitel.json");

  // Both marks claim a change, yet the content to write equals the files. The save reports nothing
  // written and still clears the marks, otherwise the volume would stay unsaved for good.
  a.band.struktur_geaendert = true;
  a.band.metadaten_geaendert = true;
  app::aktualisieren(a, n::Speichern{});
  EXPECT_EQ(a.status, "Keine Änderungen – alles ist schon gespeichert");
  EXPECT_EQ(datei_lesen(ordner / "reihenfolge.txt"), "teil-1.md\n");
  EXPECT_EQ(datei_lesen(ordner / ".zandorel/kapitel.json"), kapiteldaten);
  EXPECT_FALSE(app::ungespeichert(a));
}

TEST(Demo, WirdNichtGeschriebenUndGiltDanachAlsGespeichert) {
  app::Anwendung a;
  // The missing folder is what sets the demo book apart from a volume on disk.
  app::band_einsetzen(a, kern::demo_buch(), {"Demo-Buch", std::nullopt});
  tippen(a, "Neu");
  app::aktualisieren(a, n::Speichern{});
  EXPECT_EQ(a.status, "Demo-Buch: wird nicht auf die Platte geschrieben");
  EXPECT_FALSE(app::ungespeichert(a));
  // The save still takes the typed text out of the editor into the book; it just ends in memory
  // there.
  EXPECT_EQ(kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel)->text, "Neu");
}

TEST_F(Band, AutospeichernErstAchtSekundenNachDerLetztenAenderung) {
  auto a = mit_band(ordner);
  const auto t0 = std::chrono::steady_clock::now();
  tippen(a, "## Kapitel [anfang]: Anfang\n\nAutomatisch.\n", t0);
  a.status = "vorher";
  // 7.9 seconds after the change is 100 ms too early, so nothing may happen; the tick at exactly 8
  // seconds below already saves, so the limit itself counts as due.
  app::aktualisieren(a, n::Takt{t0 + std::chrono::milliseconds(7900)});
  EXPECT_EQ(a.status, "vorher");
  EXPECT_TRUE(app::ungespeichert(a));
  app::aktualisieren(a, n::Takt{t0 + std::chrono::seconds(8)});
  EXPECT_THAT(a.status, MatchesRegex(R"(Automatisch gespeichert um [0-9:]{8})"));
  EXPECT_FALSE(app::ungespeichert(a));
  EXPECT_THAT(datei_lesen(ordner / "teil-1.md"), HasSubstr("Automatisch."));
  // Unlike the manual save, the autosave makes no backup when it replaces a version the workbench
  // itself read or wrote.
  EXPECT_FALSE(fs::exists(ordner / ".zandorel/backups"));
}

// A part file changed outside since the workbench last read or wrote it: the manual save's
// backup keeps that version and the status says so; the autosave keeps it as a numbered backup
// of its own before it writes. Saves of the workbench's own writes say nothing of the kind.
TEST_F(Band, AussenGeaenderteDateiBleibtAlsSicherung) {
  auto a = mit_band(ordner);
  const std::string aussen = std::string(teiltext) + "Von außen.\n";
  tippen(a, "## Kapitel [anfang]: Anfang\n\nEins.\n");
  app::aktualisieren(a, n::Speichern{});
  EXPECT_THAT(a.status, Not(HasSubstr("außerhalb")));
  // Written behind the workbench's back, after its own save, so the content on disk no longer
  // matches what it last wrote.
  datei_schreiben(ordner / "teil-1.md", aussen);
  tippen(a, "## Kapitel [anfang]: Anfang\n\nZwei.\n");
  app::aktualisieren(a, n::Speichern{});
  // The number is 0002 because the first manual save put the original text into 0001. The ordinary
  // backup of this save is the outside version itself, so no further one is made.
  EXPECT_EQ(a.status, "teil-1.md war außerhalb geändert: die fremde Fassung liegt als Sicherung teil-1-0002.md in der "
                      "Zeitleiste");
  EXPECT_EQ(datei_lesen(ordner / ".zandorel/backups/teil-1/teil-1-0002.md"), aussen);
  EXPECT_THAT(datei_lesen(ordner / "teil-1.md"), HasSubstr("Zwei."));

  const auto t0 = std::chrono::steady_clock::now();
  tippen(a, "## Kapitel [anfang]: Anfang\n\nDrei.\n", t0);
  // This autosave replaces the workbench's own "Zwei.", so it makes no backup and 0003 stays free
  // for the next outside version.
  app::aktualisieren(a, n::Takt{t0 + std::chrono::seconds(8)});
  EXPECT_THAT(a.status, Not(HasSubstr("außerhalb"))) << a.status;
  datei_schreiben(ordner / "teil-1.md", aussen);
  tippen(a, "## Kapitel [anfang]: Anfang\n\nVier.\n", t0 + std::chrono::seconds(9));
  // The change is dated 9 seconds after t0, so this tick comes exactly 8 seconds later and the
  // autosave is due.
  app::aktualisieren(a, n::Takt{t0 + std::chrono::seconds(17)});
  EXPECT_EQ(a.status, "teil-1.md war außerhalb geändert: die fremde Fassung liegt als Sicherung teil-1-0003.md in der "
                      "Zeitleiste");
  EXPECT_EQ(datei_lesen(ordner / ".zandorel/backups/teil-1/teil-1-0003.md"), aussen);
  EXPECT_THAT(datei_lesen(ordner / "teil-1.md"), HasSubstr("Vier."));
}

// When the outside version cannot be kept (its backup folder is in the way), the autosave
// leaves that file alone and says so; once the way is free, the next one keeps it.
TEST_F(Band, AussenGeaenderteDateiOhneSicherungBleibtUnberuehrt) {
  auto a = mit_band(ordner);
  const std::string aussen = std::string(teiltext) + "Von außen.\n";
  datei_schreiben(ordner / "teil-1.md", aussen);
  // A plain file where the part's backup folder belongs, so the folder cannot be made and the
  // outside version cannot be kept.
  datei_schreiben(ordner / ".zandorel/backups/teil-1", "im Weg");
  const auto t0 = std::chrono::steady_clock::now();
  tippen(a, "## Kapitel [anfang]: Anfang\n\nEins.\n", t0);
  app::aktualisieren(a, n::Takt{t0 + std::chrono::seconds(8)});
  EXPECT_THAT(a.status, StartsWith("Automatisches Speichern fehlgeschlagen: teil-1.md: "));
  // Writing without a backup would lose the outside version, so the file stays as it is and the
  // typed text waits in memory, still marked as unsaved.
  EXPECT_EQ(datei_lesen(ordner / "teil-1.md"), aussen);
  EXPECT_TRUE(app::ungespeichert(a));
  fs::remove(ordner / ".zandorel/backups/teil-1");
  // Dates the pending change anew, so that the tick at t0 + 17 s falls exactly when its eight
  // seconds are over.
  a.band.letzte_aenderung = t0 + std::chrono::seconds(9);
  app::aktualisieren(a, n::Takt{t0 + std::chrono::seconds(17)});
  EXPECT_EQ(a.status, "teil-1.md war außerhalb geändert: die fremde Fassung liegt als Sicherung teil-1-0001.md in der "
                      "Zeitleiste");
  EXPECT_EQ(datei_lesen(ordner / ".zandorel/backups/teil-1/teil-1-0001.md"), aussen);
  EXPECT_THAT(datei_lesen(ordner / "teil-1.md"), HasSubstr("Eins."));
}

TEST_F(Band, AutospeichernAusWartet) {
  auto a = mit_band(ordner);
  a.konfig.autospeichern = false;
  const auto t0 = std::chrono::steady_clock::now();
  tippen(a, "x", t0);
  // Sixty seconds is far beyond the eight of the autosave, so the switch alone keeps the change
  // waiting.
  app::aktualisieren(a, n::Takt{t0 + std::chrono::seconds(60)});
  EXPECT_TRUE(app::ungespeichert(a));
}

TEST_F(Band, BeendenFragtOhneAutospeichernUndSpeichertAufWunsch) {
  auto a = mit_band(ordner);
  a.konfig.autospeichern = false;
  tippen(a, "## Kapitel [anfang]: Anfang\n\nZum Schluss.\n");
  // The first request may not close yet: it puts up the question, and the task that closes comes
  // with the answer.
  EXPECT_FALSE(schliesst(app::aktualisieren(a, n::BeendenAngefragt{})));
  ASSERT_TRUE(a.dialoge.rueckfrage);
  EXPECT_EQ(a.dialoge.rueckfrage->titel, "Ungespeicherte Änderungen");
  EXPECT_EQ(a.dialoge.rueckfrage->text, "Soll vor dem Beenden gespeichert werden?");
  ASSERT_EQ(a.dialoge.rueckfrage->knoepfe.size(), 3u);
  EXPECT_EQ(a.dialoge.rueckfrage->knoepfe[0].beschriftung, "Abbrechen");
  EXPECT_EQ(a.dialoge.rueckfrage->knoepfe[1].beschriftung, "Verwerfen");
  EXPECT_EQ(a.dialoge.rueckfrage->knoepfe[2].beschriftung, "Speichern");
  EXPECT_TRUE(a.dialoge.rueckfrage->knoepfe[2].hervorgehoben);
  // The index counts the buttons in the order checked above, so 2 is "Speichern": it saves first
  // and then closes.
  EXPECT_TRUE(schliesst(app::aktualisieren(a, n::RueckfrageKnopfGedrueckt{2})));
  EXPECT_FALSE(a.dialoge.rueckfrage);
  EXPECT_THAT(datei_lesen(ordner / "teil-1.md"), HasSubstr("Zum Schluss."));
}

TEST_F(Band, BeendenAbbrechenLaesstAllesOffen) {
  auto a = mit_band(ordner);
  a.konfig.autospeichern = false;
  tippen(a, "weg");
  app::aktualisieren(a, n::BeendenAngefragt{});
  EXPECT_FALSE(schliesst(app::aktualisieren(a, n::RueckfrageKnopfGedrueckt{0})));
  EXPECT_FALSE(a.dialoge.rueckfrage);
  EXPECT_TRUE(app::ungespeichert(a));
  app::aktualisieren(a, n::BeendenAngefragt{});
  // No button has the index 7. Such an answer takes the question away like "Abbrechen" and must
  // neither close nor run past the list of three.
  EXPECT_FALSE(schliesst(app::aktualisieren(a, n::RueckfrageKnopfGedrueckt{7})));
  EXPECT_FALSE(a.dialoge.rueckfrage);
}

TEST_F(Band, BeendenOhneAenderungOderMitAutospeichernFragtNicht) {
  auto a = mit_band(ordner);
  a.konfig.autospeichern = false;
  // Nothing is unsaved yet, so quitting closes at once even with autosave off.
  EXPECT_TRUE(schliesst(app::aktualisieren(a, n::BeendenAngefragt{})));
  a.konfig.autospeichern = true;
  tippen(a, "## Kapitel [anfang]: Anfang\n\nGesichert beim Beenden.\n");
  // No tick comes before this, so the text on disk shows that quitting saves by itself instead of
  // waiting for the eight seconds.
  EXPECT_TRUE(schliesst(app::aktualisieren(a, n::BeendenAngefragt{})));
  EXPECT_THAT(datei_lesen(ordner / "teil-1.md"), HasSubstr("Gesichert beim Beenden."));
}

TEST_F(Band, BeendenNachFehlschlagFragtTrotzdem) {
  auto a = mit_band(ordner);
  // Autosave stays on as it is by default, so the quit request tries to save first and asks just
  // because that fails.
  tippen(a, "x");
  fs::remove(ordner / "teil-1.md");
  fs::create_directory(ordner / "teil-1.md");
  EXPECT_FALSE(schliesst(app::aktualisieren(a, n::BeendenAngefragt{})));
  ASSERT_TRUE(a.dialoge.rueckfrage);
  EXPECT_EQ(a.dialoge.rueckfrage->titel, "Speichern fehlgeschlagen");
  EXPECT_THAT(a.dialoge.rueckfrage->text, HasSubstr("\n\nTrotzdem beenden? Nicht gespeicherte Änderungen gehen verloren."));
  // In this dialog the button with index 1 closes in spite of the failed save; the text is given
  // up.
  EXPECT_TRUE(schliesst(app::aktualisieren(a, n::RueckfrageKnopfGedrueckt{1})));
}

// A series folder with two volumes and a folder of notes. The volume names differ in case and
// would sort the wrong way round as plain text, since "10" comes before "2" there.
class Reihe : public ::testing::Test {
 protected:
  testhilfe::TempOrdner tmp;
  fs::path reihe = tmp / "Reihe";
  void SetUp() override {
    band_anlegen(reihe / "Band_10");
    band_anlegen(reihe / "band_2");
    fs::create_directories(reihe / "Notizen");
    // The Markdown file would make Notizen a book project on its own, yet the tests expect two
    // volumes: a folder whose name is not that of a volume stays out of the list.
    datei_schreiben(reihe / "Notizen" / "a.md", "x");
    ::setenv("XDG_CONFIG_HOME", (tmp / "konfig").c_str(), 1);
  }
  // The environment belongs to the whole process, so the tests that follow would otherwise inherit
  // this test's folder.
  void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
};

TEST_F(Reihe, OrdnerWahlOeffnetDenErstenBandUndMerktDenOrdner) {
  app::Anwendung a;
  app::band_einsetzen(a, kern::demo_buch(), {"Demo-Buch", std::nullopt});
  // An edit to the demo book, made before the switch, to be found again at the end of the test.
  tippen(a, "Demo bearbeitet");
  app::aktualisieren(a, n::OrdnerGewaehlt{reihe});
  ASSERT_EQ(a.band.baende.size(), 2u);
  // Sorted by the number's value, so 2 comes before 10. The shown name puts the series in front
  // and a space for the underscore, while the case of the folder name stays.
  EXPECT_EQ(a.band.baende[0].name, "Reihe · band 2");
  EXPECT_EQ(a.band.baende[1].name, "Reihe · Band 10");
  EXPECT_EQ(a.band.band_name, "Reihe · band 2");
  EXPECT_EQ(a.status, "„Reihe · band 2“ geöffnet");
  EXPECT_EQ(datei_lesen(tmp / "konfig/zandorel/letzter-ordner"), reihe.string());

  app::aktualisieren(a, n::BandWechseln{a.band.baende[1]});
  EXPECT_EQ(a.band.band_name, "Reihe · Band 10");
  // The demo book's edits wait in memory.
  app::aktualisieren(a, n::BandWechseln{{"Demo-Buch", std::nullopt}});
  EXPECT_EQ(kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel)->text, "Demo bearbeitet");
}

TEST_F(Reihe, BandOrdnerEinerReiheListetSeineGeschwister) {
  app::Anwendung a;
  // A folder that is itself a volume of a series brings its siblings into the list, but the chosen
  // one is opened and not the first.
  app::aktualisieren(a, n::OrdnerGewaehlt{reihe / "Band_10"});
  EXPECT_EQ(a.band.baende.size(), 2u);
  EXPECT_EQ(a.band.band_name, "Reihe · Band 10");
}

TEST_F(Reihe, OrdnerOhneBuchprojektLaesstDenBandOffen) {
  app::Anwendung a;
  app::band_einsetzen(a, kern::demo_buch(), {"Demo-Buch", std::nullopt});
  fs::create_directories(tmp / "leer");
  // A folder that yields nothing to open leaves the open book in place and tells the reason in the
  // status.
  app::aktualisieren(a, n::OrdnerGewaehlt{tmp / "leer"});
  EXPECT_EQ(a.band.band_name, "Demo-Buch");
  EXPECT_EQ(a.status, "In „" + (tmp / "leer").string() +
                          "“ wurde kein Buchprojekt gefunden (weder Markdown- oder Typst-Dateien noch Band-Ordner).");
}

// The first volume of the chosen series cannot be read: the open volume stays, and so does the
// pick list that belongs to it.
TEST_F(Reihe, BandDerSichNichtOeffnetLaesstDieBandlisteStehen) {
  // The bytes ff fe are not valid UTF-8, so loading band_2 fails, and band_2 is the volume a
  // choice of the series opens first.
  datei_schreiben(reihe / "band_2/teil-1.md", "# Teil\n\n\xff\xfe\n");
  auto a = mit_band(tmp / "Reihe/Band_10");
  a.band.baende = {{"Band_10", reihe / "Band_10"}};
  app::aktualisieren(a, n::OrdnerGewaehlt{reihe});
  EXPECT_EQ(a.band.band_name, "Band_10");
  EXPECT_THAT(a.status, HasSubstr("teil-1.md"));
  ASSERT_EQ(a.band.baende.size(), 1u);
  EXPECT_EQ(a.band.baende[0].name, "Band_10");
  // The folder is not remembered when its volume fails to open, so the next start does not run
  // into the same failure.
  EXPECT_FALSE(fs::exists(tmp / "konfig/zandorel/letzter-ordner"));
}

TEST_F(Reihe, WechselSpeichertDenOffenenBandVorher) {
  auto a = mit_band(reihe / "band_2");
  tippen(a, "## Kapitel [anfang]: Anfang\n\nVor dem Wechsel.\n");
  // The text was typed just now, so no autosave is due: the switch itself has to save, before the
  // new book takes the old one's place.
  app::aktualisieren(a, n::BandWechseln{{"Reihe · Band 10", reihe / "Band_10"}});
  EXPECT_EQ(a.band.band_name, "Reihe · Band 10");
  EXPECT_FALSE(app::ungespeichert(a));
  EXPECT_THAT(datei_lesen(reihe / "band_2/teil-1.md"), HasSubstr("Vor dem Wechsel."));
}

TEST_F(Reihe, BootOeffnetDenLetztenOrdnerMitZeilenende) {
  // A line end after the path, as a text editor leaves it, must be cut off, or the path would name
  // a folder that does not exist.
  datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (reihe / "Band_10").string() + "\n");
  auto [a, aufgabe] = app::zustand_anlegen();
  EXPECT_EQ(a.band.band_name, "Reihe · Band 10");
  EXPECT_EQ(a.status, "„Reihe · Band 10“ geöffnet");
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "anfang");
}

TEST_F(Reihe, BootMitDateiStattOrdnerZeigtDasDemoBuch) {
  // The path exists but names a file, so a check for existence alone would not be enough here.
  datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (reihe / "band_2/teil-1.md").string());
  auto [a, aufgabe] = app::zustand_anlegen();
  EXPECT_EQ(a.band.band_name, "Demo-Buch");
  EXPECT_EQ(a.status, "Gespeichert");
  EXPECT_FALSE(a.band.band_ordner);
  EXPECT_TRUE(fs::is_regular_file(tmp / "konfig/zandorel/letzter-ordner"));
}

TEST(ErsteAuswahl, TeilOhneKapitelGibtNeuesKapitel) {
  kern::Teil t;
  // The part has an id but no chapters: the selection names the part, leaves the chapter empty and
  // offers a heading for a new one as text.
  t.id = "leer";
  auto w = app::erste_auswahl({t});
  EXPECT_EQ(w.teil, "leer");
  EXPECT_EQ(w.kapitel, "");
  EXPECT_EQ(w.text, "# Neues Kapitel\n\n");
}

}  // namespace

// The build page's arms: refusals before a run, progress and results of typesetting, the
// job for a volume with and without series profile, and a real build script run and stopped.
#include "app/shell/bau/bau_arme.hpp"

#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "app/hintergrund/cover_vorschau.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/plattenstand.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace {

namespace n = app::nachrichten;
namespace fs = std::filesystem;

// The stream is a temporary and closes at the end of the statement, so the content is on disk
// before the caller goes on. Missing parent folders are made first, since opening a file does not
// create them.
void schreiben(const fs::path& pfad, std::string_view text) {
  fs::create_directories(pfad.parent_path());
  std::ofstream(pfad, std::ios::binary) << text;
}

// Sets the folder in the window's state and in the book without loading anything, so a test can
// fill in just the parts and metadata it needs and no part file has to exist.
app::Anwendung band_in(const fs::path& ordner) {
  app::Anwendung a;
  a.band.band_ordner = ordner;
  a.band.offenes_buch.ordner = ordner;
  return a;
}

TEST(Setzen, DemoBuchUndLaufenderSatzStartenNichts) {
  app::Anwendung demo;
  app::aktualisieren(demo, n::Setzen{});
  EXPECT_EQ(demo.bau.satz_meldung, "Das Demo-Buch hat keinen Ordner, in den gesetzt werden könnte.");
  EXPECT_FALSE(demo.bau.satz_laeuft);
  EXPECT_FALSE(demo.bau.satz_lauf);

  testhilfe::TempOrdner t;
  app::Anwendung a = band_in(t.pfad());
  // The flag alone marks a run as going on. The message staying "alt" shows that a second request
  // is dropped without a word, so it cannot overwrite the state of the run.
  a.bau.satz_laeuft = true;
  a.bau.satz_meldung = "alt";
  app::aktualisieren(a, n::Setzen{});
  EXPECT_EQ(a.bau.satz_meldung, "alt");
}

TEST(Setzen, BandFehltInBuchbauYaml) {
  testhilfe::TempOrdner t;
  schreiben(t / "buchbau.yaml",
            "titel: Reihe\nautor: A\nsprache: de\nverlag: V\nformat_mm: [170, 240]\nraender_mm: {innen: 20, aussen: 15, oben: 20, unten: 20}\n"
            "quellen: [a.md]\nrubriken: []\nausgabe: build\nwebseiten: []\nzeilennummern: false\nbaende:\n  - nummer: 1\n    ordner: band1\n    untertitel: Eins\n    uuid: u\n    kurzname: eins\n");
  app::Anwendung a = band_in(t / "band1");
  // The volume claims number 7, while the file above lists number 1 alone, so the lookup fails
  // before a run is started.
  a.band.reihenband = app::Reihenband{t.pfad(), 7, "", t / "build"};
  app::aktualisieren(a, n::Setzen{});
  EXPECT_EQ(a.bau.satz_meldung, "Setzen nicht möglich: Band 7 fehlt in buchbau.yaml");
  EXPECT_FALSE(a.bau.satz_laeuft);

  a.band.reihenband->nummer = 1;
  const auto auftrag = app::satzauftrag_vorbereiten(a, t / "band1");
  ASSERT_TRUE(auftrag) << auftrag.error();
  // For a volume of a series the working folder is that of the series, where buchbau.yaml lies,
  // and not the volume's own.
  EXPECT_EQ(auftrag->wurzel, t.pfad());
  EXPECT_EQ(auftrag->band_ordner, t / "band1");
  EXPECT_EQ(auftrag->band.kurzname, "eins");
  EXPECT_TRUE(auftrag->hinweise.empty());

  // A part made in the window is in the order file but not in the series' sources.
  a.band.offenes_buch.teile = {{.id = "t1", .titel = "", .vorspann = "", .datei = "a.md", .kapitel = {}},
                               {.id = "t2", .titel = "", .vorspann = "", .datei = "neu.md", .kapitel = {}}};
  const auto mit_neuem = app::satzauftrag_vorbereiten(a, t / "band1");
  ASSERT_TRUE(mit_neuem) << mit_neuem.error();
  // a.md stands in the series' sources and brings no hint; neu.md does not. The job is still made,
  // since a missing source is a warning and no refusal.
  EXPECT_EQ(mit_neuem->hinweise,
            (std::vector<std::string>{fmt::format("neu.md steht nicht in den Quellen der Reihe ({}) und fehlt im Buch.",
                                                  (t / "buchbau.yaml").string())}));
}

TEST(Setzen, AuftragAusDenBuchdaten) {
  testhilfe::TempOrdner t;
  app::Anwendung a = band_in(t.pfad());
  a.band.offenes_buch.metadaten.band_bezeichnung = "Band 2";
  a.band.offenes_buch.metadaten.autor = "Ada";
  // Nothing but spaces counts as no ISBN, so the job carries none.
  a.band.offenes_buch.metadaten.isbn_print = "   ";
  a.band.offenes_buch.teile = {{.id = "t1", .titel = "", .vorspann = "", .datei = "teil\\eins.md", .kapitel = {}},
                               {.id = "t2", .titel = "", .vorspann = "", .datei = "teil/eins.md", .kapitel = {}},
                               {.id = "t3", .titel = "", .vorspann = "", .datei = "b.md", .kapitel = {}}};
  // The first portal's trim is no profile: the built-in one holds.
  kern::Portal tolino;
  tolino.name = "Tolino Media";
  tolino.druck_format_mm = {190, 270};
  a.cover.portalregeln.portale = {tolino};
  const auto erster = app::satzauftrag_vorbereiten(a, t.pfad());
  ASSERT_TRUE(erster);
  EXPECT_EQ(erster->band.kurzname, "buch");  // an empty title names no identifier
  EXPECT_EQ(erster->band.untertitel, "Band 2");
  // Backslashes become slashes before duplicates are dropped, so "teil\eins.md" and "teil/eins.md"
  // are one source and three parts give two, in the order of the book.
  EXPECT_EQ(erster->profil.quellen, (std::vector<std::string>{"teil/eins.md", "b.md"}));
  EXPECT_EQ(erster->profil.format_mm, (std::array<float, 2>{170, 240}));
  // Without a series profile the typesetting works in a folder of its own inside the volume.
  EXPECT_EQ(erster->wurzel, t / ".zandorel" / "satz");
  EXPECT_FALSE(erster->isbn);
  EXPECT_TRUE(erster->band.uuid.starts_with("urn:uuid:"));
  // "urn:uuid:" has 9 characters and the UUID 36, which makes 45. Its version digit is at position
  // 14 of the UUID, so at 9 + 14 = 23 here.
  EXPECT_EQ(erster->band.uuid.size(), 45u);
  EXPECT_EQ(erster->band.uuid[23], '4');
  // The same book data give the same identifier, so setting a book again does not turn it into
  // another one for readers; a changed author below gives a new one.
  EXPECT_EQ(app::satzauftrag_vorbereiten(a, t.pfad())->band.uuid, erster->band.uuid);
  a.band.offenes_buch.metadaten.autor = "Bea";
  EXPECT_NE(app::satzauftrag_vorbereiten(a, t.pfad())->band.uuid, erster->band.uuid);
}

// Without cover.png the job carries what the build's thread needs to draw the designer's front
// cover: the spine of the last build's page count, before it an estimate of 280 words a page.
TEST(Setzen, OhneCoverPngZeichnetDerSatzDieVorderseite) {
  testhilfe::TempOrdner t;
  app::Anwendung a = band_in(t.pfad());
  a.cover.cover_daten.titel = "Werkstatt";
  std::string text = "## Kapitel\n\n";
  for (int i = 0; i < 600; ++i) text += "Wort ";
  a.band.offenes_buch.teile = {{.id = "t1",
                                .titel = "",
                                .vorspann = "",
                                .datei = "teil-1.md",
                                .kapitel = {{.id = "k", .titel = "", .datei = "", .text = text, .notizen = ""}}}};
  auto auftrag = app::satzauftrag_vorbereiten(a, t.pfad());
  ASSERT_TRUE(auftrag && auftrag->vorderseite);
  // About 600 words at 280 a page are a little over 2 pages, and the estimate rounds up to 3.
  EXPECT_EQ(auftrag->vorderseite->seiten, 3u);
  EXPECT_EQ(auftrag->vorderseite->daten.titel, "Werkstatt");
  // The page count is stored together with the state of the texts it was set from; here that is
  // the present state, so the count replaces the estimate.
  a.bau.letzte_satzseiten = kern::Satzseiten{212, app::texte_stand(a)};
  EXPECT_EQ(app::satzauftrag_vorbereiten(a, t.pfad())->vorderseite->seiten, 212u);

  const auto png = app::vorderseite_png(auftrag->vorderseite->daten, nullptr, 212);
  ASSERT_TRUE(png);
  // In a PNG the 8 bytes of signature are followed by the length and type of the first chunk, 4
  // bytes each. The width therefore begins at byte 16 and the height at byte 20, both with the
  // highest byte first. The casts come before the shifts so that the top byte does not run into
  // the sign of an int.
  const auto gross_endian = [&](std::size_t ab) {
    return std::uint32_t((*png)[ab]) << 24 | std::uint32_t((*png)[ab + 1]) << 16 | std::uint32_t((*png)[ab + 2]) << 8 |
           std::uint32_t((*png)[ab + 3]);
  };
  ASSERT_GT(png->size(), 24u);
  EXPECT_EQ(std::string(png->begin() + 1, png->begin() + 4), "PNG");
  EXPECT_EQ(gross_endian(16), 1600u);
  EXPECT_EQ(gross_endian(20), 2560u);

  // These four bytes are no complete picture: the presence of cover.png is enough for the job to
  // leave out the drawn cover.
  schreiben(t / "cover.png", "\x89PNG");
  EXPECT_FALSE(app::satzauftrag_vorbereiten(a, t.pfad())->vorderseite);
}

TEST(Setzen, UngespeichertesUndNichtSchreibbarerOrdnerStartenNichts) {
  testhilfe::TempOrdner t;
  std::ofstream(t / "datei") << "kein Ordner";  // also fails for root, unlike a read-only folder
  app::Anwendung a = band_in(t / "datei");
  a.band.offenes_buch.teile = {
      {.id = "t1", .titel = "T", .vorspann = "", .datei = "t1.md", .kapitel = {kern::kapitel_neu("k1", "K", "t1.md", "## K\n")}}};
  // An unsaved part makes typesetting save first. The volume's folder is a plain file here, so
  // that save fails, the run does not start and the mark stays.
  a.band.geaenderte_teile.insert("t1");
  app::aktualisieren(a, n::Setzen{});
  EXPECT_TRUE(a.bau.satz_meldung.starts_with("Setzen abgebrochen, Speichern fehlgeschlagen: ")) << a.bau.satz_meldung;
  EXPECT_FALSE(a.bau.satz_laeuft);
  EXPECT_FALSE(a.band.geaenderte_teile.empty());
}

TEST(SetzenFortschritt, SchritteBleibenInDerGesamtzahl) {
  app::Anwendung a;
  a.status = "vorher";
  // No run is going on, so a late progress message must not change the status.
  app::aktualisieren(a, n::SetzenFortschritt{"verloren"});
  EXPECT_EQ(a.status, "vorher");
  a.bau.satz_laeuft = true;
  a.bau.satz_lauf = app::fortschritt_beginnen(6, "Vorbereiten");
  app::aktualisieren(a, n::SetzenFortschritt{"Markdown"});
  EXPECT_EQ(a.status, "Setzen 1/6: Markdown …");
  // With the one above these are nine messages for six steps; the counter stops at the total
  // instead of showing 9/6.
  for (int i = 0; i < 8; ++i) app::aktualisieren(a, n::SetzenFortschritt{"weiter"});
  EXPECT_EQ(a.status, "Setzen 6/6: weiter …");
}

TEST(SetzenFertig, ErfolgUndFehler) {
  testhilfe::TempOrdner t;
  schreiben(t / "buch.pdf", std::string(2048, 'x'));
  app::Anwendung a;
  a.bau.satz_laeuft = true;
  a.bau.satz_lauf = app::fortschritt_beginnen(5, "Vorbereiten");
  // Moves the start 73 seconds back, so the duration reads 1:13 without waiting.
  a.bau.satz_lauf->beginn -= std::chrono::seconds(73);
  // The second file does not exist and has size 0. It still counts among the "2 Dateien" and is
  // listed, so the number in the message matches the list.
  app::aktualisieren(a, n::SetzenFertig{satz::SatzErgebnis{{{t / "buch.pdf", 2048}, {t / "fehlt.epub", 0}}, {"Achtung"}, 132}});
  EXPECT_FALSE(a.bau.satz_laeuft);
  EXPECT_FALSE(a.bau.satz_lauf);
  EXPECT_EQ(a.status, "Buch gesetzt (1:13)");
  EXPECT_EQ(a.bau.satz_meldung, "Fertig nach 1:13: 2 Dateien, Druckfassung mit 132 Seiten.");
  // The pages are kept with the state of the texts the run began with, not with the texts at its
  // end, which may have changed meanwhile.
  EXPECT_EQ(a.bau.letzte_satzseiten, (kern::Satzseiten{132, a.bau.satz_texte}));
  ASSERT_EQ(a.bau.satz_dateien.size(), 2u);
  EXPECT_EQ(a.bau.satz_dateien[0].groesse, 2048u);
  EXPECT_EQ(a.bau.satz_dateien[1].groesse, 0u);
  EXPECT_EQ(a.bau.satz_hinweise, std::vector<std::string>{"Achtung"});

  // The run has already been cleared above; a failure is reported all the same and needs no start
  // time.
  app::aktualisieren(a, n::SetzenFertig{std::unexpected(std::string("kaputt"))});
  EXPECT_EQ(a.bau.satz_meldung, "Satz fehlgeschlagen:\nkaputt");
  EXPECT_EQ(a.status, "Setzen fehlgeschlagen");
}

TEST(Dauer, MinutenUndSekundenNieNegativ) {
  EXPECT_EQ(app::dauer_text(std::chrono::seconds(65)), "1:05");
  EXPECT_EQ(app::dauer_text(std::chrono::seconds(75 * 60)), "75:00");
  // A negative span is shown as zero, so a start that lies in the future, as below, cannot give a
  // time with a minus sign.
  EXPECT_EQ(app::dauer_text(std::chrono::seconds(-5)), "0:00");
  app::Satzfortschritt kuenftig = app::fortschritt_beginnen(5, "x");
  kuenftig.beginn += std::chrono::hours(1);
  EXPECT_EQ(app::dauer_text(kuenftig, std::chrono::steady_clock::now()), "0:00");
}

TEST(BauProtokoll, BehaeltDieNeuesten2001Zeilen) {
  app::Anwendung a;
  // The lines are "0" to "3000". Keeping the newest 2001 drops the first thousand, so "1000" is at
  // the front.
  for (int i = 0; i < 3001; ++i) app::aktualisieren(a, n::BauAusgabeZeile{std::to_string(i)});
  ASSERT_EQ(a.bau.bau_protokoll.size(), 2001u);
  EXPECT_EQ(a.bau.bau_protokoll.front(), "1000");
  EXPECT_EQ(a.bau.bau_protokoll.back(), "3000");
}

TEST(BauenFertig, StatusNachZustandUndCode) {
  struct Fall {
    std::uint32_t zustand;
    std::int32_t code;
    const char* status;
  };
  // The code counts just for state 1, the process having ended by itself. With state 0 the run was
  // stopped, and its code 0 must not pass for success.
  for (const Fall& f : {Fall{1, 0, "Bauen erfolgreich beendet"}, Fall{1, 2, "Bauen mit Fehlercode 2 beendet"},
                        Fall{1, -3, "Bauen mit Fehlercode -3 beendet"}, Fall{0, 0, "Bauen abgebrochen"}}) {
    app::Anwendung a;
    a.bau.laufender_befehl = 5;  // an index no longer valid lists nothing
    app::aktualisieren(a, n::BauenFertig{f.zustand, f.code});
    EXPECT_EQ(a.status, f.status);
    EXPECT_FALSE(a.bau.laufender_befehl);
    ASSERT_TRUE(a.bau.bau_ergebnis);
    EXPECT_EQ(a.bau.bau_ergebnis->code.has_value(), f.zustand == 1);
  }
}

TEST(BauBefehlStarten, NichtsBeiLaufOderFalschemIndex) {
  testhilfe::TempOrdner t;
  app::Anwendung a = band_in(t.pfad());
  a.bau.projektbefehle = {{"a", "sh", {"-c", "true"}, t.pfad()}};
  // One command is listed, so index 1 lies just past the end. The returned task is empty, and
  // nothing is started.
  auto aufgabe = app::aktualisieren(a, n::BauBefehlStarten{1});
  EXPECT_TRUE(std::holds_alternative<oberflaeche::AufgabeKern::Keine>(aufgabe.k.art));
  // A command counts as running now. A second start would begin a new log, so the old line staying
  // there shows the refusal.
  a.bau.laufender_befehl = 0;
  a.bau.bau_protokoll = {"alt"};
  aufgabe = app::aktualisieren(a, n::BauBefehlStarten{0});
  EXPECT_EQ(a.bau.bau_protokoll, std::vector<std::string>{"alt"});

  app::Anwendung demo;
  // The demo book gets valid commands, so what stops the start is the missing folder and not the
  // index.
  demo.bau.projektbefehle = a.bau.projektbefehle;
  app::aktualisieren(demo, n::BauBefehlStarten{0});
  EXPECT_EQ(demo.status, "Das Demo-Buch hat keine Dateien und lässt sich nicht bauen.");
}

// The runtime's end of the script stream: every message goes through the update step, as the
// window does it; after `abbruch_nach` lines the stop flag is raised.
class Laeufer : public oberflaeche::KanalKern {
 public:
  Laeufer(app::Anwendung& a, std::size_t abbruch_nach) : a_(a), abbruch_nach_(abbruch_nach) {}
  bool senden_roh(std::any m) override {
    // Lets one message at a time change a_, whichever thread the stream's work sends it from.
    std::lock_guard sperre(mutex_);
    app::aktualisieren(a_, std::any_cast<app::Nachricht>(std::move(m)));
    // The log begins with the command line, so with a limit of 100 the size first exceeds it after
    // 100 lines of output. The stop is asked for again with each later message that finds the log
    // above the limit.
    if (a_.bau.bau_protokoll.size() > abbruch_nach_) app::aktualisieren(a_, n::BauenAbbrechen{});
    return true;
  }
  // This token is never triggered here; a run is stopped through BauenAbbrechen, the way the
  // update step does it.
  std::stop_token stopp() const override { return quelle_.get_token(); }

 private:
  app::Anwendung& a_;
  std::size_t abbruch_nach_;
  std::mutex mutex_;
  std::stop_source quelle_;
};

void abspielen(app::Anwendung& a, app::Aufgabe aufgabe, std::size_t abbruch_nach = SIZE_MAX) {
  // The stream's work runs on the calling thread and returns when it is done, so the tests may
  // check the state right after. A task that is no stream makes std::get throw, which fails the
  // test.
  Laeufer l(a, abbruch_nach);
  std::get<oberflaeche::AufgabeKern::Strom>(aufgabe.k.art).arbeit(l);
}

TEST(BauBefehlStarten, EchtesSkriptMitAusgabeFehlercodeUndDateien) {
  testhilfe::TempOrdner t;
  // Covers three things in one run: a byte that is not valid UTF-8, a file made below out, and an
  // exit code other than 0.
  schreiben(t / "build.sh",
            "printf 'eins\\n'\nprintf 'kaputt \\377 byte\\n'\nmkdir -p out\nprintf pdf > out/buch.pdf\nexit 2\n");
  app::Anwendung a = band_in(t.pfad());
  a.bau.projektbefehle = {{"Bauen", "bash", {"build.sh"}, t.pfad()}};
  auto aufgabe = app::aktualisieren(a, n::BauBefehlStarten{0});
  // The log already holds the command line before the stream's work has run; starting sets it in
  // the update step, together with the running index and the change to the build page.
  EXPECT_EQ(a.bau.bau_protokoll, std::vector<std::string>{fmt::format("$ bash build.sh   (in {})", t.pfad().string())});
  EXPECT_EQ(a.bau.laufender_befehl, 0u);
  EXPECT_EQ(a.navigation.bereich, app::Bereich::Bauen);
  abspielen(a, std::move(aufgabe));
  EXPECT_EQ(a.status, "Bauen mit Fehlercode 2 beendet");
  ASSERT_EQ(a.bau.bau_protokoll.size(), 3u);
  EXPECT_EQ(a.bau.bau_protokoll[1], "eins");
  // The lone byte ff is replaced by U+FFFD, which is EF BF BD in UTF-8, so the log stays valid
  // text and the rest of the line is kept.
  EXPECT_EQ(a.bau.bau_protokoll[2], "kaputt \xEF\xBF\xBD byte");
  // The file is listed although the script ended with code 2: what a failed build left behind is
  // still shown.
  ASSERT_EQ(a.bau.bau_ausgaben.size(), 1u);
  EXPECT_EQ(a.bau.bau_ausgaben[0].pfad.filename(), "buch.pdf");
  EXPECT_EQ(a.bau.bau_ausgaben[0].groesse, 3u);
}

TEST(BauBefehlStarten, FuenftausendZeilenAbgebrochen) {
  testhilfe::TempOrdner t;
  // 5000 pauses of a millisecond take at least five seconds, so ending within the four allowed
  // below is possible just when the script is really stopped.
  schreiben(t / "build.sh", "for i in $(seq 1 5000); do echo \"Zeile $i\"; sleep 0.001; done\n");
  app::Anwendung a = band_in(t.pfad());
  a.bau.projektbefehle = {{"Bauen", "bash", {"build.sh"}, t.pfad()}};
  const auto beginn = std::chrono::steady_clock::now();
  abspielen(a, app::aktualisieren(a, n::BauBefehlStarten{0}), 100);
  EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(4));
  EXPECT_EQ(a.status, "Bauen abgebrochen");
  ASSERT_TRUE(a.bau.bau_ergebnis);
  // A stopped run has a result but no exit code, which tells it apart from a script that failed by
  // itself.
  EXPECT_FALSE(a.bau.bau_ergebnis->code);
  EXPECT_FALSE(a.bau.laufender_befehl);
  EXPECT_LT(a.bau.bau_protokoll.size(), 5000u);
}

}  // namespace

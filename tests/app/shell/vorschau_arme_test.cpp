// The live preview's arms with given instants: the tick starts the typeset preview 0.9 s after
// the last edit and nothing else in that tick, one job runs at a time, a result an older job made
// is dropped, a failure keeps the last pages; only web and mail links reach the desktop's opener.
#include "app/shell/pruefen/vorschau_arme.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/sprache/nachrichten.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"
#include "kern/speicher/laden.hpp"

namespace {

namespace n = app::nachrichten;
using namespace std::chrono_literals;

// Looks only at the kind of task that came back. The work inside it is never run here, so the
// tests send the finished message themselves.
bool startet_job(const app::Aufgabe& t) { return std::holds_alternative<oberflaeche::AufgabeKern::Einmal>(t.k.art); }

class VorschauArme : public ::testing::Test {
 protected:
  testhilfe::TempOrdner tmp;
  app::Anwendung a;
  // The ticks carry t0 plus an offset, so the delay of 0.9 s passes without any waiting.
  std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();

  void SetUp() override {
    testhilfe::datei_schreiben(tmp / "buch/teil-1.md", "# Teil\n\n## Kapitel [k]: Eins\n\nText.\n");
    auto buch = kern::buch_laden(tmp / "buch");
    ASSERT_TRUE(buch);
    app::band_einsetzen(a, std::move(*buch), {"buch", tmp / "buch"});
    a.navigation.live_vorschau = true;
    // The due mark is set by hand, as if an edit had happened at t0, so a test has only to send a
    // tick.
    a.pruefen.vorschau_faellig = t0;
  }

  static n::VorschauFertig seiten(std::uint64_t generation, std::size_t zahl, std::string weg = "Buchsatz der Zandorel") {
    auto v = std::make_shared<app::Satzvorschau>();
    // At most 24 pages are carried while the count stays whole: a zahl of 30 gives 24 entries in
    // seiten and a seitenzahl of 30.
    v->seiten.assign(std::min<std::size_t>(zahl, 24), oberflaeche::Raster{1, 1, nullptr});
    v->seitenzahl = zahl;
    v->weg = std::move(weg);
    v->hinweise = {"Warnung"};
    return {std::shared_ptr<const app::Satzvorschau>(std::move(v)), generation};
  }
};

TEST_F(VorschauArme, TaktSetztNachNeunZehntelnUndSonstNichts) {
  // Autosave is due as well: the tick that starts the preview leaves it for a later one.
  const auto aendern = [&](const char* text) {
    kern::kapitel_finden(a.band.offenes_buch, "k")->text = text;
    // The text is changed in the book, past the editor, so the part must be marked as changed and
    // the change dated back by hand for the autosave to be due.
    a.band.geaenderte_teile.insert(a.navigation.aktueller_teil);
    a.band.letzte_aenderung = t0 - 20s;
    a.status = "vorher";
  };
  aendern("## Kapitel [k]: Eins\n\nErst.\n");
  // 10 ms short of the limit no preview starts, so this tick is free to autosave.
  EXPECT_FALSE(startet_job(app::aktualisieren(a, n::Takt{t0 + 890ms})));
  EXPECT_FALSE(a.pruefen.vorschau_laeuft);
  EXPECT_TRUE(a.status.starts_with("Automatisch gespeichert um ")) << a.status;
  aendern("## Kapitel [k]: Eins\n\nDann.\n");
  // The limit itself counts as reached: exactly 0.9 s after the due mark the job starts.
  EXPECT_TRUE(startet_job(app::aktualisieren(a, n::Takt{t0 + 900ms})));
  EXPECT_TRUE(a.pruefen.vorschau_laeuft);
  EXPECT_EQ(a.pruefen.vorschau_generation, 1u);
  EXPECT_FALSE(a.pruefen.vorschau_faellig);
  // A save would have replaced this marker, so it shows together with the unsaved state that the
  // autosave was held back.
  EXPECT_EQ(a.status, "vorher");
  EXPECT_TRUE(app::ungespeichert(a));
}

TEST_F(VorschauArme, TextansichtUndVerborgeneVorschauSetzenNicht) {
  // Both ticks come long after the delay, so the setting alone is what holds the job back.
  a.pruefen.textvorschau = true;
  EXPECT_FALSE(startet_job(app::aktualisieren(a, n::Takt{t0 + 5s})));
  a.pruefen.textvorschau = false;
  a.navigation.live_vorschau = false;
  EXPECT_FALSE(startet_job(app::aktualisieren(a, n::Takt{t0 + 5s})));
  EXPECT_EQ(a.pruefen.vorschau_generation, 0u);
}

TEST_F(VorschauArme, EinLaufZurZeitUndAlteErgebnisseFallen) {
  ASSERT_TRUE(startet_job(app::aktualisieren(a, n::VorschauAktualisieren{})));
  a.pruefen.vorschau_faellig = t0;  // an edit during the run
  EXPECT_FALSE(startet_job(app::aktualisieren(a, n::VorschauAktualisieren{})));
  EXPECT_TRUE(a.pruefen.vorschau_faellig);  // left for the tick after the run
  EXPECT_EQ(a.pruefen.vorschau_generation, 1u);

  app::aktualisieren(a, seiten(1, 30));
  EXPECT_FALSE(a.pruefen.vorschau_laeuft);
  EXPECT_EQ(a.pruefen.vorschau_bloecke.size(), 24u);
  EXPECT_EQ(a.pruefen.vorschau_seitenzahl, 30u);
  EXPECT_EQ(a.pruefen.vorschau_weg, "Buchsatz der Zandorel");
  EXPECT_EQ(a.pruefen.vorschau_hinweise, std::vector<std::string>{"Warnung"});

  // The mark set during the first run is still there and 1 s old, so this tick starts generation
  // 2.
  ASSERT_TRUE(startet_job(app::aktualisieren(a, n::Takt{t0 + 1s})));
  app::aktualisieren(a, seiten(1, 2, "alt"));  // overtaken by generation 2
  // A late result still ends the running state, but its 2 pages do not replace the 30 shown.
  EXPECT_FALSE(a.pruefen.vorschau_laeuft);
  EXPECT_EQ(a.pruefen.vorschau_seitenzahl, 30u);

  // The failure carries the newest generation, so it is accepted: the error is set and the pages
  // of generation 1 stay.
  app::aktualisieren(a, n::VorschauFertig{std::unexpected(std::string("kaputt")), 2});
  EXPECT_EQ(a.pruefen.vorschau_fehler, "kaputt");
  EXPECT_EQ(a.pruefen.vorschau_bloecke.size(), 24u);
  EXPECT_EQ(a.pruefen.vorschau_weg, "Buchsatz der Zandorel");

  ASSERT_TRUE(startet_job(app::aktualisieren(a, n::VorschauAktualisieren{})));
  // The third start made generation 3, so this result counts; it clears the error and replaces the
  // pages.
  app::aktualisieren(a, seiten(3, 1));
  EXPECT_FALSE(a.pruefen.vorschau_fehler);
  EXPECT_EQ(a.pruefen.vorschau_seitenzahl, 1u);
}

TEST_F(VorschauArme, OhneKapitelKeinLauf) {
  a.navigation.aktuelles_kapitel = "fehlt";
  EXPECT_FALSE(startet_job(app::aktualisieren(a, n::VorschauAktualisieren{})));
  EXPECT_FALSE(a.pruefen.vorschau_laeuft);
  // The due mark goes too, so later ticks do not try again for a chapter that is not there.
  EXPECT_FALSE(a.pruefen.vorschau_faellig);
}

// A phrase of the style page searches the current chapter; a replacement typed earlier stays.
TEST_F(VorschauArme, SucheMitTextDurchsuchtDasKapitel) {
  app::aktualisieren(a, n::SucheOeffnen{true});
  app::aktualisieren(a, n::ErsatztextSetzen{"Satz"});
  app::aktualisieren(a, n::RueckfrageSchliessen{});
  const app::Aufgabe t = app::aktualisieren(a, n::SucheMitText{"Text"});
  const auto* fokus = std::get_if<oberflaeche::AufgabeKern::Fokus>(&t.k.art);
  ASSERT_NE(fokus, nullptr);
  EXPECT_EQ(fokus->id, "suchfeld");
  ASSERT_TRUE(a.korrektur.suchzustand);
  EXPECT_TRUE(a.korrektur.suchleiste_offen);
  EXPECT_EQ(a.korrektur.suchzustand->suchtext, "Text");
  EXPECT_EQ(a.korrektur.suchzustand->ersatz, "Satz");
  EXPECT_EQ(a.korrektur.suchzustand->umfang, 0);
  // The chapter holds "Text" once, in its only paragraph.
  EXPECT_EQ(a.korrektur.suchzustand->treffer.size(), 1u);
}

TEST_F(VorschauArme, NurWebUndMailLinksWerdenGeoeffnet) {
  // A stand-in opener records what it is given.
  const auto protokoll = tmp / "geoeffnet";
  // The script appends, because each link starts it anew and one log has to collect them.
  testhilfe::datei_schreiben(tmp / "bin/xdg-open", "#!/bin/sh\necho \"$1\" >> '" + protokoll.string() + "'\n");
  std::filesystem::permissions(tmp / "bin/xdg-open", std::filesystem::perms::owner_all);
  testhilfe::Umgebung umgebung;
  umgebung.setzen("PATH", (tmp / "bin").string() + ":" + std::getenv("PATH"));
  // Schemes written with capitals are refused like the foreign ones.
  for (const char* fremd : {"ftp://a.de", "file:///etc/passwd", "HTTPS://a.de", "Mailto:x@y.de", "javascript:x"})
    app::aktualisieren(a, n::LinkOeffnen{fremd});
  for (const char* link : {"https://a.de/x", "http://b.de", "mailto:x@y.de"}) app::aktualisieren(a, n::LinkOeffnen{link});
  // The three lines have 15, 12 and 14 bytes, 41 in all; the wait gives up after about 5 s.
  for (int i = 0; i < 500 && !(std::filesystem::exists(protokoll) && testhilfe::datei_lesen(protokoll).size() >= 41); ++i)
    std::this_thread::sleep_for(10ms);
  std::string gelesen = testhilfe::datei_lesen(protokoll);
  // The scripts may finish in any order, so both texts are compared by their sorted characters.
  std::ranges::sort(gelesen);
  std::string erwartet = "https://a.de/x\nhttp://b.de\nmailto:x@y.de\n";
  std::ranges::sort(erwartet);
  EXPECT_EQ(gelesen, erwartet);
}

}  // namespace

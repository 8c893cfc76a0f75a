// The check arms on a real volume: the listing check through its stream with rustc and bash,
// the whole book and the current chapter against a local LanguageTool server, the findings as the
// editor moves on, the book's exceptions on disk, and the tick that starts the automatic check.
#include "app/shell/pruefen/pruef_arme.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/sprache/hinweis_arme.hpp"
#include "app/shell/sprache/nachrichten.hpp"
#include "gemeinsam/lokaler_server.hpp"
#include "gemeinsam/rustc_stand.hpp"
#include "gemeinsam/strom_empfaenger.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/sprache/ausnahmen.hpp"

namespace {

namespace n = app::nachrichten;
using nlohmann::json;
using namespace std::chrono_literals;

// Sends messages to the update step and runs the tasks it returns on the test's own thread, so
// that each result is in the state when the helper returns. One-shot jobs go through
// job_ausfuehren, streams through strom_ausfuehren, and both feed the resulting messages back into
// the same state. The fixture answers the language checks from a local server and opens a volume
// made of this text. Its four chapters give two typos and two listings, nothing, a failed request,
// and one typo; the expected counts below rest on that.
constexpr const char* teiltext =
    "# Teil\n\n## Kapitel [eins]: Eins\n\nEin Fehlr und noch ein Fehlr.\n\n"
    "```rust\nfn main() { let x: u8 = \"nein\"; }\n```\n\n```rust\nfn main() {}\n```\n\n"
    "## Kapitel [zwei]: Zwei\n\nKein Fehler hier.\n\n"
    "## Kapitel [drei]: Drei\n\nkaputt\n\n"
    "## Kapitel [vier]: Vier\n\nNoch ein Fehlr.\n";

// Runs a one-shot job on this thread and hands its message to the update step.
app::Aufgabe job_ausfuehren(app::Anwendung& a, app::Aufgabe t) {
  // get_if gives null for a task of another kind. EXPECT_NE records that but lets the function run
  // on, and a fatal assertion cannot stand in a function that returns a value, hence the early
  // return.
  auto* einmal = std::get_if<oberflaeche::AufgabeKern::Einmal>(&t.k.art);
  EXPECT_NE(einmal, nullptr);
  if (!einmal) return {};
  // The job's result comes wrapped in a std::any; any_cast throws unless it holds exactly an
  // app::Nachricht.
  return app::aktualisieren(a, std::any_cast<app::Nachricht>(einmal->arbeit({})));
}

// Feeds the stream's messages to the update step in their order; tasks that those updates return
// are dropped.
void strom_ausfuehren(app::Anwendung& a, app::Aufgabe t) {
  for (app::Nachricht& m : testhilfe::strom_abspielen<app::Nachricht>(std::move(t))) app::aktualisieren(a, std::move(m));
}

// Each test gets its own folder, server and state. Members are destroyed in reverse order, so the
// state goes before the server, and the server before the folder.
class PruefArme : public ::testing::Test {
 protected:
  testhilfe::TempOrdner tmp;
  testhilfe::LokalerServer lt;
  app::Anwendung a;

  // Plays LanguageTool: every "Fehlr" is a typo, a text with "kaputt" fails.
  void SetUp() override {
    // The route is set before the server starts, and the address is read only after the start.
    lt.server().Post("/v2/check", [](const httplib::Request& anfrage, httplib::Response& antwort) {
      std::string dokument;
      const json daten = json::parse(anfrage.get_param_value("data"));
      // The text arrives in pieces, plain or markup. Joining both kinds keeps the offsets counted
      // over the whole document, as the findings need them.
      for (const json& teil : daten.at("annotation"))
        dokument += teil.contains("text") ? teil["text"].get<std::string>() : teil["markup"].get<std::string>();
      if (dokument.find("kaputt") != std::string::npos) {
        antwort.status = 500;
        return;
      }
      json treffer = json::array();
      // The offsets are byte positions; they equal character positions here because the chapters
      // are plain ASCII. "Fehler" in the second chapter does not contain "Fehlr" and gives no
      // finding.
      for (auto i = dokument.find("Fehlr"); i != std::string::npos; i = dokument.find("Fehlr", i + 1))
        treffer.push_back({{"offset", i},
                           {"length", 5},
                           {"message", "Tippfehler?"},
                           {"replacements", json::array({{{"value", "Fehlerchen"}}})},
                           {"context", {{"text", dokument.substr(i, 5)}, {"offset", 0}, {"length", 5}}},
                           {"rule", {{"id", "GERMAN_SPELLER_RULE"}, {"category", {{"id", "TYPOS"}}}}}});
      antwort.set_content(json{{"matches", treffer}}.dump(), "application/json");
    });
    lt.starten();
    testhilfe::datei_schreiben(tmp / "buch/teil-1.md", teiltext);
    auto buch = kern::buch_laden(tmp / "buch");
    // A fatal failure in SetUp keeps the test body from running, so no test works on a volume that
    // did not load.
    ASSERT_TRUE(buch);
    app::band_einsetzen(a, std::move(*buch), {"buch", tmp / "buch"});
    a.konfig.server_url = lt.adresse();
    a.konfig.sprachpruefung = true;
    ASSERT_EQ(a.navigation.aktuelles_kapitel, "eins");
  }

  // Checks the open chapter from start to finish: the inner update returns the job, the outer call
  // runs it and hands in its result.
  void pruefen() { job_ausfuehren(a, app::aktualisieren(a, n::SprachpruefungStarten{})); }
};

// The book's rules name edition 2024: an older rustc cannot judge these listings.
TEST_F(PruefArme, CodepruefungZaehltNurFehler) {
  if (const auto grund = testhilfe::ohne_edition_2024()) GTEST_SKIP() << *grund;
  strom_ausfuehren(a, app::aktualisieren(a, n::CodepruefungStarten{}));
  EXPECT_FALSE(a.pruefen.codepruefung_laeuft);
  ASSERT_EQ(a.pruefen.codeergebnisse.size(), 2u);
  // A slot can be empty, so both are tested before they are dereferenced below.
  ASSERT_TRUE(a.pruefen.codeergebnisse[0] && a.pruefen.codeergebnisse[1]);
  EXPECT_EQ(a.pruefen.codeergebnisse[0]->status, kern::CodeStatus::Fehler);
  EXPECT_EQ(a.pruefen.codeergebnisse[1]->status, kern::CodeStatus::Bestanden);
  EXPECT_EQ(a.status, "Code-Prüfer: 2 Beispiele, 1 Fehler");

  // Other verdicts, slots still empty and a slot beyond the listings count for nothing.
  a.pruefen.codepruefung_laeuft = true;
  // The flag set by hand stands for a run under way; a second start then returns no task.
  EXPECT_TRUE(std::holds_alternative<oberflaeche::AufgabeKern::Keine>(app::aktualisieren(a, n::CodepruefungStarten{}).k.art));
  app::aktualisieren(a, n::CodepruefungErgebnis{0, kern::CodeErgebnis::syntaxfehler("x")});
  app::aktualisieren(a, n::CodepruefungErgebnis{1, kern::CodeErgebnis::nicht_geprueft("y")});
  // Index 2 lies past the two slots. The result is dropped, so the list keeps its size and this
  // error stays out of the count.
  app::aktualisieren(a, n::CodepruefungErgebnis{2, kern::CodeErgebnis::fehler("z")});
  app::aktualisieren(a, n::CodepruefungFertig{});
  EXPECT_EQ(a.pruefen.codeergebnisse.size(), 2u);
  EXPECT_EQ(a.status, "Code-Prüfer: 2 Beispiele, 0 Fehler");
}

TEST_F(PruefArme, BuchpruefungZaehltJeKapitelNachDenAusnahmen) {
  // The server never reports this rule, so the exception takes nothing away: 2 + 0 + 1 findings
  // remain.
  a.sprache.ausnahmen.regeln = {"SONST_NICHTS"};
  strom_ausfuehren(a, app::aktualisieren(a, n::BuchSprachpruefungStarten{}));
  EXPECT_FALSE(a.pruefen.buch_sprachpruefung_laeuft);
  EXPECT_EQ(a.pruefen.buch_sprachpruefung_gesamt, 4u);
  // The failing third chapter adds no entry; the check goes on with the fourth.
  ASSERT_EQ(a.pruefen.buch_sprachbefunde.size(), 3u);
  EXPECT_EQ(a.pruefen.buch_sprachbefunde[0].kapitel, "eins");
  EXPECT_EQ(a.pruefen.buch_sprachbefunde[0].titel, "Eins");
  EXPECT_EQ(a.pruefen.buch_sprachbefunde[0].hinweise, 2u);
  EXPECT_EQ(a.pruefen.buch_sprachbefunde[1].hinweise, 0u);
  EXPECT_EQ(a.pruefen.buch_sprachbefunde[2].kapitel, "vier");
  EXPECT_EQ(a.pruefen.buch_sprachbefunde[2].hinweise, 1u);
  ASSERT_TRUE(a.pruefen.buch_sprachpruefung_text);
  // The third chapter's failure still shows here although the fourth was checked successfully
  // after it.
  EXPECT_TRUE(std::holds_alternative<app::lt_zustand::Fehler>(a.installation.lt_status));
  EXPECT_EQ(a.status, "Buch-Sprachprüfung: 3 Hinweise, 1 von 4 Kapiteln nicht geprüft");

  // The word covers all three findings. Chapters without findings keep their entries, so the list
  // still has three, and the failed chapter is still reported.
  a.sprache.ausnahmen.woerter = {"Fehlr"};
  strom_ausfuehren(a, app::aktualisieren(a, n::BuchSprachpruefungStarten{}));
  EXPECT_EQ(a.status, "Buch-Sprachprüfung: 0 Hinweise, 1 von 4 Kapiteln nicht geprüft");
  ASSERT_EQ(a.pruefen.buch_sprachbefunde.size(), 3u);
  EXPECT_EQ(a.pruefen.buch_sprachbefunde[0].hinweise, 0u);
}

TEST_F(PruefArme, KapitelpruefungMitDemServer) {
  pruefen();
  ASSERT_EQ(a.sprache.sprachbefunde.size(), 2u) << a.status;
  EXPECT_EQ(a.sprache.sprachpruefung_zustand, app::Pruefzustand(app::pruefzustand::Geprueft{2}));
  EXPECT_EQ(a.status, "Sprachprüfung: 2 Hinweise");
  EXPECT_TRUE(std::holds_alternative<app::lt_zustand::Bereit>(a.installation.lt_status));

  // A result for a chapter that is no longer open is dropped.
  const app::Aufgabe t = app::aktualisieren(a, n::SprachpruefungStarten{});
  // The job was made for the first chapter but runs after the switch, so its result comes in while
  // another chapter is open.
  app::aktualisieren(a, n::KapitelWaehlen{"zwei"});
  job_ausfuehren(a, t);
  EXPECT_EQ(a.sprache.sprachpruefung_zustand, app::Pruefzustand(app::pruefzustand::NichtGeprueft{}));
  EXPECT_TRUE(a.sprache.sprachbefunde.empty());

  // The dropped result must not block the next check: job_ausfuehren expects this start to return
  // a job again.
  pruefen();
  EXPECT_EQ(a.status, "Sprachprüfung: keine Hinweise");

  app::aktualisieren(a, n::KapitelWaehlen{"drei"});
  pruefen();
  EXPECT_TRUE(std::holds_alternative<app::pruefzustand::Fehler>(a.sprache.sprachpruefung_zustand));
  EXPECT_TRUE(std::holds_alternative<app::lt_zustand::Fehler>(a.installation.lt_status));

  a.konfig.sprachpruefung = false;
  // Cleared so that the message compared below can come only from the refused start.
  a.status.clear();
  EXPECT_TRUE(std::holds_alternative<oberflaeche::AufgabeKern::Keine>(app::aktualisieren(a, n::SprachpruefungStarten{}).k.art));
  EXPECT_EQ(a.status, "Sprachprüfung ist in den Einstellungen ausgeschaltet");
}

TEST_F(PruefArme, TaktPrueftAnderthalbSekundenNachDerLetztenAenderung) {
  // The tick carries its own time, so the test moves the clock by numbers and does not wait.
  const auto t0 = std::chrono::steady_clock::now();
  a.sprache.pruefung_faellig = t0;
  EXPECT_TRUE(std::holds_alternative<oberflaeche::AufgabeKern::Keine>(app::aktualisieren(a, n::Takt{t0 + 1400ms}).k.art));
  // The limit itself counts: 1400 ms starts nothing, 1500 ms starts the check.
  const app::Aufgabe t = app::aktualisieren(a, n::Takt{t0 + 1500ms});
  EXPECT_TRUE(std::holds_alternative<oberflaeche::AufgabeKern::Einmal>(t.k.art));
  EXPECT_FALSE(a.sprache.pruefung_faellig);
  a.sprache.pruefung_faellig = t0;  // an edit while it runs
  // Job t was never run, so its check still counts as under way, and even a due time 5 s past
  // starts no second one.
  EXPECT_TRUE(std::holds_alternative<oberflaeche::AufgabeKern::Keine>(app::aktualisieren(a, n::Takt{t0 + 5s}).k.art));
}

TEST_F(PruefArme, VorschlagVerschiebtDieSpaeterenHinweise) {
  pruefen();
  ASSERT_EQ(a.sprache.sprachbefunde.size(), 2u);
  // A copy, because accepting the first suggestion removes that finding and moves this one to
  // index 0.
  const kern::Sprachhinweis zweiter = a.sprache.sprachbefunde[1];
  app::aktualisieren(a, n::HinweisVorschlagUebernehmen{0, 0});  // "Fehlerchen" is 5 bytes longer
  ASSERT_EQ(a.sprache.sprachbefunde.size(), 1u);
  // Five letters become ten earlier on the same line, so start and column grow by 5 and the line
  // number stays.
  EXPECT_EQ(a.sprache.sprachbefunde[0].von, zweiter.von + 5);
  EXPECT_EQ(a.sprache.sprachbefunde[0].von_spalte, zweiter.von_spalte + 5);
  EXPECT_EQ(a.sprache.sprachbefunde[0].von_zeile, zweiter.von_zeile);
  EXPECT_NE(app::editor_text(a.navigation.kapitel_inhalt).find("Ein Fehlerchen und noch ein Fehlr."), std::string::npos);
  EXPECT_TRUE(app::hinweis_holen(a, 0));  // still on its word

  app::aktualisieren(a, n::EditorAktion{texteditor::handlung::Aendern{texteditor::aenderung::Tippen{U'x'}}});
  a.status.clear();
  app::aktualisieren(a, n::HinweisAnspringen{0});
  EXPECT_EQ(a.status, "Der Text hat sich geändert – bitte neu prüfen");
  EXPECT_TRUE(a.sprache.sprachbefunde.empty());
}

TEST_F(PruefArme, EigeneWoerterUndRegelnLiegenImBand) {
  pruefen();
  // The message names a finding by index, and the word is taken from it. Both findings are on that
  // word, so both go, and the file holds it without a separate save.
  app::aktualisieren(a, n::WortMerken{0});
  EXPECT_TRUE(a.sprache.sprachbefunde.empty());
  EXPECT_EQ(kern::ausnahmen_laden(tmp / "buch").woerter, std::vector<std::string>{"Fehlr"});
  // Once more with the word already known: its findings go, the file is not written again.
  pruefen();
  std::filesystem::remove(kern::ausnahmen_pfad(tmp / "buch"));
  a.sprache.ausnahmen.woerter.clear();
  app::aktualisieren(a, n::EigenesWortHinzufuegen{"Fehlr"});
  // Removed again after the word was added, so that the file's absence at the end shows that
  // WortMerken wrote nothing. Removing a missing file is no error.
  std::filesystem::remove(kern::ausnahmen_pfad(tmp / "buch"));
  app::aktualisieren(a, n::WortMerken{0});
  EXPECT_TRUE(a.sprache.sprachbefunde.empty());
  EXPECT_FALSE(std::filesystem::exists(kern::ausnahmen_pfad(tmp / "buch")));

  // The word has to leave the exceptions first, or the next check would leave no finding at index
  // 1 to take the rule from.
  app::aktualisieren(a, n::EigenesWortEntfernen{"Fehlr"});
  pruefen();
  // Both findings come from the same rule, so switching it off through the second removes the
  // first as well.
  app::aktualisieren(a, n::RegelAusschalten{1});
  EXPECT_TRUE(a.sprache.sprachbefunde.empty());
  EXPECT_EQ(kern::ausnahmen_laden(tmp / "buch").regeln, std::vector<std::string>{"GERMAN_SPELLER_RULE"});
  app::aktualisieren(a, n::RegelEinschalten{"GERMAN_SPELLER_RULE"});
  EXPECT_TRUE(kern::ausnahmen_laden(tmp / "buch").regeln.empty());
}

TEST_F(PruefArme, SprungAusDenPruefseitenInsKapitel) {
  a.navigation.bereich = app::Bereich::Pruefen;
  app::aktualisieren(a, n::CodestelleZeigen{"zwei", 2});
  EXPECT_EQ(a.navigation.bereich, app::Bereich::Schreiben);
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "zwei");
  EXPECT_EQ(app::cursor_lesen(a.navigation.kapitel_inhalt).zeile, 2u);

  a.navigation.bereich = app::Bereich::Pruefen;
  // The second chapter is open here, so this message has to change the chapter and also return the
  // job that checks it.
  job_ausfuehren(a, app::aktualisieren(a, n::KapitelSprachpruefen{"eins"}));
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "eins");
  EXPECT_EQ(a.sprache.sprachbefunde.size(), 2u);

  // An unknown chapter id leaves the open chapter as it is.
  app::aktualisieren(a, n::CodestelleZeigen{"gibt-es-nicht", 0});
  EXPECT_EQ(a.navigation.aktuelles_kapitel, "eins");
}

}  // namespace

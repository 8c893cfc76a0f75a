// The AI arms: the settings they store, the rephrase box from request to the chosen variant,
// and the local server's start, stop, probe and download as the update step sees them.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <thread>

#include "app/editor/inhalt.hpp"
#include "app/ki/modelle.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/ki/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "gemeinsam/ki_attrappe.hpp"
#include "gemeinsam/ki_gegenstelle.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"
#include "kern/lib/demo.hpp"

namespace {

namespace n = app::nachrichten;
namespace fs = std::filesystem;
using Kern = oberflaeche::AufgabeKern;

// True when the update step handed back no follow-up work. The tests use it to show that a refused
// message started nothing.
bool leer(const app::Aufgabe& t) { return std::holds_alternative<Kern::Keine>(t.k.art); }

// Runs a one-shot job on this thread and hands its message back.
app::Nachricht ausfuehren(const app::Aufgabe& t) {
  // Both accesses throw when the task is no one-shot job or its result is no message, so a wrong
  // kind of task fails the test here. The message is not applied: the caller passes it to
  // aktualisieren itself and so decides when an answer arrives.
  return std::any_cast<app::Nachricht>(std::get<Kern::Einmal>(t.k.art).arbeit({}));
}

// A window with the demo book and the AI switched on, talking to a test server in this process.
// The member order matters: a comes last and is destroyed first, while the server, the environment
// and the folder it may use still exist.
class KiArme : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the window is filled, so that data is looked up in the temporary folder and not
    // in the user's own.
    umgebung.setzen("XDG_DATA_HOME", ordner.pfad().string());
    app::band_einsetzen(a, kern::demo_buch(), {"Demo-Buch", std::nullopt});
    app::kapitel_oeffnen(a, "Das ist z. B. gut. Dann kam Dr. Meier.\n\nZweiter Absatz hier.");
    a.konfig.ki_aktiv = true;
    a.konfig.ki_url = server.adresse();
  }

  // Line and column count from zero. With bis, the cursor is set first and then dragged there,
  // which leaves a selection.
  void cursor(std::size_t zeile, std::size_t spalte, std::optional<texteditor::Position> bis = std::nullopt) {
    auto e = a.navigation.kapitel_inhalt.schreiben();
    e->puffer.setzen({zeile, spalte});
    if (bis) e->puffer.ziehen(*bis);
  }

  std::string text() const { return app::editor_text(a.navigation.kapitel_inhalt); }

  testhilfe::TempOrdner ordner;
  testhilfe::Umgebung umgebung;
  testhilfe::KiGegenstelle server;
  app::Anwendung a;
};

TEST_F(KiArme, EinstellungenWerdenBegrenzt) {
  // The count is held between 1 and 5: 0 becomes 1 and 9 becomes 5.
  app::aktualisieren(a, n::KiVariantenSetzen{0});
  EXPECT_EQ(a.konfig.ki_varianten, 1u);
  app::aktualisieren(a, n::KiVariantenSetzen{9});
  EXPECT_EQ(a.konfig.ki_varianten, 5u);
  // The message carries tenths: 7 is stored as 0.7, while 40 would be 4.0 and is cut to 1.5.
  app::aktualisieren(a, n::KiTemperaturSetzen{7});
  EXPECT_FLOAT_EQ(a.konfig.ki_temperatur, 0.7f);
  app::aktualisieren(a, n::KiTemperaturSetzen{40});
  EXPECT_FLOAT_EQ(a.konfig.ki_temperatur, 1.5f);
  // This template brings its own values and overwrites the 5 variants and the 1.5 set above.
  // "eigen" below brings none, so the 2 variants stay.
  app::aktualisieren(a, n::KiVorlageSetzen{"grammatik"});
  EXPECT_EQ(a.konfig.ki_varianten, 2u);
  EXPECT_FLOAT_EQ(a.konfig.ki_temperatur, 0.2f);
  app::aktualisieren(a, n::KiVorlageSetzen{"eigen"});
  EXPECT_EQ(a.konfig.ki_vorlage, "eigen");
  EXPECT_EQ(a.konfig.ki_varianten, 2u);
  app::aktualisieren(a, n::KiModellWaehlen{"qwen-27b"});
  EXPECT_EQ(a.konfig.ki_modell, "qwen-27b");
  // An open box must not outlive the switch: turning the AI off closes it.
  a.ki.ki_box = app::KiBox{};
  app::aktualisieren(a, n::KiAktivSetzen{false});
  EXPECT_FALSE(a.ki.ki_box);
}

TEST_F(KiArme, SatzAmCursorBisZurUebernommenenVariante) {
  cursor(0, 22);  // inside "Dann"
  // The update step only opens the box and returns the request as a task. Nothing is sent until
  // ausfuehren runs it, which leaves time to set the server's answer below.
  const auto anfrage = app::aktualisieren(a, n::KiSatzUmformulieren{});
  ASSERT_TRUE(a.ki.ki_box);
  EXPECT_EQ(a.ki.ki_box->anfrage.ausschnitt, "Dann kam Dr. Meier.");
  EXPECT_TRUE(std::holds_alternative<app::ki_box::Wartet>(a.ki.ki_box->zustand));
  server.inhalt(R"({"varianten": ["Dann erschien Dr. Meier.", "Dr. Meier kam."]})");
  app::aktualisieren(a, ausfuehren(anfrage));
  const auto& v = std::get<app::ki_box::Varianten>(a.ki.ki_box->zustand);
  EXPECT_EQ(v.texte, (std::vector<std::string>{"Dann erschien Dr. Meier.", "Dr. Meier kam."}));
  // The index counts from zero, so 1 takes the second variant. Only the excerpt is replaced; the
  // sentence before it and the second paragraph stay as they were.
  app::aktualisieren(a, n::KiVorschlagUebernehmen{1});
  EXPECT_FALSE(a.ki.ki_box);
  EXPECT_EQ(text(), "Das ist z. B. gut. Dr. Meier kam.\n\nZweiter Absatz hier.");
}

TEST_F(KiArme, GeaenderterTextOderAndereKapitelWerdenNichtUeberschrieben) {
  cursor(2, 3);
  const auto anfrage = app::aktualisieren(a, n::KiSatzUmformulieren{});
  app::aktualisieren(a, ausfuehren(anfrage));
  // The cursor still stands at column 3 of "Zweiter", so the X lands inside the sentence that was
  // sent. Taking over a variant now would overwrite the author's newer text, so the box turns to
  // an error and the text stays.
  app::aktualisieren(a, n::EditorAktion{texteditor::handlung::Aendern{texteditor::aenderung::Tippen{U'X'}}});
  app::aktualisieren(a, n::KiVorschlagUebernehmen{0});
  EXPECT_EQ(std::get<app::ki_box::Fehler>(a.ki.ki_box->zustand).text,
            "Der Text hat sich geändert – bitte erneut umformulieren.");
  EXPECT_EQ(text(), "Das ist z. B. gut. Dann kam Dr. Meier.\n\nZweXiter Absatz hier.");

  cursor(0, 2);
  const auto zweite = app::aktualisieren(a, n::KiSatzUmformulieren{});
  app::aktualisieren(a, ausfuehren(zweite));
  // Only the chapter's id changes while the text stays the same, so the id alone has to stop the
  // takeover.
  a.navigation.aktuelles_kapitel = "anderes";
  app::aktualisieren(a, n::KiVorschlagUebernehmen{0});
  EXPECT_TRUE(std::holds_alternative<app::ki_box::Fehler>(a.ki.ki_box->zustand));
}

TEST_F(KiArme, BefundNimmtSeineSaetzeUndDenHinweisMit) {
  kern::Sprachhinweis befund;
  befund.meldung = "Möglicher Tippfehler";
  // The finding covers bytes 14 up to 23, the end of the first sentence and the start of the
  // second. The excerpt grows to both whole sentences.
  befund.von = text().find("gut. Dann");  // spans two sentences
  befund.bis = befund.von + std::string_view("gut. Dann").size();
  a.sprache.sprachbefunde = {befund};
  // There is one finding, so index 1 is out of range and must start nothing. The count of one
  // request body below confirms that it sent nothing either.
  EXPECT_TRUE(leer(app::aktualisieren(a, n::KiUmformulieren{1})));
  const auto anfrage = app::aktualisieren(a, n::KiUmformulieren{0});
  EXPECT_EQ(a.ki.ki_box->anfrage.ausschnitt, "Das ist z. B. gut. Dann kam Dr. Meier.");
  app::aktualisieren(a, ausfuehren(anfrage));
  ASSERT_EQ(server.koerper().size(), 1u);
  EXPECT_NE(server.koerper()[0].find("Hinweis der Textprüfung zu dieser Stelle: Möglicher Tippfehler"), std::string::npos);
  // The end now lies far behind the text. The range has to be checked against the current text
  // before anything is cut out of it.
  a.sprache.sprachbefunde[0].bis = 9999;  // a finding of an older text
  EXPECT_TRUE(leer(app::aktualisieren(a, n::KiUmformulieren{0})));
  EXPECT_EQ(a.status, "Kein Satz zum Umformulieren gefunden");
}

TEST_F(KiArme, SpaeteAntwortEinerAlterenAnfrageZaehltNicht) {
  cursor(0, 2);
  const auto alt = app::aktualisieren(a, n::KiSatzUmformulieren{});
  cursor(2, 3);
  const auto neu = app::aktualisieren(a, n::KiSatzUmformulieren{});
  // The older answer arrives while the newer request is still open. It must not fill the box, or
  // variants for the first sentence would be offered for the second paragraph.
  app::aktualisieren(a, ausfuehren(alt));
  EXPECT_TRUE(std::holds_alternative<app::ki_box::Wartet>(a.ki.ki_box->zustand));
  app::aktualisieren(a, ausfuehren(neu));
  EXPECT_TRUE(std::holds_alternative<app::ki_box::Varianten>(a.ki.ki_box->zustand));
}

TEST_F(KiArme, NurLeerzeichenOderAusgeschaltet) {
  app::aktualisieren(a, n::EditorAktion{texteditor::handlung::Aendern{texteditor::aenderung::Text{"   "}}});
  // Selects exactly the three spaces just typed at the start of the text. A selection without
  // words is refused with a status and opens no box.
  cursor(0, 0, texteditor::Position{0, 3});
  EXPECT_TRUE(leer(app::aktualisieren(a, n::KiSatzUmformulieren{})));
  EXPECT_EQ(a.status, "Kein Satz zum Umformulieren gefunden");
  EXPECT_FALSE(a.ki.ki_box);
  a.konfig.ki_aktiv = false;
  // Emptied so that the message from above cannot hide a new one: with the AI off the request is
  // dropped without a word.
  a.status.clear();
  cursor(2, 3);
  EXPECT_TRUE(leer(app::aktualisieren(a, n::KiSatzUmformulieren{})));
  EXPECT_FALSE(a.ki.ki_box);
  EXPECT_EQ(a.status, "");
}

TEST_F(KiArme, ProbeBehaeltDieModellnamen) {
  app::aktualisieren(a, n::KiServerZustand{std::vector<std::string>{"x"}});
  // Starting a probe drops the known state at once; the names come back with the answer, here the
  // test server's list instead of "x".
  const auto probe = app::aktualisieren(a, n::KiServerPruefen{});
  EXPECT_TRUE(std::holds_alternative<app::ki_server::Unbekannt>(a.ki.ki_server));
  app::aktualisieren(a, ausfuehren(probe));
  EXPECT_EQ(std::get<app::ki_server::Erreichbar>(a.ki.ki_server).modelle, std::vector<std::string>{"mistral-nemo"});
}

TEST_F(KiArme, DownloadLaeuftNurEinmal) {
  // The stream is never run, so nothing is downloaded; the test sends the progress and the end
  // itself.
  const auto erster = app::aktualisieren(a, n::KiEmpfehlungHerunterladen{});
  EXPECT_TRUE(std::holds_alternative<Kern::Strom>(erster.k.art));
  ASSERT_TRUE(a.ki.ki_installation.laufender_download);
  EXPECT_EQ(a.ki.ki_installation.laufender_download->modell, "mistral-nemo");
  EXPECT_EQ(a.ki.ki_installation.fortschritt, "Starte …");
  // While one download runs, a second is refused, whether for another model or the same one.
  EXPECT_TRUE(leer(app::aktualisieren(a, n::KiModellHerunterladen{"qwen-27b"})));
  EXPECT_TRUE(leer(app::aktualisieren(a, n::KiEmpfehlungHerunterladen{})));
  app::aktualisieren(a, n::KiDownloadFortschritt{"halb", 0.5f});
  EXPECT_EQ(a.ki.ki_installation.anteil, 0.5f);
  app::aktualisieren(a, n::KiDownloadFertig{"mistral-nemo", "kaputt"});
  EXPECT_FALSE(a.ki.ki_installation.laufender_download);
  EXPECT_EQ(a.ki.ki_installation.ki_fehler, "kaputt");
  // Progress that arrives after the end is ignored, so the text stays at "halb".
  app::aktualisieren(a, n::KiDownloadFortschritt{"spät", 0.9f});
  EXPECT_EQ(a.ki.ki_installation.fortschritt, "halb");
}

class KiServerArme : public KiArme {
 protected:
  void SetUp() override {
    KiArme::SetUp();
    const fs::path daten = ordner / "zandorel";
    testhilfe::datei_schreiben(daten / "llama/llama-server", testhilfe::KI_ATTRAPPE);
    fs::permissions(daten / "llama/llama-server", fs::perms::owner_all);
    const auto& nemo = app::ki_modelle().front();
    testhilfe::datei_schreiben(daten / "modelle" / nemo.datei, "");
    // Gives the empty file the size listed for the model without filling the disk.
    fs::resize_file(daten / "modelle" / nemo.datei, nemo.groesse);  // sparse
    // Has to follow the files above, since it records what is installed at this moment.
    app::ki_installation_pruefen(a.ki.ki_installation);
    a.konfig.ki_url = "http://127.0.0.1:" + std::to_string(testhilfe::freier_port());
  }
  // Lets go of the process while the folder holding its program still exists.
  ~KiServerArme() override { a.ki.ki_installation.ki_prozess.reset(); }

  // Probes until the local server answers, at most ten seconds.
  void bis_erreichbar() {
    // 200 rounds with a pause of 50 ms. Running out of rounds is not reported, so a test that
    // depends on the answer checks ki_server afterwards.
    for (int i = 0; i < 200; ++i) {
      app::aktualisieren(a, ausfuehren(app::aktualisieren(a, n::KiServerPruefen{})));
      if (std::holds_alternative<app::ki_server::Erreichbar>(a.ki.ki_server)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
};

TEST_F(KiServerArme, FehlenderServerStartetVonSelbstEinmal) {
  ASSERT_EQ(a.ki.ki_installation.geladene_modelle, std::vector<std::string>{"mistral-nemo"});
  // A failed probe starts the server because a model is present and no process is running yet.
  const auto weckrufe = app::aktualisieren(a, n::KiServerZustand{std::unexpected(std::string("weg"))});
  ASSERT_TRUE(a.ki.ki_installation.ki_prozess);
  EXPECT_EQ(std::get<Kern::Stapel>(weckrufe.k.art).teile.size(), 3u);
  // Requests take their key from the settings, so the key of the new process has to be copied
  // there. Stopping clears it again.
  EXPECT_EQ(a.konfig.ki_schluessel, a.ki.ki_installation.ki_prozess->schluessel);
  bis_erreichbar();
  EXPECT_EQ(std::get<app::ki_server::Erreichbar>(a.ki.ki_server).modelle, std::vector<std::string>{"mistral-nemo"});

  // After a stop the probe finds nothing and starts nothing again.
  app::aktualisieren(a, n::KiServerStoppen{});
  EXPECT_FALSE(a.ki.ki_installation.ki_prozess);
  EXPECT_EQ(a.konfig.ki_schluessel, "");
  EXPECT_TRUE(leer(app::aktualisieren(a, n::KiServerZustand{std::unexpected(std::string("weg"))})));
  EXPECT_FALSE(a.ki.ki_installation.ki_prozess);
}

TEST_F(KiServerArme, StoppenWartetNichtAufDasEndeDesServers) {
  // Must be set before the start, because a process receives its environment when it is launched.
  umgebung.setzen("ATTRAPPE_TERM_IGNORIEREN", "1");
  app::aktualisieren(a, n::KiServerStarten{"mistral-nemo"});
  ASSERT_TRUE(a.ki.ki_installation.ki_prozess);
  bis_erreichbar();
  // Read before the stop, which gives up ki_prozess and with it the process id.
  const pid_t kennung = a.ki.ki_installation.ki_prozess->prozess.kennung();
  const auto vorher = std::chrono::steady_clock::now();
  app::aktualisieren(a, n::KiServerStoppen{});
  EXPECT_LT(std::chrono::steady_clock::now() - vorher, std::chrono::seconds(1));
  // Ended and reaped after its grace time, off this thread.
  const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // An ended process keeps its entry in /proc until it is reaped, so the entry's disappearance
  // shows both. The deadline keeps a server that never ends from hanging the test.
  while (fs::exists("/proc/" + std::to_string(kennung)) && std::chrono::steady_clock::now() < ende)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists("/proc/" + std::to_string(kennung)));
}

TEST_F(KiServerArme, StartMitUnbekanntemOderFehlendemModell) {
  EXPECT_TRUE(leer(app::aktualisieren(a, n::KiServerStarten{"gibt-es-nicht"})));
  EXPECT_FALSE(a.ki.ki_installation.ki_prozess);
  // This model is known but has no file in the folder, so the refusal comes with a message.
  EXPECT_TRUE(leer(app::aktualisieren(a, n::KiServerStarten{"qwen-27b"})));
  EXPECT_EQ(a.ki.ki_installation.ki_fehler, "Das Modell ist nicht heruntergeladen.");
  // A finished download starts the server with its model, the first start after it included.
  const auto t = app::aktualisieren(a, n::KiDownloadFertig{"mistral-nemo", std::nullopt});
  // No error text means success. The model file from SetUp is already there, so the report alone
  // is enough to select the model and start the server.
  EXPECT_TRUE(a.ki.ki_installation.ki_prozess);
  EXPECT_EQ(a.konfig.ki_modell, "mistral-nemo");
  EXPECT_FALSE(leer(t));
}

}  // namespace

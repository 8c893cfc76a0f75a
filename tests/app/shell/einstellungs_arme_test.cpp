// The settings page's arms headless, with the settings file read back: every setter, shortcuts
// removed and reset, the style helpers, the book-data form, the Ghostscript folder typed key by
// key with its probes answering out of order, the LanguageTool settings and the installers.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/einstellungen/datei.hpp"
#include "app/design/design.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/installation/nachrichten.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"
#include "kern/io/ghostscript_ordner.hpp"
#include "kern/io/kindprozess.hpp"
#include "kern/speicher/laden.hpp"

namespace {

namespace fs = std::filesystem;
namespace n = app::nachrichten;

// Sends messages through app::aktualisieren and checks both the state in memory and what gelesen()
// reads back from disk. Before each test the fixture points the configuration and data folders
// into a temporary folder, so that settings and tool paths stay inside it. The display settings
// behind app::darstellung() and the Ghostscript folder live outside the Anwendung, so TearDown
// resets them; otherwise one test's values would reach the next.
class EinstellungsArme : public ::testing::Test {
 protected:
  testhilfe::TempOrdner tmp;
  testhilfe::Umgebung umgebung;
  // Built from tmp, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  fs::path datei = tmp / "konfig/zandorel/einstellungen.json";
  app::Anwendung a;
  void SetUp() override {
    umgebung.setzen("XDG_CONFIG_HOME", (tmp / "konfig").string());
    umgebung.setzen("XDG_DATA_HOME", (tmp / "daten").string());
  }
  void TearDown() override {
    app::darstellung() = {};
    kern::gs_ordner_setzen("");
  }
  app::Einstellungen gelesen() const { return app::einstellungen_laden(datei.parent_path()); }
};

TEST_F(EinstellungsArme, JederSetzerStehtInDerDatei) {
  // Pairs a message with a check that runs on the settings read back from the file, not on the
  // state in memory.
  struct Fall {
    app::Nachricht nachricht;
    std::function<bool(const app::Einstellungen&)> steht;
  };
  // Values are stored as sent: the blanks around " /opt/lt " stay, and 1.8f must come back
  // exactly, since it is compared with ==. KuerzelEntfernen keeps the entry with an empty string;
  // at() would throw if the entry were gone.
  const std::vector<Fall> faelle = {
      {n::AutospeichernSetzen{false}, [](const auto& e) { return !e.autospeichern; }},
      {n::TagespensumSetzen{100}, [](const auto& e) { return e.tagespensum == 100; }},
      {n::SchriftartSetzen{"mono"}, [](const auto& e) { return e.schriftart == "mono"; }},
      {n::ZeilenabstandSetzen{1.8f}, [](const auto& e) { return e.zeilenabstand == 1.8f; }},
      {n::SchriftgroesseSetzen{40}, [](const auto& e) { return e.schriftgroesse == 40; }},  // no limit here
      {n::SpaltenbreiteSetzen{900}, [](const auto& e) { return e.spaltenbreite == 900; }},
      {n::ServerAutostartSetzen{true}, [](const auto& e) { return e.server_autostart; }},
      {n::ServerUrlSetzen{"http://localhost:8010/v2"}, [](const auto& e) { return e.server_url == "http://localhost:8010/v2"; }},
      {n::LtOrdnerSetzen{" /opt/lt "}, [](const auto& e) { return e.lt_ordner == " /opt/lt "; }},
      {n::JavaSetzen{"/nicht/da"}, [](const auto& e) { return e.java == "/nicht/da"; }},
      {n::LtOrdnerGewaehlt{fs::path("/opt/lt-6.6")}, [](const auto& e) { return e.lt_ordner == "/opt/lt-6.6"; }},
      {n::KuerzelEntfernen{"speichern"}, [](const auto& e) { return e.tasten.at("speichern").empty(); }},
  };
  for (const Fall& f : faelle) {
    // A new state and a deleted file for each case, so an existing file can only come from this
    // case's message.
    app::Anwendung b;
    fs::remove(datei);
    app::aktualisieren(b, f.nachricht);
    ASSERT_TRUE(fs::exists(datei)) << f.nachricht.art().stelle;
    EXPECT_TRUE(f.steht(gelesen())) << f.nachricht.art().stelle;
  }
  // The display settings are shared by the whole process. The 900 from the column width case must
  // outlast the later cases, although each of them ran on its own state.
  EXPECT_FLOAT_EQ(app::darstellung().spaltenbreite, 900);
}

TEST_F(EinstellungsArme, KuerzelUndStilhelfer) {
  app::aktualisieren(a, n::KuerzelAufnehmen{"palette"});
  // A second request replaces the first, so only one command waits for its keys. Waiting alone
  // changes no setting and therefore writes no file.
  app::aktualisieren(a, n::KuerzelAufnehmen{"speichern"});
  EXPECT_EQ(a.einstellungen.kuerzel_aufnahme, "speichern");
  EXPECT_FALSE(fs::exists(datei));
  app::aktualisieren(a, n::KuerzelEntfernen{"speichern"});
  // Resetting takes the entry out of tasten altogether, whereas removing leaves it there with an
  // empty string.
  app::aktualisieren(a, n::KuerzelZuruecksetzen{"speichern"});
  EXPECT_FALSE(gelesen().tasten.contains("speichern"));

  // Helper 1 goes on, off and on again while helper 3 goes on once, so both end up on. The
  // comparison is between vectors, so their order in the file counts too.
  app::aktualisieren(a, n::StilhelferUmschalten{1});
  app::aktualisieren(a, n::StilhelferUmschalten{3});
  app::aktualisieren(a, n::StilhelferUmschalten{1});
  app::aktualisieren(a, n::StilhelferUmschalten{1});
  EXPECT_EQ(gelesen().stilhelfer, (std::vector<std::string>{"lange-saetze", "fuellformeln"}));
  app::aktualisieren(a, n::StilhelferAlleAus{});
  EXPECT_TRUE(gelesen().stilhelfer.empty());
}

TEST_F(EinstellungsArme, SeiteUndAnleitung) {
  // Without an open settings page there is no place for the guide number, and the message must not
  // open the page.
  app::aktualisieren(a, n::AnleitungUmschalten{7});
  EXPECT_FALSE(a.bedienung.einstellungen_seite);
  app::aktualisieren(a, n::EinstellungenOeffnen{});
  app::aktualisieren(a, n::AnleitungUmschalten{7});
  EXPECT_EQ(a.bedienung.einstellungen_seite->anleitung, 7);
  // At most one guide is open: 3 replaces 7, and sending 3 again closes it and leaves the field
  // empty.
  app::aktualisieren(a, n::AnleitungUmschalten{3});
  EXPECT_EQ(a.bedienung.einstellungen_seite->anleitung, 3);
  app::aktualisieren(a, n::AnleitungUmschalten{3});
  EXPECT_FALSE(a.bedienung.einstellungen_seite->anleitung);
  app::aktualisieren(a, n::EinstellungenReiterWaehlen{3});
  EXPECT_EQ(a.bedienung.einstellungen_seite->reiter, app::EinstellungenSeite::Werkzeuge);
  // The same message that opened the page closes it when it is already open.
  app::aktualisieren(a, n::EinstellungenOeffnen{});
  EXPECT_FALSE(a.bedienung.einstellungen_seite);
}

TEST_F(EinstellungsArme, BuchdatenImOrdnerUndImDemoBuch) {
  // Saving without an open form does nothing, not even report a status.
  app::aktualisieren(a, n::BuchdatenSpeichern{});
  EXPECT_TRUE(a.status.empty());
  app::aktualisieren(a, n::BuchdatenDialog{});
  // The number picks the field: 0 is the title, 5 the ISBN of the print edition. The title keeps
  // its blanks, while an ISBN of blanks alone counts as none.
  app::aktualisieren(a, n::BuchdatenFeldSetzen{"  X ", 0});
  app::aktualisieren(a, n::BuchdatenFeldSetzen{"   ", 5});
  app::aktualisieren(a, n::BuchdatenSpeichern{});
  EXPECT_EQ(a.band.offenes_buch.metadaten.titel, "  X ");
  EXPECT_FALSE(a.band.offenes_buch.metadaten.isbn_print);
  EXPECT_EQ(a.status, "Buchdaten übernommen (Demo-Buch, nicht gespeichert)");
  EXPECT_FALSE(a.einstellungen.buchdaten_formular);

  // From here the book comes from a folder, so saving has a place to write to. Loading the folder
  // again shows that the data is on disk and not just in the state.
  testhilfe::datei_schreiben(tmp / "buch/teil-1.md", "# Teil\n\n## Kapitel [k]: Eins\n\nText.\n");
  a.band.offenes_buch = *kern::buch_laden(tmp / "buch");
  app::aktualisieren(a, n::BuchdatenDialog{});
  app::aktualisieren(a, n::BuchdatenFeldSetzen{"Rust für Autoren", 0});
  app::aktualisieren(a, n::BuchdatenFeldSetzen{"978-3-16-148410-0", 5});
  app::aktualisieren(a, n::BuchdatenSpeichern{});
  EXPECT_TRUE(a.status.starts_with("Buchdaten gespeichert in ")) << a.status;
  const auto neu = kern::buch_laden(tmp / "buch");
  EXPECT_EQ(neu->metadaten.titel, "Rust für Autoren");
  EXPECT_EQ(neu->metadaten.isbn_print, "978-3-16-148410-0");
}

// Each keystroke in the Ghostscript folder probes again; only the newest probe's answer counts,
// whichever comes back first. Blanks and quotes stay part of a folder.
TEST_F(EinstellungsArme, GhostscriptOrdnerTastenfolge) {
  for (const char* t : {"/", "/op", "/opt/\"g s\""}) app::aktualisieren(a, n::GsOrdnerSetzen{t});
  EXPECT_EQ(gelesen().gs_ordner, "/opt/\"g s\"");
  // The settings keep the text exactly as typed, but the folder in use loses the closing quote:
  // /opt/"g s" becomes /opt/"g s, with the inner quote and the blank kept.
  EXPECT_EQ(kern::gs_ordner(), "/opt/\"g s");
  EXPECT_FALSE(a.einstellungen.werkzeugstand.geprueft);
  // The number of the newest probe. Each answer carries the number of its probe, which is how a
  // late one is recognised.
  const auto neuester = a.einstellungen.werkzeug_lauf;
  // Builds a finished probe result that differs only in the Ghostscript version, so the final
  // comparison shows which answer was kept.
  const auto stand = [](std::optional<std::string> ghostscript) {
    return app::Werkzeugstand{.java = {}, .typst = {}, .ghostscript = std::move(ghostscript), .rustc = {}, .shells = {},
                              .dart = {}, .pandoc = {}, .selbsttest = {}, .geprueft = true};
  };
  app::Werkzeugstand neu = stand("10.0.0");
  app::Werkzeugstand alt = stand(std::nullopt);
  app::aktualisieren(a, n::WerkzeugeGeprueft{neu, neuester});
  // The older answer arrives last. Without the comparison of numbers it would overwrite 10.0.0
  // with "not found".
  app::aktualisieren(a, n::WerkzeugeGeprueft{alt, neuester - 1});
  EXPECT_EQ(a.einstellungen.werkzeugstand, neu);
}

TEST_F(EinstellungsArme, AdresseVergisstDenZustand) {
  a.installation.lt_status = app::lt_zustand::Bereit{"30 Sprachen verfügbar"};
  app::aktualisieren(a, n::ServerUrlSetzen{"ftp://localhost:8081"});
  // The ready state was found for the former address and says nothing about the new one.
  EXPECT_TRUE(std::holds_alternative<app::lt_zustand::Unbekannt>(a.installation.lt_status));
  // Without a chosen folder the setting stays as it was, here empty.
  app::aktualisieren(a, n::LtOrdnerGewaehlt{std::nullopt});
  EXPECT_EQ(a.konfig.lt_ordner, "");
}

// One installer at a time; a finished LanguageTool without Java 17 leaves the hint, enters its
// folder and starts with the program next time.
TEST_F(EinstellungsArme, Installationen) {
  a.installation.installation = app::LaufendeInstallation{app::Installationsziel::Pandoc, "Pandoc wird geladen", 0.5f};
  a.installation.installation_meldung = "alt";
  // Pandoc is still running, so the request for Java returns no task and leaves the running
  // installation in place.
  const auto aufgabe = app::aktualisieren(a, n::InstallationStarten{app::Installationsziel::Java});
  EXPECT_TRUE(std::holds_alternative<oberflaeche::AufgabeKern::Keine>(aufgabe.k.art));
  EXPECT_EQ(a.installation.installation->art, app::Installationsziel::Pandoc);
  // A step without a known share clears the old 0.5 instead of leaving it standing beside the new
  // text.
  app::aktualisieren(a, n::InstallationFortschritt{"Entpacke …", std::nullopt});
  EXPECT_EQ(a.installation.installation->text, "Entpacke …");
  EXPECT_FALSE(a.installation.installation->anteil);

  app::aktualisieren(a, n::InstallationFertig{std::unexpected(std::string("Prüfsumme falsch")), app::Installationsziel::Pandoc});
  EXPECT_FALSE(a.installation.installation);
  EXPECT_EQ(a.installation.installation_meldung, "Prüfsumme falsch");
  // A progress message that arrives after the end must not bring the installation back.
  app::aktualisieren(a, n::InstallationFortschritt{"spät", 0.9f});
  EXPECT_FALSE(a.installation.installation);

  // Java 11 is present but below 17, so the success message has to carry the hint.
  a.einstellungen.werkzeugstand.java = "11.0.20";
  // The empty braces are the success case. The folder entered in the settings follows from the
  // data folder set in SetUp.
  app::aktualisieren(a, n::InstallationFertig{{}, app::Installationsziel::Languagetool});
  EXPECT_EQ(gelesen().lt_ordner, (tmp / "daten/zandorel/languagetool").string());
  EXPECT_TRUE(gelesen().server_autostart);
  EXPECT_EQ(a.installation.installation_meldung,
            "LanguageTool ist installiert. Zum Starten fehlt noch Java 17 oder neuer: bitte oben „Java installieren“ wählen.");
  EXPECT_FALSE(a.einstellungen.werkzeugstand.geprueft);
}

// A server that ignores the polite request takes its grace time to end; the window does not wait
// for it.
TEST_F(EinstellungsArme, ServerStoppenWartetNichtAufIhn) {
  // The shell ignores TERM and loops without end, so the polite request alone cannot stop it.
  auto kind = kern::prozess_starten(
      {.programm = "/bin/sh", .argumente = {"-c", "trap '' TERM; while :; do sleep 1; done"}, .ordner = {}});
  ASSERT_TRUE(kind) << kind.error();
  // Taken before the move, because the process then belongs to the state, which lets go of it on
  // stopping.
  const pid_t kennung = kind->kennung();
  a.installation.lt_prozess = std::move(*kind);
  const auto beginn = std::chrono::steady_clock::now();
  app::aktualisieren(a, n::LanguagetoolStoppen{});
  EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::milliseconds(500));
  EXPECT_FALSE(a.installation.lt_prozess);
  EXPECT_TRUE(std::holds_alternative<app::lt_zustand::Unbekannt>(a.installation.lt_status));
  bool beendet = false;
  for (int i = 0; i < 100 && !beendet; ++i) {
    // Signal 0 sends nothing and only asks whether the process exists. An ended child that nobody
    // has waited for still exists, so this also needs it to be reaped. The loop allows about ten
    // seconds.
    beendet = ::kill(kennung, 0) != 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(beendet);
}

}  // namespace

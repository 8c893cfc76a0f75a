// The settings page is reused while nothing it shows has changed: a change of each input the
// page reads reaches the next frame, and an unchanged state hands out the page built last.
#include <gtest/gtest.h>

#include <functional>

#include "app/design/design.hpp"
#include "app/installer/languagetool_ordner.hpp"
#include "app/ui/einstellungen/einstellungen_ansicht.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using El = oberflaeche::Element<app::Nachricht>;
using app::EinstellungenSeite;

bool hat(const El& e, std::string_view t) { return oberflaeche::finde_text(e, t).has_value(); }

// Gives each test its own data folder, a default state and an open settings page, which the view
// needs.
class Seitenvorrat : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the state and the environment helper go before the
  // folder that the environment points to.
  testhilfe::TempOrdner tmp;
  testhilfe::Umgebung umgebung;
  app::Anwendung a;

  void SetUp() override {
    // Has to happen before the first page is built, so that a LanguageTool installed on the
    // developer's machine cannot decide what the page shows.
    umgebung.setzen("XDG_DATA_HOME", (tmp / "daten").string());
    a.bedienung.einstellungen_seite.emplace();
  }
  // The appearance is global and outlives the fixture; without the reset a test that switches it
  // would change the colours for the tests after it.
  void TearDown() override { app::darstellung() = {}; }
};

// One input of the page: the tab to open, the change to make and a text that this change brings up
// or, with danach_da false, removes.
struct Fall {
  const char* name;
  EinstellungenSeite reiter;
  std::function<void(app::Anwendung&)> aendern;
  std::string text;
  bool danach_da = true;
};

TEST_F(Seitenvorrat, JedeEingabeErreichtDasNaechsteBild) {
  const std::vector<Fall> faelle{
      {"Reiter", EinstellungenSeite::Allgemein,
       [](app::Anwendung& a) { a.bedienung.einstellungen_seite->reiter = EinstellungenSeite::Werkzeuge; },
       "Erneut prüfen"},
      {"Einstellung", EinstellungenSeite::Allgemein, [](app::Anwendung& a) { a.konfig.tagespensum = 3000; },
       "3000 Wörter"},
      {"Werkzeugprobe", EinstellungenSeite::Werkzeuge,
       [](app::Anwendung& a) {
         // Both fields belong together: the version is shown as a result only with the mark that
         // the probe has run.
         a.einstellungen.werkzeugstand.pandoc = "3.1.1";
         a.einstellungen.werkzeugstand.geprueft = true;
       },
       "✓ 3.1.1"},
      {"Anleitungskasten", EinstellungenSeite::Werkzeuge,
       [](app::Anwendung& a) { a.bedienung.einstellungen_seite->anleitung = 7; }, "Debian, Ubuntu, Mint (apt):"},
      {"System der Anleitung", EinstellungenSeite::Werkzeuge,
       [](app::Anwendung& a) {
         // The box has to be open for the system to matter, so the case sets both and looks for a
         // line that only the Windows instructions contain.
         a.bedienung.einstellungen_seite->anleitung = 7;
         a.bedienung.einstellungen_seite->lt_system = app::Betriebssystem::Windows;
       },
       "Java 17 oder neuer, mit winget (PowerShell), danach ein neues Fenster öffnen:"},
      {"Installation läuft", EinstellungenSeite::Werkzeuge,
       [](app::Anwendung& a) {
         a.installation.installation =
             app::LaufendeInstallation{app::Installationsziel::Pandoc, "Pandoc wird geladen … 3 MB von 37 MB", 0.1f};
       },
       "Pandoc wird geladen … 3 MB von 37 MB"},
      {"Meldung des Installers", EinstellungenSeite::Werkzeuge,
       [](app::Anwendung& a) { a.installation.installation_meldung = "Download fehlgeschlagen: weg"; },
       "Download fehlgeschlagen: weg"},
      {"Kürzel wartet", EinstellungenSeite::Tastenkuerzel,
       [](app::Anwendung& a) { a.einstellungen.kuerzel_aufnahme = "speichern"; }, "Taste drücken …"},
      {"LanguageTool-Zustand", EinstellungenSeite::Pruefung,
       [](app::Anwendung& a) { a.installation.lt_status = app::lt_zustand::Verbindungstest{}; },
       "● Teste Verbindung …"},
      {"Wörterbuch", EinstellungenSeite::Pruefung,
       [](app::Anwendung& a) { a.korrektur.woerterbuch_status = "Wörterbuch de_DE geladen"; },
       "Wörterbuch de_DE geladen"},
      {"Ausnahmen", EinstellungenSeite::Pruefung,
       [](app::Anwendung& a) { a.sprache.ausnahmen.woerter.push_back("Zandorelwort"); }, "Zandorelwort  ×"},
      {"KI-Fehler", EinstellungenSeite::Pruefung,
       [](app::Anwendung& a) { a.ki.ki_installation.ki_fehler = "Der KI-Server ist abgestürzt."; },
       "Der KI-Server ist abgestürzt."},
      {"KI-Download", EinstellungenSeite::Pruefung,
       [](app::Anwendung& a) {
         // The download request marks the download as running, and the progress text is what the
         // page then shows.
         a.ki.ki_installation.laufender_download = app::KiDownloadAnfrage{false, "mistral-nemo"};
         a.ki.ki_installation.fortschritt = "Sprachmodell wird geladen … 1 GB";
       },
       "Sprachmodell wird geladen … 1 GB"},
      {"LanguageTool auf der Platte", EinstellungenSeite::Pruefung,
       [](app::Anwendung&) {
         // Changes nothing in the state, only the disk, so the page has to notice more than the
         // fields of the application. The jar stays until the test ends; a case placed after this
         // one would start with LanguageTool present.
         testhilfe::datei_schreiben(*app::languagetool_ordner() / "languagetool-server.jar", "jar");
       },
       "LanguageTool installieren", false},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    // A new state for each case, so no change or stored page carries over from the case before.
    app::Anwendung stand;
    stand.bedienung.einstellungen_seite.emplace();
    stand.bedienung.einstellungen_seite->reiter = fall.reiter;
    // Does two jobs: it proves that the text was in the opposite state before the change, and it
    // fills the store. Without this first build the second call would have no old page to reuse by
    // mistake, and the case would prove nothing.
    EXPECT_NE(hat(app::einstellungen_ansicht(stand), fall.text), fall.danach_da);
    fall.aendern(stand);
    EXPECT_EQ(hat(app::einstellungen_ansicht(stand), fall.text), fall.danach_da);
  }
}

// The colours are baked into the texts: a switch of the appearance builds the page anew.
TEST_F(Seitenvorrat, ErscheinungsbildFaerbtNeu) {
  // Asks for the page on each call and reads the heading's colour from it, so a page kept with old
  // colours shows up as a wrong value.
  const auto farbe = [this] {
    const auto f = oberflaeche::finde_text(app::einstellungen_ansicht(a), "Einstellungen");
    return std::get<oberflaeche::TextDaten>(f->knoten().daten).farbe;
  };
  EXPECT_EQ(farbe(), app::aktuelle_farben().text);
  // Only the global appearance changes here, nothing in the application's state.
  app::darstellung().hell = !app::darstellung().hell;
  EXPECT_EQ(farbe(), app::aktuelle_farben().text);
  // Keeps the test meaningful: if the light and dark text colours were equal, a page that was
  // never rebuilt would pass the checks above.
  EXPECT_NE(app::designfarben(app::Designfamilie::Zandorel, false).text,
            app::designfarben(app::Designfamilie::Zandorel, true).text);
}

TEST_F(Seitenvorrat, UnveraendertBleibtDieSeite) {
  a.bedienung.einstellungen_seite->reiter = EinstellungenSeite::Werkzeuge;
  app::einstellungen_ansicht(a);
  // Used only as an identity to compare, never read through. The same address after the second
  // call means that the page was handed out again and not rebuilt.
  const auto* vorher = a.einstellungen_vorrat.get();
  app::einstellungen_ansicht(a);
  EXPECT_EQ(a.einstellungen_vorrat.get(), vorher);
  // The counterpart: a single changed setting must replace the stored page.
  a.konfig.gs_ordner = "/opt/gs";
  app::einstellungen_ansicht(a);
  EXPECT_NE(a.einstellungen_vorrat.get(), vorher);
}

}  // namespace

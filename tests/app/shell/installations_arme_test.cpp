// The download installers through the update step, against a local download server: the arm
// starts the job, its messages go back through the update step as the runtime sends them, and
// what ends up on disk and in the settings file is read back. A failed download leaves the old
// installation, no temporary folder and no settings change behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/einstellungen/datei.hpp"
#include "app/installer/languagetool_ordner.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/installation/nachrichten.hpp"
#include "gemeinsam/archiv.hpp"
#include "gemeinsam/lokaler_server.hpp"
#include "gemeinsam/strom_empfaenger.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"
#include "kern/io/benutzerordner.hpp"

namespace fs = std::filesystem;

namespace {

namespace n = app::nachrichten;
using testhilfe::Eintrag;

const std::vector<Eintrag> LANGUAGETOOL{{"LanguageTool-6.6/", "", Eintrag::Ordner, 0755},
                                        {"LanguageTool-6.6/languagetool-server.jar", "server", Eintrag::Datei, 0644},
                                        {"LanguageTool-6.6/lib/teil.jar", "teil", Eintrag::Datei, 0644}};

// "/archiv" serves the archive, "/abgeschnitten" closes the connection half-way; every other
// path is 404.
class InstallationsArme : public ::testing::Test {
 protected:
  testhilfe::TempOrdner tmp;
  testhilfe::Umgebung umgebung;
  testhilfe::LokalerServer server;
  std::string archiv;
  app::Anwendung a;

  void SetUp() override {
    umgebung.setzen("XDG_CONFIG_HOME", (tmp / "konfig").string());
    umgebung.setzen("XDG_DATA_HOME", (tmp / "daten").string());
    server.server().Get("/archiv", [this](const httplib::Request&, httplib::Response& antwort) {
      antwort.set_content(archiv, "application/octet-stream");
    });
    server.server().Get("/abgeschnitten", [this](const httplib::Request&, httplib::Response& antwort) {
      antwort.set_content_provider(archiv.size(), "application/octet-stream",
                                   [this](std::size_t, std::size_t, httplib::DataSink& senke) {
                                     senke.write(archiv.data(), archiv.size() / 2);
                                     return false;
                                   });
    });
    server.starten();
  }

  fs::path daten() const { return *kern::daten_ordner(); }

  // The download of the tool points at the server; size and digest are those of the archive.
  void zeigen_auf(app::Paketdownload& paket, const std::string& pfad) {
    paket.adresse = server.adresse() + pfad;
    paket.groesse = archiv.size();
    paket.sha256 = testhilfe::sha256(archiv);
  }

  // InstallationStarten, then every message of the job through the update step, as the runtime
  // hands them on; answers the progress texts seen in the state while it ran.
  std::vector<std::string> installieren(app::Installationsziel ziel) {
    auto nachrichten = testhilfe::strom_abspielen(app::aktualisieren(a, n::InstallationStarten{ziel}));
    std::vector<std::string> fortschritt;
    for (auto& m : nachrichten) {
      app::aktualisieren(a, std::move(m));
      if (a.installation.installation) fortschritt.push_back(a.installation.installation->text);
    }
    return fortschritt;
  }

  app::Einstellungen gespeichert() const { return app::einstellungen_laden(tmp / "konfig/zandorel"); }
};

TEST_F(InstallationsArme, LanguagetoolKommtVomServerUndWirdEingetragen) {
  archiv = testhilfe::archiv_bauen(LANGUAGETOOL, true);
  zeigen_auf(a.installation.quellen.languagetool, "/archiv");
  const auto fortschritt = installieren(app::Installationsziel::Languagetool);
  EXPECT_THAT(fortschritt, ::testing::Contains("LanguageTool wird geladen …"));
  EXPECT_FALSE(a.installation.installation);
  const fs::path ordner = daten() / "languagetool";
  EXPECT_EQ(testhilfe::datei_lesen(ordner / "languagetool-server.jar"), "server");
  EXPECT_EQ(testhilfe::datei_lesen(ordner / "lib/teil.jar"), "teil");
  EXPECT_FALSE(fs::exists(daten() / "languagetool.neu"));
  EXPECT_FALSE(fs::exists(daten() / "download/LanguageTool-6.6.zip"));
  EXPECT_EQ(gespeichert().lt_ordner, ordner.string());
  EXPECT_TRUE(gespeichert().server_autostart);
  EXPECT_EQ(a.installation.installation_meldung,
            "LanguageTool ist installiert. Zum Starten fehlt noch Java 17 oder neuer: bitte oben „Java installieren“ "
            "wählen.");
}

TEST_F(InstallationsArme, PandocKommtVomServerUndBleibtAusfuehrbar) {
  archiv = testhilfe::archiv_bauen({{"pandoc-3.14/", "", Eintrag::Ordner, 0755},
                                    {"pandoc-3.14/bin/pandoc", "#!/bin/sh\necho pandoc 3.14\n", Eintrag::Datei, 0755}},
                                   false);
  zeigen_auf(a.installation.quellen.pandoc, "/archiv");
  const auto fortschritt = installieren(app::Installationsziel::Pandoc);
  EXPECT_THAT(fortschritt, ::testing::Contains("Pandoc wird installiert …"));
  const fs::path programm = daten() / "pandoc/bin/pandoc";
  ASSERT_TRUE(fs::is_regular_file(programm));
  EXPECT_EQ(fs::status(programm).permissions() & fs::perms::all, fs::perms(0755));
  EXPECT_FALSE(fs::exists(daten() / "entpackt.neu"));
  EXPECT_FALSE(a.installation.installation_meldung);
  EXPECT_EQ(gespeichert().lt_ordner, "");
}

// Each failure is reported in German and leaves the installation as it was: the old folder with
// its file, no temporary folder, no folder entered in the settings.
TEST_F(InstallationsArme, FehlgeschlagenerDownloadLaesstNichtsHalbesZurueck) {
  struct Fall {
    const char* name;
    std::string pfad;
    std::vector<Eintrag> eintraege;
    bool falsche_pruefsumme;
    std::string meldung_beginn;
  };
  const std::vector<Fall> faelle{
      {"404", "/gibt-es-nicht", LANGUAGETOOL, false,
       "Download fehlgeschlagen: Der Server antwortet mit HTTP-Status 404."},
      {"abgeschnitten", "/abgeschnitten", LANGUAGETOOL, false, "Verbindung abgebrochen (erneut versuchen setzt fort): "},
      {"falsche Prüfsumme", "/archiv", LANGUAGETOOL, true,
       "Die heruntergeladene Datei ist beschädigt oder verändert (Prüfsumme stimmt nicht) und wurde gelöscht."},
      {"ohne Server", "/archiv", {{"LanguageTool-6.6/README", "nichts"}}, false,
       "Das Paket enthält kein languagetool-server.jar."},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    fs::remove_all(daten());
    testhilfe::datei_schreiben(daten() / "languagetool/languagetool-server.jar", "alt");
    a.konfig.lt_ordner = "";
    archiv = testhilfe::archiv_bauen(fall.eintraege, true);
    zeigen_auf(a.installation.quellen.languagetool, fall.pfad);
    if (fall.falsche_pruefsumme) a.installation.quellen.languagetool.sha256 = std::string(64, '0');
    installieren(app::Installationsziel::Languagetool);
    EXPECT_FALSE(a.installation.installation);
    ASSERT_TRUE(a.installation.installation_meldung);
    EXPECT_THAT(*a.installation.installation_meldung, ::testing::StartsWith(fall.meldung_beginn));
    EXPECT_EQ(testhilfe::datei_lesen(daten() / "languagetool/languagetool-server.jar"), "alt");
    EXPECT_FALSE(fs::exists(daten() / "languagetool.neu"));
    EXPECT_FALSE(fs::exists(daten() / "languagetool.alt"));
    EXPECT_EQ(a.konfig.lt_ordner, "");
    EXPECT_FALSE(a.konfig.server_autostart);
  }
}

}  // namespace

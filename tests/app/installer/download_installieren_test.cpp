/*
 * Installs archives built in memory from a local HTTP server and checks what is on disk
 * afterwards. A test fills the archive, the helper derives address, size and SHA-256 from it and
 * runs the download, and the progress reports are collected along the way. The cases cover a
 * package that replaces an older installation, one without the expected program, a ZIP with
 * counted progress and bytes that are no archive. The archive must be filled before the install
 * helper is called.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "app/installer/installieren.hpp"
#include "gemeinsam/archiv.hpp"
#include "gemeinsam/lokaler_server.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace fs = std::filesystem;

namespace {

using testhilfe::archiv_bauen;
using testhilfe::Eintrag;
using testhilfe::sha256;

class DownloadInstallierenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler reads the member when a request comes in, so a test can set the archive after
    // SetUp has run.
    server.server().Get("/archiv", [this](const httplib::Request&, httplib::Response& antwort) {
      antwort.set_content(archiv, "application/octet-stream");
    });
    server.starten();
  }

  // Size and hash come from the served bytes, so a reported error has its cause in the archive's
  // content and not in a mismatch of the download.
  std::optional<std::string> installieren(app::Paketdownload paket) {
    paket.adresse = server.adresse() + "/archiv";
    paket.groesse = archiv.size();
    paket.sha256 = sha256(archiv);
    return app::download_installieren(paket, daten, [this](const app::Fortschritt& f) { berichte.push_back(f); });
  }

  std::string archiv;
  std::vector<app::Fortschritt> berichte;
  testhilfe::TempOrdner ordner;
  // Members are built in this order: ordner has to stand before daten, and server comes last so
  // that it is destroyed first, while the archive its handler reads still exists.
  const fs::path daten = ordner / "zandorel";
  testhilfe::LokalerServer server;
};

TEST_F(DownloadInstallierenTest, PandocUnpacksSafelyAndReplacesTheOldInstallation) {
  // The leading folder is dropped: pandoc-3.14/bin/pandoc becomes pandoc/bin/pandoc. Counted from
  // a folder directly under daten, ../../auch-draussen would land in the temporary folder itself,
  // which is why the check below looks there.
  archiv = archiv_bauen({{"pandoc-3.14/", "", Eintrag::Ordner, 0755},
                         {"pandoc-3.14/bin/pandoc", "#!/bin/sh\n", Eintrag::Datei, 0755},
                         {"../draussen", "boese"},
                         {"/tmp/zandorel-absolut-test", "boese"},
                         {"pandoc-3.14/../../auch-draussen", "boese"},
                         {"pandoc-3.14/link", "/etc/passwd", Eintrag::Link},
                         {"pandoc-3.14/hart", "/etc/passwd", Eintrag::Hart}},
                        false);
  testhilfe::datei_schreiben(daten / "pandoc/alt.txt", "alt");
  const auto fehler = installieren(app::pandoc_download());
  ASSERT_FALSE(fehler) << *fehler;
  const fs::path programm = daten / "pandoc/bin/pandoc";
  ASSERT_TRUE(fs::is_regular_file(programm));
  EXPECT_EQ(fs::status(programm).permissions() & fs::perms::all, fs::perms(0755));
  struct stat st{};
  ASSERT_EQ(::stat(programm.c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1'700'000'000);
  EXPECT_FALSE(fs::exists(daten / "pandoc/alt.txt"));
  // symlink_status looks at the link itself; a plain exists would follow it and answer for its
  // target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(daten / "pandoc/link")));
  EXPECT_FALSE(fs::exists(daten / "pandoc/hart"));
  EXPECT_FALSE(fs::exists(daten / "draussen"));
  EXPECT_FALSE(fs::exists(ordner.pfad() / "auch-draussen"));
  EXPECT_FALSE(fs::exists("/tmp/zandorel-absolut-test"));
  EXPECT_FALSE(fs::exists(daten / "entpackt.neu"));
  EXPECT_FALSE(fs::exists(daten / "download/pandoc-3.14-linux-amd64.tar.gz"));
  EXPECT_NE(std::find(berichte.begin(), berichte.end(), app::Fortschritt{"Pandoc wird installiert …", std::nullopt}),
            berichte.end());
}

TEST_F(DownloadInstallierenTest, ArchiveWithoutTheProgramKeepsTheOldInstallation) {
  archiv = archiv_bauen({{"pandoc-3.14/README", "nichts"}}, false);
  testhilfe::datei_schreiben(daten / "pandoc/bin/pandoc", "alt");
  EXPECT_EQ(installieren(app::pandoc_download()), "Das Paket enthält keine Datei „bin/pandoc“.");
  EXPECT_EQ(testhilfe::datei_lesen(daten / "pandoc/bin/pandoc"), "alt");
  EXPECT_FALSE(fs::exists(daten / "entpackt.neu"));
  // Unlike after a success, the downloaded package stays.
  EXPECT_TRUE(fs::exists(daten / "download/pandoc-3.14-linux-amd64.tar.gz"));
}

TEST_F(DownloadInstallierenTest, LanguagetoolZipReportsEveryFiftiethEntry) {
  std::vector<Eintrag> eintraege{{"LanguageTool-6.6/", "", Eintrag::Ordner, 0755},
                                 {"../draussen", "boese"},
                                 {"LanguageTool-6.6/link", "/etc", Eintrag::Link},
                                 {"LanguageTool-6.6/languagetool-server.jar", "jar", Eintrag::Datei, 0640}};
  while (eintraege.size() < 120) eintraege.push_back({fmt::format("LanguageTool-6.6/lib/teil-{}.jar", eintraege.size()), "x"});
  archiv = archiv_bauen(eintraege, true);
  const auto fehler = installieren(app::languagetool_download());
  ASSERT_FALSE(fehler) << *fehler;
  const fs::path jar = daten / "languagetool/languagetool-server.jar";
  ASSERT_TRUE(fs::is_regular_file(jar));
  EXPECT_EQ(fs::status(jar).permissions() & fs::perms::all, fs::perms(0640));
  EXPECT_FALSE(fs::exists(fs::symlink_status(daten / "languagetool/link")));
  EXPECT_FALSE(fs::exists(daten / "draussen"));
  std::vector<float> anteile;
  for (const auto& b : berichte) {
    if (b.text == "LanguageTool wird entpackt …") anteile.push_back(*b.anteil);
  }
  // Reports fall at entries 50 and 100; 120 is no multiple of 50. The divisor 120 counts the
  // skipped entries too.
  ASSERT_EQ(anteile.size(), 2u);
  EXPECT_FLOAT_EQ(anteile[0], 50.0f / 120.0f);
  EXPECT_FLOAT_EQ(anteile[1], 100.0f / 120.0f);
}

TEST_F(DownloadInstallierenTest, UnreadableZipIsReported) {
  archiv = "kein ZIP, nur Text";
  const auto fehler = installieren(app::languagetool_download());
  ASSERT_TRUE(fehler);
  EXPECT_TRUE(fehler->starts_with("Archiv nicht lesbar: ")) << *fehler;
  EXPECT_FALSE(fs::exists(daten / "languagetool.neu"));
}

}  // namespace

/*
 * Runs the whole download and set-up of the AI server and its models against a local HTTP server,
 * with the data folder redirected into a temporary folder. The fixture's routes answer with the
 * current archive and model bytes, and quellen() builds the matching source list with sizes and
 * checksums from those same bytes. laden() runs one download and collects its messages, and ende()
 * takes the closing one, after which the tests look at the files left on disk. A test that changes
 * the archive has to do so before it calls quellen(), or size and checksum no longer fit. Further
 * tests check the installation state, the Vulkan probe and the choice of package without any
 * server.
 */
#include "app/ki/herunterladen.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ki/modelle.hpp"
#include "gemeinsam/archiv.hpp"
#include "gemeinsam/lokaler_server.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"

namespace fs = std::filesystem;

namespace {

using testhilfe::Eintrag;

// The data folder in a temporary folder, and a download host that serves one server archive
// (under every package name) and one model file.
class KiHerunterladen : public ::testing::Test {
 protected:
  void SetUp() override {
    umgebung.setzen("XDG_DATA_HOME", ordner.pfad().string());
    // The handler reads the archive when a request comes in, not when the route is set up, so
    // archiv_setzen() may replace it while the server is running.
    server.server().Get(R"(/ggml-org/llama\.cpp/releases/download/b13361/(.+))",
                        [this](const httplib::Request&, httplib::Response& a) { a.set_content(archiv, "application/gzip"); });
    server.server().Get(R"(/test/modell/resolve/main/(.+))", [this](const httplib::Request&, httplib::Response& a) {
      ++modellabrufe;
      a.set_content(modell, "application/octet-stream");
    });
    server.starten();
    // The entries sit under a versioned top folder, while the installation ends up directly in
    // llama/, so unpacking has to strip that first path component. The mode 0755 marks the server
    // program as executable.
    archiv_setzen({{"llama-b13361/", "", Eintrag::Ordner, 0755},
                   {"llama-b13361/llama-server", "#!/bin/sh\n", Eintrag::Datei, 0755},
                   {"llama-b13361/libggml.so", "lib"}});
  }

  void archiv_setzen(const std::vector<Eintrag>& eintraege) { archiv = testhilfe::archiv_bauen(eintraege, false); }

  app::KiQuellen quellen() {
    app::KiQuellen q{.programm_server = server.adresse(), .modell_server = server.adresse()};
    // Every package gets the same size and checksum, because the choice between them depends on
    // whether this machine can use Vulkan, and the host serves the same archive for each name.
    for (auto& p : q.pakete) {
      p.groesse = archiv.size();
      p.sha256 = testhilfe::sha256(archiv);
    }
    q.modelle = {{"klein", "Kleines Modell", "test/modell", "klein.gguf", testhilfe::sha256(modell), "Apache-2.0", "",
                  modell.size()}};
    return q;
  }

  std::vector<app::KiDownloadMeldung> laden(bool nur_modell, const std::string& id, const app::KiQuellen& q) {
    std::vector<app::KiDownloadMeldung> meldungen;
    app::ki_herunterladen(nur_modell, id, [&](app::KiDownloadMeldung m) { meldungen.push_back(std::move(m)); }, q);
    return meldungen;
  }

  // The closing message has to be the last one: std::get throws if any other kind of message
  // stands at the end.
  static app::KiDownloadEnde ende(const std::vector<app::KiDownloadMeldung>& m) {
    EXPECT_FALSE(m.empty());
    return std::get<app::KiDownloadEnde>(m.back());
  }

  fs::path daten() const { return ordner / "zandorel"; }

  testhilfe::TempOrdner ordner;
  testhilfe::Umgebung umgebung;
  testhilfe::LokalerServer server;
  std::string archiv;
  std::string modell = std::string(4096, 'g');
  int modellabrufe = 0;
};

TEST_F(KiHerunterladen, RichtetServerUndModellEin) {
  const auto m = laden(false, "klein", quellen());
  EXPECT_EQ(ende(m), (app::KiDownloadEnde{false, "klein", std::nullopt}));
  EXPECT_TRUE(fs::is_regular_file(daten() / "llama/llama-server"));
  // The expected variant is computed with the same probe the set-up uses, so the test passes on
  // machines with and without Vulkan.
  EXPECT_EQ(testhilfe::datei_lesen(daten() / "llama/ZANDOREL_VARIANTE"), app::variante_text(app::vulkan_nutzbar()));
  EXPECT_EQ(testhilfe::datei_lesen(daten() / "modelle/klein.gguf"), modell);
  // The new server is unpacked into llama.neu and then takes its final name, so after a success
  // neither that folder nor a file in the download folder may remain.
  EXPECT_FALSE(fs::exists(daten() / "llama.neu"));
  EXPECT_TRUE(fs::is_empty(daten() / "download"));
  EXPECT_NE(std::ranges::find(m, app::KiDownloadMeldung{app::Fortschritt{"KI-Programm wird installiert …", std::nullopt}}),
            m.end());
  // Set up already: nothing is fetched again.
  EXPECT_EQ(ende(laden(false, "klein", quellen())).fehler, std::nullopt);
  // The counter is still 1 after two complete runs, which shows that the second one found the
  // model in place.
  EXPECT_EQ(modellabrufe, 1);
}

TEST_F(KiHerunterladen, NurModellLaesstDenServerAus) {
  EXPECT_EQ(ende(laden(true, "klein", quellen())).fehler, std::nullopt);
  EXPECT_FALSE(fs::exists(daten() / "llama"));
  EXPECT_TRUE(fs::is_regular_file(daten() / "modelle/klein.gguf"));
}

TEST_F(KiHerunterladen, EinByteZuKurzGiltAlsFehlendUndWirdNeuGeladen) {
  // The file has 4095 of the expected 4096 bytes. A model counts as present by its size, so a
  // cut-off file has to be fetched again instead of being loaded.
  testhilfe::datei_schreiben(daten() / "modelle/klein.gguf", modell.substr(1));
  const auto q = quellen();
  EXPECT_FALSE(app::modell_vorhanden(q.modelle[0]));
  EXPECT_EQ(ende(laden(true, "klein", q)).fehler, std::nullopt);
  EXPECT_TRUE(app::modell_vorhanden(q.modelle[0]));
  EXPECT_EQ(modellabrufe, 1);
}

TEST_F(KiHerunterladen, FalscheOderFehlendePruefsummeWirdAbgelehnt) {
  auto q = quellen();
  // All packages get the wrong checksum, since the test cannot know which one this machine picks.
  for (auto& p : q.pakete) p.sha256 = std::string(64, '0');
  EXPECT_EQ(ende(laden(false, "klein", q)).fehler,
            "Die heruntergeladene Datei ist beschädigt oder verändert (Prüfsumme stimmt nicht) und wurde gelöscht.");
  EXPECT_FALSE(fs::exists(daten() / "llama"));
  EXPECT_FALSE(fs::exists(daten() / "llama.neu"));
  // The model comes after the server, so a failed server package ends the run before the model
  // folder is even created.
  EXPECT_FALSE(fs::exists(daten() / "modelle"));

  q = quellen();
  // A missing checksum is refused before any request goes out, which is why the counter below
  // stays at 0. The failed run above had not reached the model either.
  q.modelle[0].sha256.clear();
  EXPECT_EQ(ende(laden(true, "klein", q)).fehler, "Für „klein.gguf“ ist keine Prüfsumme hinterlegt; der Download unterbleibt.");
  EXPECT_EQ(modellabrufe, 0);
}

TEST_F(KiHerunterladen, PaketOhneServerLaesstDieAlteInstallationStehen) {
  // Besides lacking the server program, this archive holds two paths that climb out of the unpack
  // folder. Neither may create a file outside it.
  archiv_setzen({{"llama-b13361/libggml.so", "lib"}, {"../draussen", "boese"}, {"llama-b13361/../../auch", "boese"}});
  testhilfe::datei_schreiben(daten() / "llama/alt.txt", "alt");
  const auto m = laden(false, "klein", quellen());
  // The old folder has no server program, so the set-up tries the archive, which has none either.
  EXPECT_EQ(ende(m).fehler, "Das Paket enthält kein „llama-server“.");
  EXPECT_EQ(testhilfe::datei_lesen(daten() / "llama/alt.txt"), "alt");
  EXPECT_FALSE(fs::exists(daten() / "llama.neu"));
  // Seen from llama.neu, one step up is the data folder and two steps up is the temporary folder.
  // These are the places where the two entries would land if their paths were followed.
  EXPECT_FALSE(fs::exists(daten() / "draussen"));
  EXPECT_FALSE(fs::exists(ordner / "auch"));
  // Here exactly one entry stays in the download folder, unlike after a successful set-up, which
  // leaves it empty.
  EXPECT_EQ(std::distance(fs::directory_iterator(daten() / "download"), fs::directory_iterator()), 1);
}

// The new installation cannot take the old one's place: the old one stays as it was. A folder
// that even root cannot remove (the immutable attribute) blocks moving the old one aside.
TEST_F(KiHerunterladen, MisslungenesUmbenennenLaesstDieAlteInstallationStehen) {
  testhilfe::datei_schreiben(daten() / "llama/alt.txt", "alt");
  // A leftover llama.alt with content is in the way of the old installation's move. Once the
  // folder inside it is immutable, it cannot be cleared first.
  testhilfe::datei_schreiben(daten() / "llama.alt/fest/x", "");
  const std::string fest = (daten() / "llama.alt/fest").string();
  // Setting the attribute needs special rights and a file system that supports it. Without them
  // the situation cannot be produced, so the test is skipped.
  if (std::system(("chattr +i '" + fest + "' 2>/dev/null").c_str()) != 0) GTEST_SKIP() << "chattr +i geht hier nicht";
  const auto m = laden(false, "klein", quellen());
  // The attribute has to go before the first assertion: a failing ASSERT leaves the test at once,
  // and the temporary folder could then not be deleted.
  std::system(("chattr -i '" + fest + "'").c_str());
  ASSERT_TRUE(ende(m).fehler);
  EXPECT_TRUE(ende(m).fehler->starts_with("Installation nicht abschließbar: ")) << *ende(m).fehler;
  EXPECT_EQ(testhilfe::datei_lesen(daten() / "llama/alt.txt"), "alt");
  EXPECT_FALSE(fs::exists(daten() / "llama/llama-server"));
  // The run ends at the failed move, so the model is not fetched either.
  EXPECT_FALSE(fs::exists(daten() / "modelle/klein.gguf"));
}

TEST_F(KiHerunterladen, UnbekanntesModell) {
  EXPECT_EQ(ende(laden(false, "gibt-es-nicht", quellen())), (app::KiDownloadEnde{false, "gibt-es-nicht", "Unbekanntes Modell"}));
}

TEST(KiInstallation, PrueftServerVarianteUndModelle) {
  testhilfe::TempOrdner ordner;
  testhilfe::Umgebung umgebung;
  umgebung.setzen("XDG_DATA_HOME", ordner.pfad().string());
  app::KiInstallation ki;
  // An outdated entry shows that the check builds the model list anew instead of adding to it.
  ki.geladene_modelle = {"alt"};
  app::ki_installation_pruefen(ki);
  EXPECT_FALSE(ki.installiert);
  EXPECT_FALSE(ki.variante);
  EXPECT_TRUE(ki.geladene_modelle.empty());
  // The content does not matter here: the file's presence makes the server count as installed. The
  // variant text is read from its own file and trimmed.
  testhilfe::datei_schreiben(ordner / "zandorel/llama/llama-server", "x");
  testhilfe::datei_schreiben(ordner / "zandorel/llama/ZANDOREL_VARIANTE", " CPU\n");
  app::ki_installation_pruefen(ki);
  EXPECT_TRUE(ki.installiert);
  EXPECT_EQ(ki.variante, "CPU");
  // Without both variables there is no data folder to look in. The check then has to reset the
  // earlier result instead of keeping it.
  umgebung.setzen("XDG_DATA_HOME", std::nullopt);
  umgebung.setzen("HOME", std::nullopt);
  app::ki_installation_pruefen(ki);
  EXPECT_FALSE(ki.installiert);
}

TEST(VulkanProbe, SoftwareTreiberZaehlenNicht) {
  testhilfe::TempOrdner ordner;
  // The probe goes by file names: an empty loader library and empty driver descriptions are
  // enough. The lvp and virtio drivers do not count, and a folder that does not exist is passed
  // over.
  testhilfe::datei_schreiben(ordner / "lib/libvulkan.so.1", "");
  testhilfe::datei_schreiben(ordner / "icd/lvp_icd.x86_64.json", "{}");
  testhilfe::datei_schreiben(ordner / "icd2/virtio_icd.json", "{}");
  EXPECT_FALSE(app::vulkan_nutzbar({ordner / "lib"}, {ordner / "fehlt", ordner / "icd", ordner / "icd2"}));
  testhilfe::datei_schreiben(ordner / "icd2/radeon_icd.x86_64.json", "{}");
  EXPECT_TRUE(app::vulkan_nutzbar({ordner / "lib"}, {ordner / "icd", ordner / "icd2"}));
  // A real driver without the loader library is not enough; both have to be found.
  EXPECT_FALSE(app::vulkan_nutzbar({ordner / "fehlt"}, {ordner / "icd2"}));
}

TEST(PaketWahl, NieArmAufX86) {
  // The flag chooses between the Vulkan and the plain package, and both expected names are the x64
  // ones. An empty list gives no package.
  EXPECT_EQ(app::paket_waehlen(app::ki_pakete(), true)->datei, "llama-b13361-bin-ubuntu-vulkan-x64.tar.gz");
  EXPECT_EQ(app::paket_waehlen(app::ki_pakete(), false)->datei, "llama-b13361-bin-ubuntu-x64.tar.gz");
  EXPECT_FALSE(app::paket_waehlen({}, false));
}

}  // namespace

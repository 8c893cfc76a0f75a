#include "app/ki/server.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/ki/client.hpp"
#include "gemeinsam/ki_attrappe.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"

namespace fs = std::filesystem;

namespace {

class KiServerStart : public ::testing::Test {
 protected:
  void SetUp() override {
    umgebung.setzen("XDG_DATA_HOME", ordner.pfad().string());
    testhilfe::datei_schreiben(daten() / "llama/llama-server", testhilfe::KI_ATTRAPPE);
    // The start executes this file directly, so it needs the execute permission; NichtAusfuehrbar
    // takes it away again.
    fs::permissions(daten() / "llama/llama-server", fs::perms::owner_all);
    modell.datei = "klein.gguf";
    modell.id = "mistral-nemo";
    modell.groesse = 999;  // the start does not look at the size
    testhilfe::datei_schreiben(daten() / "modelle/klein.gguf", "gguf");
  }

  fs::path daten() const { return ordner / "zandorel"; }

  // Until the server answers with its model list, at most ten seconds.
  app::KiModelle warten(const std::string& url, const std::string& schluessel) {
    // Beginning with an error lets the loop ask at least once. If the time runs out, the caller
    // gets the error of the last attempt.
    app::KiModelle probe = std::unexpected(std::string("nie gefragt"));
    for (int i = 0; i < 200 && !probe; ++i) {
      probe = app::ki_server_erkennen(url, schluessel);
      if (!probe) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return probe;
  }

  testhilfe::TempOrdner ordner;
  testhilfe::Umgebung umgebung;
  app::KiModell modell;
};

TEST_F(KiServerStart, SchluesselNurInDerUmgebungUndProtokollGeleert) {
  testhilfe::datei_schreiben(daten() / "llama-server.log", "alte Ausgabe vom letzten Lauf\n");
  const auto port = testhilfe::freier_port();
  auto server = app::ki_server_starten(modell, port);
  ASSERT_TRUE(server) << server.error();
  EXPECT_EQ(server->modell, "mistral-nemo");
  // The key has 32 hexadecimal digits, which is 16 bytes.
  ASSERT_EQ(server->schluessel.size(), 32u);
  EXPECT_EQ(server->schluessel.find_first_not_of("0123456789abcdef"), std::string::npos);
  const std::string url = "http://127.0.0.1:" + std::to_string(port);
  EXPECT_EQ(warten(url, server->schluessel), (app::KiModelle{std::vector<std::string>{"mistral-nemo"}}));
  // A wrong key has to fail while the server is known to be up, so the failure cannot come from a
  // slow start.
  EXPECT_FALSE(app::ki_server_erkennen(url, "falsch"));

  // Other users of the machine can usually read a process's command line, so the key must not
  // appear there. Finding "--alias" below shows that the real command line was read and not an
  // empty file.
  const std::string befehl = testhilfe::datei_lesen("/proc/" + std::to_string(server->prozess.kennung()) + "/cmdline");
  EXPECT_EQ(befehl.find(server->schluessel), std::string::npos);
  EXPECT_NE(befehl.find("--alias"), std::string::npos);
  const std::string argumente = testhilfe::datei_lesen(daten() / "llama/argumente.txt");
  EXPECT_EQ(argumente, "-m\n" + (daten() / "modelle/klein.gguf").string() + "\n--alias\nmistral-nemo\n--host\n127.0.0.1\n--port\n" +
                           std::to_string(port) + "\n-ngl\n99\n-c\n4096\n-np\n1\n--no-webui");
  // Comparing the complete log shows that the line from the earlier run is gone.
  EXPECT_EQ(testhilfe::datei_lesen(daten() / "llama-server.log"),
            "server is listening on 127.0.0.1:" + std::to_string(port) + "\n");

  // The first server is still running here, so the second one needs a port of its own. Each start
  // makes a new key.
  auto zweiter = app::ki_server_starten(modell, testhilfe::freier_port());
  ASSERT_TRUE(zweiter);
  EXPECT_NE(zweiter->schluessel, server->schluessel);
}

TEST_F(KiServerStart, FehlendesProgrammOderModell) {
  // Removing the model first and the program second also fixes the order of the checks: with both
  // missing, the program is reported. Both starts fail before port 1 would be used.
  fs::remove(daten() / "modelle/klein.gguf");
  EXPECT_EQ(app::ki_server_starten(modell, 1).error(), "Das Modell ist nicht heruntergeladen.");
  fs::remove(daten() / "llama/llama-server");
  EXPECT_EQ(app::ki_server_starten(modell, 1).error(), "Das KI-Programm ist nicht installiert.");
}

TEST_F(KiServerStart, NichtAusfuehrbar) {
  // The file still exists, so the check for a missing program passes and the failure comes from
  // starting the process. The system's own text follows the fixed beginning.
  fs::permissions(daten() / "llama/llama-server", fs::perms::owner_read | fs::perms::owner_write);
  const auto server = app::ki_server_starten(modell, 1);
  ASSERT_FALSE(server);
  EXPECT_TRUE(server.error().starts_with("Der KI-Server ließ sich nicht starten: ")) << server.error();
}

}  // namespace

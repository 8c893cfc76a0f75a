/*
 * Runs app::herunterladen against a local HTTP server whose paths each behave in one particular
 * way, from a proper answer to a stalled or overlong one. Data goes into a part file beside the
 * target, which becomes the target once size and SHA-256 agree. The tests check the files on disk,
 * the error text and the Range headers the server noted. What one run leaves in the part file
 * decides what the next one requests, so several tests call laden() twice or write a part file
 * first.
 */
#include "app/download.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fmt/format.h>
#include <openssl/evp.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

#include "gemeinsam/lokaler_server.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// The fixed seed gives the same bytes in every run. Irregular content makes a piece written at the
// wrong offset visible, which a repeated character would hide.
std::string zufallsdaten(std::size_t laenge) {
  std::mt19937 zufall(7);
  std::string daten(laenge, '\0');
  for (auto& c : daten) c = static_cast<char>(zufall());
  return daten;
}

// Two digits per byte, so a SHA-256 gives 64 characters, and 0x0a becomes "0A". The capitals are
// deliberate input: the download has to compare digests without regard to case.
std::string sha256_gross(const std::string& daten) {
  unsigned char wert[EVP_MAX_MD_SIZE];
  unsigned int laenge = 0;
  EVP_Digest(daten.data(), daten.size(), wert, &laenge, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < laenge; ++i) hex += fmt::format("{:02X}", wert[i]);
  return hex;
}

// A download host: "/datei" serves ranges, "/ohne-bereich" always the whole file, "/abbruch"
// drops the connection half-way, "/stau" stops sending half-way, "/kurz" ends early, "/zu-lang"
// sends 64 MiB past the file, "/fehlt" is 404.
class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server.server();
    s.Get("/datei", [this](const httplib::Request& anfrage, httplib::Response& antwort) {
      merken(anfrage);
      // The status is left unset here, so the server library cuts out a requested range and
      // answers 206 by itself.
      antwort.set_content(inhalt, "application/octet-stream");
    });
    s.Get("/ohne-bereich", [this](const httplib::Request& anfrage, httplib::Response& antwort) {
      merken(anfrage);
      // Chunked and 200, so that the server library does not answer the range by itself.
      antwort.status = 200;
      antwort.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& senke) {
        // The whole content goes out in one call whatever the request asked for, and done() ends
        // the chunked body.
        senke.write(inhalt.data(), inhalt.size());
        senke.done();
        return true;
      });
    });
    s.Get("/abbruch", [this](const httplib::Request& anfrage, httplib::Response& antwort) {
      merken(anfrage);
      // The full length is announced, but half is sent. Returning false then makes the server
      // close the connection, so the client can tell that the transfer broke off.
      antwort.set_content_provider(inhalt.size(), "application/octet-stream",
                                   [this](std::size_t, std::size_t, httplib::DataSink& senke) {
                                     senke.write(inhalt.data(), inhalt.size() / 2);
                                     return false;
                                   });
    });
    s.Get("/stau", [this](const httplib::Request& anfrage, httplib::Response& antwort) {
      merken(anfrage);
      antwort.set_content_provider(inhalt.size(), "application/octet-stream",
                                   [this](std::size_t, std::size_t, httplib::DataSink& senke) {
                                     // After the first half the connection stays open and silent,
                                     // so the client must give up by its own minimum rate. The
                                     // loop looks at ende every 20 milliseconds, so that the
                                     // server's thread can finish when the test is over.
                                     senke.write(inhalt.data(), inhalt.size() / 2);
                                     while (!ende) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                     return false;
                                   });
    });
    s.Get("/fehlt", [this](const httplib::Request& anfrage, httplib::Response& antwort) {
      merken(anfrage);
      antwort.status = 404;
    });
    s.Get("/zu-lang", [this](const httplib::Request& anfrage, httplib::Response& antwort) {
      merken(anfrage);
      antwort.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& senke) {
        senke.write(inhalt.data(), inhalt.size());
        const std::string mehr(1 << 20, 'x');
        // Stops early once the client has hung up or the test is over, instead of pushing all 64
        // blocks of 1 MiB into a closed connection.
        for (int i = 0; i < 64 && !ende && senke.is_writable(); ++i) senke.write(mehr.data(), mehr.size());
        senke.done();
        return true;
      });
    });
    s.Get("/kurz", [this](const httplib::Request&, httplib::Response& antwort) {
      // The announced length matches the shortened body, so for HTTP the transfer succeeds. Only
      // the comparison with the expected size shows that something is missing.
      antwort.set_content(inhalt.substr(0, 2'000'000), "application/octet-stream");
    });
    // Started last, when all paths are registered.
    server.starten();
  }
  // Releases a handler still waiting in "/stau" before the members are destroyed.
  void TearDown() override { ende = true; }

  // Called on the server's threads while the test thread may be reading, hence the lock. A request
  // without a Range header is noted as "", so the list also counts requests.
  void merken(const httplib::Request& anfrage) {
    std::lock_guard sperre(mutex);
    bereiche.push_back(anfrage.has_header("Range") ? anfrage.get_header_value("Range") : "");
  }
  std::vector<std::string> gesehene_bereiche() {
    std::lock_guard sperre(mutex);
    return bereiche;
  }

  // An empty digest stands for the correct one. The short limits, one second below one byte per
  // second, let the stalled transfer fail quickly.
  std::expected<void, std::string> laden(const std::string& pfad, std::string digest = "") {
    if (digest.empty()) digest = sha256_gross(inhalt);
    return app::herunterladen(server.adresse() + pfad, ziel, inhalt.size(), digest, "Test wird geladen",
                              [this](const app::Fortschritt& f) { berichte.push_back(f); },
                              {.verbindung = std::chrono::seconds(5), .mindestrate = 1,
                               .hoechstens_langsam = std::chrono::seconds(1)});
  }

  // 3,145,745 bytes: large enough to arrive in several pieces, and the odd 17 keep the length off
  // any round block size.
  const std::string inhalt = zufallsdaten(3 * 1024 * 1024 + 17);
  testhilfe::TempOrdner ordner;
  // The fixture does not create the "download" folder, so a fresh download has to.
  const fs::path ziel = ordner / "download" / "paket.tar.gz";
  const fs::path teil = ordner / "download" / "paket.tar.gz.teil";
  std::vector<app::Fortschritt> berichte;
  std::atomic<bool> ende = false;
  std::mutex mutex;
  std::vector<std::string> bereiche;
  // Declared last and so destroyed first: the handlers use the content, the mutex and the list
  // above, which must outlive the server.
  testhilfe::LokalerServer server;
};

TEST_F(DownloadTest, FreshDownloadIsCheckedAndRenamed) {
  const auto ergebnis = laden("/datei");  // the digest is given in upper case
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  EXPECT_EQ(testhilfe::datei_lesen(ziel), inhalt);
  EXPECT_FALSE(fs::exists(teil));
  ASSERT_FALSE(berichte.empty());
  // The first report comes with no fraction, and the ellipsis is added to the title that was
  // passed in.
  EXPECT_EQ(berichte.front(), (app::Fortschritt{"Test wird geladen …", std::nullopt}));
  EXPECT_EQ(gesehene_bereiche(), std::vector<std::string>{""});
}

TEST_F(DownloadTest, DroppedConnectionKeepsPartAndNextRunResumes) {
  const auto abgebrochen = laden("/abbruch");
  ASSERT_FALSE(abgebrochen);
  EXPECT_THAT(abgebrochen.error(), StartsWith("Verbindung abgebrochen (erneut versuchen setzt fort): "));
  // Read before the second run, which renames the part file. Its length is the offset the next
  // request must start from.
  const auto teil_laenge = fs::file_size(teil);
  ASSERT_GT(teil_laenge, 0u);
  ASSERT_LT(teil_laenge, inhalt.size());
  EXPECT_FALSE(fs::exists(ziel));

  const auto fortgesetzt = laden("/datei");
  ASSERT_TRUE(fortgesetzt) << fortgesetzt.error();
  EXPECT_EQ(testhilfe::datei_lesen(ziel), inhalt);
  EXPECT_EQ(gesehene_bereiche().back(), fmt::format("bytes={}-", teil_laenge));
}

TEST_F(DownloadTest, StalledTransferIsGivenUp) {
  const auto anfang = std::chrono::steady_clock::now();
  const auto ergebnis = laden("/stau");
  ASSERT_FALSE(ergebnis);
  // A generous bound for slow machines; without the minimum rate the call would wait for as long
  // as the server holds the connection.
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(20));
  EXPECT_THAT(ergebnis.error(), StartsWith("Verbindung abgebrochen (erneut versuchen setzt fort): "));
  EXPECT_GT(fs::file_size(teil), 0u);
}

TEST_F(DownloadTest, CompletePartIsOnlyVerified) {
  testhilfe::datei_schreiben(teil, inhalt);
  // The path would answer 404, so success and an empty request list prove that a part of full size
  // is checked without asking the server.
  ASSERT_TRUE(laden("/fehlt"));
  EXPECT_TRUE(gesehene_bereiche().empty());
  EXPECT_EQ(testhilfe::datei_lesen(ziel), inhalt);
}

TEST_F(DownloadTest, OverlongPartStartsAfresh) {
  // A part longer than the expected size cannot be the beginning of the right file, so it is
  // dropped and the request carries no range.
  testhilfe::datei_schreiben(teil, inhalt + "zu viel");
  ASSERT_TRUE(laden("/datei"));
  EXPECT_EQ(gesehene_bereiche(), std::vector<std::string>{""});
  EXPECT_EQ(testhilfe::datei_lesen(ziel), inhalt);
}

TEST_F(DownloadTest, RangeIgnoredByServerRewritesPart) {
  testhilfe::datei_schreiben(teil, "falscher Anfang");
  const auto ergebnis = laden("/ohne-bereich");
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  // The part holds 15 bytes, so the rest is requested from offset 15. The server answers with the
  // whole file, which must replace those bytes; appended to them, the digest would not match.
  EXPECT_EQ(gesehene_bereiche(), std::vector<std::string>{"bytes=15-"});
  EXPECT_EQ(testhilfe::datei_lesen(ziel), inhalt);
}

TEST_F(DownloadTest, WrongDigestDeletesAndNextRunFetchesWhole) {
  const auto ergebnis = laden("/datei", std::string(64, '0'));
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.error(),
            "Die heruntergeladene Datei ist beschädigt oder verändert (Prüfsumme stimmt nicht) und wurde gelöscht.");
  // The part has to go as well: at full size it would be checked again on the next run and fail
  // each time, with no new request.
  EXPECT_FALSE(fs::exists(teil));
  EXPECT_FALSE(fs::exists(ziel));
  ASSERT_TRUE(laden("/datei"));
  EXPECT_EQ(gesehene_bereiche(), (std::vector<std::string>{"", ""}));
}

TEST_F(DownloadTest, FailedRequestLeavesPartUntouched) {
  testhilfe::datei_schreiben(teil, "angefangen");
  const auto ergebnis = laden("/fehlt");
  ASSERT_FALSE(ergebnis);
  EXPECT_THAT(ergebnis.error(), StartsWith("Download fehlgeschlagen: "));
  // The body of an error answer must not end up in the part file, or the next run would resume
  // behind it.
  EXPECT_EQ(testhilfe::datei_lesen(teil), "angefangen");
}

TEST_F(DownloadTest, IncompleteBodyIsReportedWithSizes) {
  const auto ergebnis = laden("/kurz");
  ASSERT_FALSE(ergebnis);
  // Sizes are rounded to decimal megabytes: 2,000,000 bytes are 2 MB and 3,145,745 bytes are 3 MB.
  EXPECT_EQ(ergebnis.error(), "Der Download ist unvollständig (2 MB von 3 MB). Erneut versuchen setzt ihn fort.");
  EXPECT_EQ(fs::file_size(teil), 2'000'000u);
}

// Nothing past the expected size reaches the disk; what came up to it is kept and only verified next time.
TEST_F(DownloadTest, OverlongBodyStopsAtExpectedSize) {
  const auto ergebnis = laden("/zu-lang");
  ASSERT_FALSE(ergebnis);
  EXPECT_THAT(ergebnis.error(), StartsWith("Der Download ist unvollständig ("));
  EXPECT_EQ(fs::file_size(teil), inhalt.size());
  EXPECT_FALSE(fs::exists(ziel));
  // The kept part already has the full size, so this run succeeds on a path that answers 404, and
  // the server has still seen just the first request.
  ASSERT_TRUE(laden("/fehlt"));
  EXPECT_EQ(gesehene_bereiche().size(), 1u);
  EXPECT_EQ(testhilfe::datei_lesen(ziel), inhalt);
}

// The unit is chosen before rounding: 999,999,999 bytes stay in megabytes and round up to 1000 MB,
// one byte more gives 1,0 GB. Megabytes are shown whole, gigabytes with one decimal after a German
// comma.
TEST(GroesseText, DecimalUnits) {
  EXPECT_EQ(app::groesse_text(0), "0 MB");
  EXPECT_EQ(app::groesse_text(36'635'549), "37 MB");
  EXPECT_EQ(app::groesse_text(999'999'999), "1000 MB");
  EXPECT_EQ(app::groesse_text(1'000'000'000), "1,0 GB");
  EXPECT_EQ(app::groesse_text(251'998'221'000), "252,0 GB");
}

}  // namespace

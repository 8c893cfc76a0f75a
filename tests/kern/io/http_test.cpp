/*
 * Sends real requests through kern::http_senden to a server on this machine and checks both ends:
 * what the handler received and what the caller got back. A request is built by http_get or one of
 * the http_post helpers, adjusted through its fields, then sent; the result holds either a reply
 * or an error with a kind and a text. Handlers are registered before starten(), and the address is
 * asked for after it. Form encoding and the UTF-8 check need no server.
 */
#include "kern/io/http.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "gemeinsam/lokaler_server.hpp"

namespace {

using namespace std::chrono_literals;

TEST(Formular, KodiertJedesBytOhneAusnahme) {
  // A blank becomes "+", so a real plus has to travel as %2B or it would come back as a blank. The
  // encoding works on UTF-8 bytes: "ä" is two of them, %C3%A4. An empty value keeps its "=".
  EXPECT_EQ(kern::formular_kodieren({{"a b", "x&y=z+ä"}, {"ok", "!()*-._~AZaz09"}, {"leer", ""}}),
            "a+b=x%26y%3Dz%2B%C3%A4&ok=!()*-._~AZaz09&leer=");
  EXPECT_EQ(kern::formular_kodieren({{"pfad", "/a\n'\"%"}}), "pfad=%2Fa%0A%27%22%25");
}

class HttpTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so routes registered in one test do not reach
  // the next.
  testhilfe::LokalerServer lokal;
};

TEST_F(HttpTest, GetLiefertStatusKopfzeilenUndKoerper) {
  lokal.server().Get("/hallo", [](const httplib::Request& anfrage, httplib::Response& antwort) {
    antwort.set_header("X-Probe", anfrage.get_header_value("X-Frage"));
    antwort.set_content("grüß dich", "text/plain");
  });
  lokal.starten();
  kern::HttpAnfrage anfrage = kern::http_get(lokal.adresse() + "/hallo");
  anfrage.kopfzeilen.emplace_back("X-Frage", "42");
  auto antwort = kern::http_senden(anfrage);
  ASSERT_TRUE(antwort) << antwort.error().text;
  EXPECT_EQ(antwort->status, 200);
  EXPECT_EQ(antwort->koerper, "grüß dich");
  // The handler set "X-Probe"; the look-up in lower case must find it, as header names ignore
  // case.
  EXPECT_EQ(kern::kopfzeile(*antwort, "x-probe"), "42");
  // Comes last because it moves the reply away.
  EXPECT_EQ(kern::antwort_text(std::move(*antwort)), "grüß dich");
}

TEST_F(HttpTest, PostFormularUndJsonKommenUnverfaelschtAn) {
  // The handlers fill these by reference. Reading them is sound only after http_senden has
  // returned with a reply.
  std::string typ_formular, feld, typ_json, json;
  lokal.server().Post("/formular", [&](const httplib::Request& anfrage, httplib::Response& antwort) {
    typ_formular = anfrage.get_header_value("Content-Type");
    feld = anfrage.get_param_value("data");
    antwort.set_content("ok", "text/plain");
  });
  lokal.server().Post("/json", [&](const httplib::Request& anfrage, httplib::Response& antwort) {
    typ_json = anfrage.get_header_value("Content-Type");
    json = anfrage.body;
    antwort.set_content("{}", "application/json");
  });
  lokal.starten();
  ASSERT_TRUE(kern::http_senden(kern::http_post_formular(lokal.adresse() + "/formular", {{"data", "a&b=c+d ö"}})));
  ASSERT_TRUE(kern::http_senden(kern::http_post_json(lokal.adresse() + "/json", R"({"x":1})")));
  EXPECT_EQ(typ_formular, "application/x-www-form-urlencoded");
  EXPECT_EQ(feld, "a&b=c+d ö");
  EXPECT_EQ(typ_json, "application/json");
  EXPECT_EQ(json, R"({"x":1})");
}

TEST_F(HttpTest, BereichsanfrageSendetRange) {
  std::string bereich;
  lokal.server().Get("/datei", [&](const httplib::Request& anfrage, httplib::Response& antwort) {
    bereich = anfrage.get_header_value("Range");
    antwort.set_content(std::string(100, 'a') + std::string(50, 'b'), "application/octet-stream");
  });
  lokal.starten();
  kern::HttpAnfrage anfrage = kern::http_get(lokal.adresse() + "/datei");
  // The body has 150 bytes, numbered from 0, so starting at 100 leaves exactly the 50 "b". The
  // handler hands over the whole body; httplib cuts the range out and answers 206.
  anfrage.erstes_byte = 100;
  auto antwort = kern::http_senden(anfrage);
  ASSERT_TRUE(antwort);
  EXPECT_EQ(antwort->status, 206);
  EXPECT_EQ(bereich, "bytes=100-");
  EXPECT_EQ(antwort->koerper, std::string(50, 'b'));
}

TEST_F(HttpTest, FehlerArtenSindUnterscheidbar) {
  // The slow handler may still be waking up when the test body ends; what it waits on must
  // outlive the body, so it is shared with the handler.
  struct Warten {
    std::mutex m;
    std::condition_variable cv;
    bool frei = false;
  };
  auto warten = std::make_shared<Warten>();
  lokal.server().Get("/fehler", [](const httplib::Request&, httplib::Response& antwort) { antwort.status = 503; });
  lokal.server().Get("/gross", [](const httplib::Request&, httplib::Response& antwort) {
    antwort.set_content(std::string(5000, 'x'), "text/plain");
  });
  lokal.server().Get("/langsam", [warten](const httplib::Request&, httplib::Response& antwort) {
    std::unique_lock sperre(warten->m);
    // The predicate covers a flag set before the wait begins, when the notification would be
    // missed. The 10 s bound keeps the handler from blocking for good.
    warten->cv.wait_for(sperre, 10s, [&] { return warten->frei; });
    antwort.set_content("spät", "text/plain");
  });
  lokal.starten();

  auto status = kern::http_senden(kern::http_get(lokal.adresse() + "/fehler"));
  // A complete reply with status 503 still counts as an error, so callers need not check the
  // status for it.
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().art, kern::HttpFehlerArt::Status);
  EXPECT_EQ(status.error().text, "http status: 503");

  kern::HttpAnfrage gross = kern::http_get(lokal.adresse() + "/gross");
  // 5000 bytes are on offer, 904 more than allowed.
  gross.hoechstens = 4096;
  auto zu_gross = kern::http_senden(gross);
  ASSERT_FALSE(zu_gross);
  EXPECT_EQ(zu_gross.error().art, kern::HttpFehlerArt::ZuGross);

  kern::HttpAnfrage langsam = kern::http_get(lokal.adresse() + "/langsam");
  langsam.zeitlimit = 200ms;
  auto spaet = kern::http_senden(langsam);
  {
    // Release the handler before the assertion below: a failed ASSERT leaves the test body at
    // once, and the handler would then sit out its 10 s.
    std::lock_guard sperre(warten->m);
    warten->frei = true;
  }
  warten->cv.notify_all();
  ASSERT_FALSE(spaet);
  EXPECT_EQ(spaet.error().art, kern::HttpFehlerArt::Zeitueberschreitung);
}

TEST(Http, OhneServerKeineVerbindungUndNurHttp) {
  // Starting and stopping a server yields a local address where nobody listens any more, without
  // guessing a free port.
  testhilfe::LokalerServer frei;
  frei.starten();
  std::string adresse = frei.adresse();
  frei.server().stop();
  auto antwort = kern::http_senden(kern::http_get(adresse + "/"));
  ASSERT_FALSE(antwort);
  EXPECT_EQ(antwort.error().art, kern::HttpFehlerArt::Verbindung);

  auto datei = kern::http_senden(kern::http_get("file:///etc/passwd"));
  ASSERT_FALSE(datei);
  EXPECT_EQ(datei.error().art, kern::HttpFehlerArt::Protokoll);
}

TEST(Http, UngueltigesUtf8WirdAbgelehnt) {
  // The byte 0xFF occurs nowhere in valid UTF-8.
  kern::HttpAntwort antwort{200, {}, "a\xff"};
  EXPECT_FALSE(kern::antwort_text(std::move(antwort)));
}

}  // namespace

/*
 * Checks the LanguageTool client from the outgoing form to the placed hints, mostly against a
 * local HTTP server. The fixture's handler keeps the parts of each request, puts the document
 * together again from the annotation and reports matches with UTF-16 positions, which the client
 * has to turn back into byte offsets of the chapter. Other tests set up their own routes for error
 * replies, language lists and a slow answer. Routes are registered before starten(), and the
 * address is asked for after it. The last tests cover address rules and error texts.
 */
#include "app/languagetool/client.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <nlohmann/json.hpp>

#include "gemeinsam/lokaler_server.hpp"
#include "kern/sprache/annotation.hpp"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// UTF-16 units of a UTF-8 text, as LanguageTool counts positions.
std::size_t einheiten(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) {
    // Continuation bytes (binary 10xxxxxx) are skipped, so each character counts once, at its lead
    // byte. Lead bytes from 0xF0 on begin four-byte characters, which take two units in UTF-16:
    // "ö" has two bytes and gives 1, an emoji of four bytes gives 2.
    if ((c & 0xC0) != 0x80) n += c >= 0xF0 ? 2 : 1;
  }
  return n;
}

// Plays LanguageTool: rebuilds the document from the annotation and reports every "Fehlr".
class LanguagetoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lokal.server().Post("/v2/check", [this](const httplib::Request& anfrage, httplib::Response& antwort) {
      pfad = anfrage.path;
      koerper = anfrage.body;
      inhaltstyp = anfrage.get_header_value("Content-Type");
      // Reading the values through the parameter functions undoes the form encoding, while the raw
      // body above keeps it for the exact comparison.
      sprache = anfrage.get_param_value("language");
      regeln_aus = anfrage.get_param_value("disabledRules");
      std::string dokument;
      json daten = json::parse(anfrage.get_param_value("data"));
      // Each part carries either text or markup. Joining both kinds in order has to give the
      // complete chapter, or the positions would be shifted.
      for (const json& teil : daten.at("annotation")) {
        dokument += teil.contains("text") ? teil["text"].get<std::string>() : teil["markup"].get<std::string>();
      }
      gesendet = dokument;
      json matches = json::array();
      for (std::size_t fund = dokument.find("Fehlr"); fund != std::string::npos; fund = dokument.find("Fehlr", fund + 1)) {
        // The offset counts the UTF-16 units before the match. In the context the leading "…" is
        // one unit, so the word begins at offset 1 there.
        matches.push_back({{"offset", einheiten(dokument.substr(0, fund))},
                           {"length", 5},
                           {"message", "Tippfehler?"},
                           {"replacements", json::array({{{"value", "Fehler"}}})},
                           {"context", {{"text", "…" + dokument.substr(fund, 9)}, {"offset", 1}, {"length", 5}}},
                           {"rule", {{"id", "GERMAN_SPELLER_RULE"}, {"category", {{"id", "TYPOS"}}}}}});
      }
      antwort.set_content(json{{"matches", matches}}.dump(), "application/json");
    });
  }
  testhilfe::LokalerServer lokal;
  std::string pfad, koerper, inhaltstyp, sprache, regeln_aus, gesendet;
};

TEST_F(LanguagetoolTest, PruefungSendetDasFormularUndPlatziertDieTreffer) {
  lokal.starten();
  // The umlauts pull bytes and UTF-16 units apart: the first "Fehlr" begins at byte 30 but at unit
  // 29, and the second one is two apart. The characters &, = and + have a meaning in a form and
  // would damage the data if they were not encoded.
  std::string kapitel = "## Schön\n\nA & B = C + D: ein Fehlr im `Code`.\n\nÄrger, noch ein Fehlr.";
  // Blanks around the address and slashes at its end are removed before the path is added, so the
  // server sees exactly /v2/check. The last argument chooses the markup: false for Markdown, true
  // for Typst.
  auto hinweise = app::sprachpruefung_anfrage("  " + lokal.adresse() + "//  ", "de-DE", kapitel, false);
  ASSERT_TRUE(hinweise) << hinweise.error();
  EXPECT_EQ(pfad, "/v2/check");
  EXPECT_EQ(inhaltstyp, "application/x-www-form-urlencoded");
  EXPECT_EQ(sprache, "de-DE");
  EXPECT_EQ(regeln_aus, "WHITESPACE_RULE");
  EXPECT_EQ(gesendet, kapitel);
  EXPECT_EQ(koerper, kern::formular_kodieren({{"language", "de-DE"},
                                              {"data", kern::annotation_json(kern::markdown_annotation(kapitel))},
                                              {"disabledRules", "WHITESPACE_RULE"}}));
  ASSERT_EQ(hinweise->size(), 2u);
  for (const auto& h : *hinweise) {
    EXPECT_EQ(h.stelle, "Fehlr");
    // von and bis are byte offsets with bis past the end, so they cut the word straight out of the
    // chapter.
    EXPECT_EQ(kapitel.substr(h.von, h.bis - h.von), "Fehlr");
    EXPECT_EQ(h.vorschlaege, std::vector<std::string>{"Fehler"});
  }
  EXPECT_EQ((*hinweise)[1].von_zeile, 4u);
  EXPECT_EQ((*hinweise)[1].von_spalte, kapitel.substr(kapitel.rfind('\n') + 1).find("Fehlr"));
}

TEST_F(LanguagetoolTest, TypstKapitelGehtAlsTypstAnnotation) {
  lokal.starten();
  std::string kapitel = "= Schön\n\nEin Fehlr mit `Fehlr` und $Fehlr$.\n";
  auto hinweise = app::sprachpruefung_anfrage(lokal.adresse(), "de-DE", kapitel, true);
  ASSERT_TRUE(hinweise) << hinweise.error();
  EXPECT_EQ(gesendet, kapitel);
  EXPECT_EQ(koerper, kern::formular_kodieren({{"language", "de-DE"},
                                              {"data", kern::annotation_json(kern::typst_annotation(kapitel))},
                                              {"disabledRules", "WHITESPACE_RULE"}}));
  ASSERT_EQ(hinweise->size(), 3u);
  // The "ö" in the heading puts the word at byte 14 but at unit 13, so the conversion is needed
  // for Typst as well.
  EXPECT_EQ((*hinweise)[0].von, kapitel.find("Fehlr"));
}

TEST_F(LanguagetoolTest, FehlerDesAustauschs) {
  // The two failing routes lie under base paths of their own, which also shows that a path in the
  // address is kept in front of /v2/check.
  lokal.server().Post("/kaputt/v2/check", [](const httplib::Request&, httplib::Response& antwort) {
    antwort.set_content("<html>kein JSON</html>", "text/html");
  });
  lokal.server().Post("/fehler/v2/check", [](const httplib::Request&, httplib::Response& antwort) {
    antwort.status = 500;
  });
  lokal.starten();
  auto status = app::sprachpruefung_anfrage(lokal.adresse() + "/fehler", "de-DE", "Text", false);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error(), "http status: 500");
  auto kaputt = app::sprachpruefung_anfrage(lokal.adresse() + "/kaputt/", "de-DE", "Text", false);
  ASSERT_FALSE(kaputt);
  // The reply arrives with a success status but is not JSON. The parser's message follows the
  // fixed beginning, so only the beginning is compared.
  EXPECT_TRUE(kaputt.error().starts_with("Antwort nicht lesbar: ")) << kaputt.error();
}

TEST(Languagetool, UnerreichbarMitBereinigterAdresse) {
  // Starting a server and stopping it again yields an address on which nobody is listening any
  // more. The error has to name the address without the blanks and slashes added below.
  testhilfe::LokalerServer weg;
  weg.starten();
  std::string adresse = weg.adresse();
  weg.server().stop();
  auto pruefung = app::sprachpruefung_anfrage(" " + adresse + "// ", "de-DE", "Text", false);
  ASSERT_FALSE(pruefung);
  EXPECT_EQ(pruefung.error(), "Nicht erreichbar unter " + adresse);
  auto test = app::languagetool_erkennen(adresse + "/");
  ASSERT_FALSE(test);
  EXPECT_EQ(test.error(), "Nicht erreichbar unter " + adresse);
}

TEST(Languagetool, ErkennenZaehltSprachen) {
  testhilfe::LokalerServer lokal;
  std::map<std::string, std::string> antworten = {
      {"/leer", "[]"},
      {"/zwei", R"([{"name":"German","code":"de","longCode":"de-DE"},{"name":"English","code":"en"}])"},
      {"/objekt", R"({"sprachen": [1, 2]})"},
      {"/html", "<!DOCTYPE html><html></html>"},
  };
  for (const auto& [basis, inhalt] : antworten) {
    // The handler keeps a copy of its own, because it runs after the loop.
    std::string text = inhalt;
    lokal.server().Get(basis + "/v2/languages", [text](const httplib::Request&, httplib::Response& antwort) {
      antwort.set_content(text, "application/json");
    });
  }
  lokal.starten();
  EXPECT_EQ(app::languagetool_erkennen(lokal.adresse() + "/leer"), "0 Sprachen verfügbar");
  EXPECT_EQ(app::languagetool_erkennen(lokal.adresse() + "/zwei/"), "2 Sprachen verfügbar");
  // Only the entries of a top-level array count. An object is readable JSON but gives 0, even with
  // an array inside it, while a page that is not JSON is an error.
  EXPECT_EQ(app::languagetool_erkennen(lokal.adresse() + "/objekt"), "0 Sprachen verfügbar");
  auto html = app::languagetool_erkennen(lokal.adresse() + "/html");
  ASSERT_FALSE(html);
  EXPECT_EQ(html.error(), lokal.adresse() + "/html antwortet, ist aber kein LanguageTool-Server");
}

TEST(Languagetool, LangsameAntwortIstEineZeitueberschreitung) {
  testhilfe::LokalerServer lokal;
  std::mutex m;
  std::condition_variable cv;
  bool frei = false;
  lokal.server().Get("/v2/languages", [&](const httplib::Request&, httplib::Response& antwort) {
    std::unique_lock sperre(m);
    // The handler holds the answer back for up to 20 seconds, so the client's own time limit has
    // to run out before that. The flag ends the wait early once the client has given up.
    cv.wait_for(sperre, 20s, [&] { return frei; });
    antwort.set_content("[]", "application/json");
  });
  lokal.starten();
  auto test = app::languagetool_erkennen(lokal.adresse());
  {
    // Setting the flag under the lock means that the handler either sees it when it checks or is
    // woken by the notification. This comes before the assertion, so a failure cannot leave the
    // handler waiting.
    std::lock_guard sperre(m);
    frei = true;
  }
  cv.notify_all();
  ASSERT_FALSE(test);
  EXPECT_EQ(test.error(), "Zeitüberschreitung bei " + lokal.adresse());
}

TEST(Languagetool, PortAmEndeDerAdresse) {
  EXPECT_EQ(app::languagetool_port("http://localhost:8010"), 8010);
  EXPECT_EQ(app::languagetool_port(" http://localhost:8010/ "), 8010);
  // The default 8081 stands in for a missing port, for one above 65535 and for an empty address. A
  // path after the port is ignored, and a plus sign before the digits is accepted.
  EXPECT_EQ(app::languagetool_port("http://localhost"), 8081);
  EXPECT_EQ(app::languagetool_port("http://localhost:99999"), 8081);
  EXPECT_EQ(app::languagetool_port(""), 8081);
  EXPECT_EQ(app::languagetool_port("http://localhost:8010/v2"), 8010);
  EXPECT_EQ(app::languagetool_port("http://127.0.0.1:+8010"), 8010);
  // The colons inside the brackets belong to the IPv6 address. A port begins after the closing
  // bracket.
  EXPECT_EQ(app::languagetool_port("http://[::1]"), 8081);
  EXPECT_EQ(app::languagetool_port("http://[::1]:8010/v2/"), 8010);
}

// Another scheme is refused before any request, in German; an address without one counts as HTTP.
TEST(Languagetool, NurHttpAdressen) {
  const auto ftp = app::languagetool_erkennen("ftp://localhost:8081");
  ASSERT_FALSE(ftp);
  EXPECT_EQ(ftp.error(), "Die Adresse ftp://localhost:8081 ist keine HTTP-Adresse (sie muss mit http:// oder https:// beginnen)");
  // The scheme is compared without regard to case, so capital letters do not get around the
  // refusal.
  EXPECT_FALSE(app::sprachpruefung_anfrage("FTP://x", "de-DE", "Text", false));
  const auto ohne = app::languagetool_erkennen("127.0.0.1:1");
  ASSERT_FALSE(ohne);
  EXPECT_EQ(ohne.error(), "Nicht erreichbar unter 127.0.0.1:1");
}

TEST(Languagetool, LokaleAdresse) {
  // Blanks, capital letters, ports, paths and a missing scheme do not change the result for a
  // loopback host.
  for (const char* lokal : {"http://localhost:8081", " http://LOCALHOST/v2", "http://127.0.0.1:8010", "http://[::1]:8081", "localhost"})
    EXPECT_TRUE(app::languagetool_lokal(lokal)) << lokal;
  // The whole host name has to match, not just its beginning. What stands before an @ is user
  // information, so in the last case the host is the part after it.
  for (const char* fern : {"https://api.languagetool.org", "http://localhost.example.org", "http://10.0.0.1:8081", "http://[::2]", "http://localhost@fern.de"})
    EXPECT_FALSE(app::languagetool_lokal(fern)) << fern;
}

TEST(Languagetool, FehlertextNachArt) {
  // Connection errors and timeouts get a text of their own with the address, and the message
  // passed in is dropped. A status error keeps its message unchanged.
  EXPECT_EQ(app::languagetool_fehlertext("http://x", {kern::HttpFehlerArt::Verbindung, 0, "egal"}),
            "Nicht erreichbar unter http://x");
  EXPECT_EQ(app::languagetool_fehlertext("http://x", {kern::HttpFehlerArt::Zeitueberschreitung, 0, "egal"}),
            "Zeitüberschreitung bei http://x");
  EXPECT_EQ(app::languagetool_fehlertext("http://x", {kern::HttpFehlerArt::Status, 404, "http status: 404"}),
            "http status: 404");
}

}  // namespace

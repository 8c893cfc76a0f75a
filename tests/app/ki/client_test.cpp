/*
 * Checks the client for an AI server with an OpenAI-style interface, from reading a single answer
 * to whole requests over HTTP. Pure functions are tested with fixed texts; detection and requests
 * run against local servers that each test configures first and then calls. Results are either a
 * list or an error text meant for the user, so the German messages are compared word for word in
 * most cases. The request body is compared partly as raw text, which ties the tests to its exact
 * form.
 */
#include "app/ki/client.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ki/vorlagen.hpp"
#include "gemeinsam/ki_gegenstelle.hpp"

namespace {

using testhilfe::KiGegenstelle;

struct AntwortFall {
  const char* name;
  std::string koerper;
  // The number of variants asked for, which is also the upper limit for what is kept.
  std::uint64_t varianten;
  app::KiVarianten erwartet;
};

// The two helpers build the failure and the success side of the same result type, so the table can
// hold both.
app::KiVarianten fehler(const char* text) { return std::unexpected(std::string(text)); }
app::KiVarianten liste(std::vector<std::string> v) { return v; }

class KiAntwortLesen : public ::testing::TestWithParam<AntwortFall> {};

TEST_P(KiAntwortLesen, Liest) {
  const auto& f = GetParam();
  // The old sentence is passed with blanks around it, so finding an unchanged variant requires
  // trimming first.
  EXPECT_EQ(app::ki_antwort_lesen(f.koerper, "  Der alte Satz. ", f.varianten), f.erwartet);
}

// In "doppelt_leer_unveraendert" five entries shrink to one: " Neu. " is trimmed, the second
// "Neu." is a duplicate, the third equals the old sentence, then come an empty text and a number.
// An empty list is not a broken answer but means there is nothing to improve. An "error" key
// counts even when its value is null, and a limit of 0 is treated as 1.
INSTANTIATE_TEST_SUITE_P(
    Faelle, KiAntwortLesen,
    ::testing::Values(
        AntwortFall{"kein_json", "<html>nein</html>", 3, fehler("Unlesbare Antwort vom KI-Server")},
        AntwortFall{"fehler_null", R"({"error": null})", 3, fehler("KI-Server: unbekannter Fehler")},
        AntwortFall{"fehler_text", R"({"error": "kaputt"})", 3, fehler("KI-Server: kaputt")},
        AntwortFall{"fehler_objekt", R"({"error": {"message": "zu lang"}})", 3, fehler("KI-Server: zu lang")},
        AntwortFall{"keine_wahl", R"({"choices": []})", 3, fehler("Der KI-Server lieferte keine Antwort")},
        AntwortFall{"inhalt_kein_json", KiGegenstelle::chat_antwort("Gern! Hier:"), 3,
                    fehler("Das Modell hat kein gültiges JSON geliefert – bitte erneut versuchen")},
        AntwortFall{"inhalt_kein_text", R"({"choices": [{"message": {"content": 5}}]})", 3,
                    fehler("Der KI-Server lieferte keine Antwort")},
        AntwortFall{"keine_liste", KiGegenstelle::chat_antwort(R"({"varianten": "x"})"), 3,
                    fehler("Das Modell hat keine Varianten geliefert – bitte erneut versuchen")},
        AntwortFall{"leere_liste", KiGegenstelle::chat_antwort(R"({"varianten": []})"), 3,
                    fehler("Das Modell sieht hier keinen Verbesserungsbedarf")},
        AntwortFall{"doppelt_leer_unveraendert",
                    KiGegenstelle::chat_antwort(R"({"varianten": [" Neu. ", "Neu.", "Der alte Satz.", "", 7]})"), 4,
                    liste({"Neu."})},
        AntwortFall{"grenze", KiGegenstelle::chat_antwort(R"({"varianten": ["A", "B", "C"]})"), 2, liste({"A", "B"})},
        AntwortFall{"null_heisst_eins", KiGegenstelle::chat_antwort(R"({"varianten": ["A", "B"]})"), 0, liste({"A"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KiAdresse, HostPortUndSchluessel) {
  EXPECT_EQ(app::ki_adresse("  http://127.0.0.1:8089/// "), "http://127.0.0.1:8089");
  EXPECT_EQ(app::ki_port("http://127.0.0.1:9000/v1"), 9000);
  // The 77 belongs to the path, so the default port 8089 applies.
  EXPECT_EQ(app::ki_port("http://127.0.0.1/v1:77"), 8089);
  EXPECT_EQ(app::ki_port("http://[::1]:1234"), 1234);
  // 99999 is above the highest port, 65535, and also gives the default.
  EXPECT_EQ(app::ki_port("http://localhost:99999"), 8089);
  for (const char* lokal : {"http://127.0.0.1:8089", "http://localhost", "https://LOCALHOST:1/x", "http://[::1]:5",
                            "http://127.1.2.3"}) {
    EXPECT_TRUE(app::lokale_adresse(lokal)) << lokal;
  }
  // The host has to match as a whole: two of these merely begin with a local name and go on with
  // another domain. An address in a private network is not local either.
  for (const char* fremd : {"http://192.168.1.5:8089", "https://ki.example.org", "http://127.0.0.1.example.org",
                            "http://localhost.example.org", "http://user@10.0.0.1"}) {
    EXPECT_FALSE(app::lokale_adresse(fremd)) << fremd;
  }
}

TEST(KiServerZustand, Texte) {
  const app::KiModelle nur_qwen = std::vector<std::string>{"qwen-27b:latest"};
  // The suffix ":latest" on the server's side and the blanks in the setting are ignored when the
  // names are compared.
  EXPECT_EQ(app::ki_server_zustand(nur_qwen, " qwen-27b "), (app::KiServerStand{"Bereit – Modell „qwen-27b“ ist geladen", true}));
  const app::KiModelle zwei = std::vector<std::string>{"a", "b"};
  EXPECT_EQ(app::ki_server_zustand(zwei, "mistral-nemo"),
            (app::KiServerStand{"Der Server läuft, aber nicht mit „mistral-nemo“. Geladen: a, b", false}));
  EXPECT_EQ(app::ki_server_zustand(std::vector<std::string>{}, "x").text, "Der Server läuft, hat aber kein Modell geladen.");
  // An error from detection is passed on unchanged and the server counts as not ready.
  EXPECT_EQ(app::ki_server_zustand(std::unexpected(std::string("weg")), "x"), (app::KiServerStand{"weg", false}));
}

TEST(KiServerErkennen, ModelleSortiertMitSchluessel) {
  // The models are given unsorted, so the order expected below comes from the client. The slash at
  // the end of the address must not disturb the path either.
  KiGegenstelle server({"zeta", "alpha", "mistral-nemo"}, "geheim");
  EXPECT_EQ(app::ki_server_erkennen(server.adresse() + "/", "geheim"),
            (app::KiModelle{std::vector<std::string>{"alpha", "mistral-nemo", "zeta"}}));
  // The server refuses a wrong key without a model list.
  EXPECT_EQ(app::ki_server_erkennen(server.adresse(), "falsch"),
            app::KiModelle(std::unexpected(server.adresse() + " antwortet, ist aber kein KI-Server mit OpenAI-Schnittstelle")));
}

TEST(KiServerErkennen, FremdeAntwortenUndAdressen) {
  // One server plays several: detection appends /v1/models to the given address, so a prefix such
  // as /html selects the answer.
  testhilfe::LokalerServer server;
  server.server().Get("/html/v1/models", [](const httplib::Request&, httplib::Response& a) { a.set_content("<html/>", "text/html"); });
  server.server().Get("/objekt/v1/models", [](const httplib::Request&, httplib::Response& a) {
    a.set_content(R"({"data": {"id": "x"}})", "application/json");
  });
  server.server().Get("/gross/v1/models", [](const httplib::Request&, httplib::Response& a) {
    // One byte more than 10 MiB. The error then speaks of the size, not of a server of the wrong
    // kind.
    a.set_content(std::string(10 * 1024 * 1024 + 1, ' '), "application/json");
  });
  server.server().Get("/leer/v1/models", [](const httplib::Request&, httplib::Response& a) {
    // Entries without a text as id are skipped, so "m" alone remains and the list still counts as
    // valid.
    a.set_content(R"({"data": [{"id": 5}, "x", {"id": "m"}]})", "application/json");
  });
  server.starten();
  const std::string basis = server.adresse();
  // The message repeats the address as it was passed in, including the prefix.
  const auto kein_server = [](const std::string& a) {
    return app::KiModelle(std::unexpected(a + " antwortet, ist aber kein KI-Server mit OpenAI-Schnittstelle"));
  };
  EXPECT_EQ(app::ki_server_erkennen(basis + "/html", ""), kein_server(basis + "/html"));
  EXPECT_EQ(app::ki_server_erkennen(basis + "/objekt", ""), kein_server(basis + "/objekt"));
  EXPECT_EQ(app::ki_server_erkennen(basis + "/leer", ""), (app::KiModelle{std::vector<std::string>{"m"}}));
  const auto gross = app::ki_server_erkennen(basis + "/gross", "");
  ASSERT_FALSE(gross);
  EXPECT_NE(gross.error().find("größer"), std::string::npos) << gross.error();
  // One address has no scheme, the other one that is not HTTP; both are refused with a message of
  // their own.
  for (const char* falsch : {"127.0.0.1:8089", "ftp://127.0.0.1/"}) {
    const auto e = app::ki_server_erkennen(falsch, "");
    ASSERT_FALSE(e);
    EXPECT_NE(e.error().find("keine HTTP-Adresse"), std::string::npos) << e.error();
  }
}

TEST(KiServerErkennen, NichtErreichbar) {
  std::string adresse;
  {
    // The server ends with this block, which leaves a well-formed address where nothing listens
    // any more.
    testhilfe::LokalerServer weg;
    weg.starten();
    adresse = weg.adresse();
  }
  EXPECT_EQ(app::ki_server_erkennen(adresse, ""),
            app::KiModelle(std::unexpected(
                "Der KI-Server ist unter " + adresse + " nicht erreichbar. Ist er gestartet (Einstellungen → Prüfung)?")));
}

// A complete request with the model name set in blanks, so the tests also see that it is trimmed
// before sending.
app::KiAnfrage anfrage(const std::string& url, std::string schluessel = "") {
  return {.url = url, .schluessel = std::move(schluessel), .modell = " mistral-nemo ", .sprache = "de-DE",
          .aufgabe = app::aufgabe_waehlen("stil", ""), .varianten = 3, .temperatur = 0.7f};
}

TEST(KiAnfrage, KoerperUndVarianten) {
  KiGegenstelle server({"mistral-nemo"}, "k1");
  server.inhalt(R"({"varianten": ["Neu gesagt.", "Anders gesagt."]})");
  const auto v = app::ki_anfrage(anfrage(server.adresse(), "k1"), "Alt gesagt.", "  Komma fehlt  ");
  EXPECT_EQ(v, (app::KiVarianten{std::vector<std::string>{"Neu gesagt.", "Anders gesagt."}}));
  ASSERT_EQ(server.koerper().size(), 1u);
  const std::string koerper = server.koerper()[0];
  // nlohmann::json writes object keys in alphabetical order, so the body starts with
  // chat_template_kwargs whatever the order in which the client sets them.
  EXPECT_TRUE(koerper.starts_with(R"({"chat_template_kwargs":{"enable_thinking":false},"messages":[{"content":"Du bist ein erfahrener Lektor für deutsche Fach)"))
      << koerper;
  // The temperature is a float: 0.7f widened to double is written as 0.699999988079071.
  EXPECT_NE(koerper.find(R"("model":"mistral-nemo","response_format":{"json_schema":{"name":"umformulierung","schema":{"properties":{"varianten":{"items":{"type":"string"},"type":"array"}},"required":["varianten"],"type":"object"},"strict":true},"type":"json_schema"},"stream":false,"temperature":0.699999988079071})"),
            std::string::npos)
      << koerper;
  // Parsed again because the message texts contain line breaks and quotes, which are escaped in
  // the raw body.
  const auto j = nlohmann::json::parse(koerper);
  // The hint was passed with blanks around it and arrives trimmed, between the instruction and the
  // section.
  EXPECT_EQ(j["messages"][1]["content"],
            "Bearbeite den folgenden Abschnitt (höchstens 3 Varianten).\nHinweis der Textprüfung zu dieser Stelle: "
            "Komma fehlt\n\nAbschnitt:\nAlt gesagt.");
  EXPECT_TRUE(j["messages"][0]["content"].get<std::string>().ends_with("\n\n" + app::aufgabe_waehlen("stil", "")));
  EXPECT_EQ(server.letzter_kopf(), "Bearer k1");
}

TEST(KiAnfrage, FehlerDesServers) {
  KiGegenstelle server({"mistral-nemo"}, "k1");
  // A refused key gets its own message instead of the server's text or a status number.
  EXPECT_EQ(app::ki_anfrage(anfrage(server.adresse(), "falsch"), "x", std::nullopt),
            fehler("Der KI-Server lehnt die Anfrage ab (falscher Schlüssel). Server in den Einstellungen neu starten."));
  // The server's own error text wins over the status: the same body gives the same message with
  // 500 and with 200.
  server.roh(R"({"error": {"message": "Kontext zu lang"}})", 500);
  EXPECT_EQ(app::ki_anfrage(anfrage(server.adresse(), "k1"), "x", std::nullopt), fehler("KI-Server: Kontext zu lang"));
  server.roh(R"({"error": {"message": "Kontext zu lang"}})", 200);
  EXPECT_EQ(app::ki_anfrage(anfrage(server.adresse(), "k1"), "x", std::nullopt), fehler("KI-Server: Kontext zu lang"));
  // The content would be usable, but status 503 makes it an error; as the body names none, the
  // number is reported.
  server.roh(KiGegenstelle::chat_antwort(R"({"varianten": ["a"]})"), 503);
  EXPECT_EQ(app::ki_anfrage(anfrage(server.adresse(), "k1"), "x", std::nullopt), fehler("Der KI-Server antwortet mit Fehler 503"));
}

TEST(KiAnfrage, Zeitueberschreitung) {
  KiGegenstelle server;
  // The answer takes 1500 ms against a limit of 200 ms, so the connection succeeds and the waiting
  // fails. That has to give a different text from an unreachable server.
  server.verzoegern(std::chrono::milliseconds(1500));
  EXPECT_EQ(app::ki_anfrage(anfrage(server.adresse()), "x", std::nullopt, std::chrono::milliseconds(200)),
            app::KiVarianten(std::unexpected("Zeitüberschreitung bei " + server.adresse() +
                                             ": Das Modell braucht zu lange. Ein kleineres Modell hilft.")));
}

TEST(KiVorlagen, AufgabeUndPrompt) {
  EXPECT_EQ(app::aufgabe_waehlen("eigen", "  Mach kürzer.  "), "Mach kürzer.");
  // An empty own task and an unknown name both fall back to "stil". For a known template the own
  // text is ignored.
  EXPECT_EQ(app::aufgabe_waehlen("eigen", "   "), app::vorlage_finden("stil")->aufgabe);
  EXPECT_EQ(app::aufgabe_waehlen("unbekannt", "x"), app::vorlage_finden("stil")->aufgabe);
  EXPECT_EQ(app::aufgabe_waehlen("grammatik", "x"), app::vorlage_finden("grammatik")->aufgabe);
  // Names are compared with upper and lower case.
  EXPECT_FALSE(app::vorlage_finden("Stil"));
  EXPECT_EQ(app::sprache_im_prompt("en-GB"), "englische");
  // A code that is not recognised gives a wording that leaves the language to the sentence itself.
  EXPECT_EQ(app::sprache_im_prompt("d"), "mehrsprachige (in der Sprache des Satzes arbeitest du)");
  const std::string p = app::systemprompt("deutsche", 5);
  // The first brace in the prompt is the one of the JSON example, so no placeholder is left before
  // it.
  EXPECT_EQ(p.find("{"), p.find("{\"varianten\""));
  EXPECT_NE(p.find("mit höchstens 5 Einträgen"), std::string::npos);
  // 2037 bytes with both placeholders; "{anzahl}" becomes the one digit.
  EXPECT_EQ(app::systemprompt("{sprache}", 3).size(), 2037u - std::string_view("{anzahl}").size() + 1);
}

}  // namespace

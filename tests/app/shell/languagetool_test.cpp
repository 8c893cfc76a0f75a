// What the workbench knows of the LanguageTool server after a test or a start probe.
#include <gtest/gtest.h>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/installation/nachrichten.hpp"

namespace {

namespace n = app::nachrichten;
namespace lt = app::lt_zustand;

// Follows the server status, a variant that holds one state at a time, through the messages that
// change it. The tests play the server themselves: they send the result messages by hand, with a
// text for success or std::unexpected for failure. What a result does depends on the state it
// meets, so the tests of a start first set Startet.
TEST(LanguagetoolZustand, VerbindungstestSetztBereitOderFehler) {
  app::Anwendung a;
  a.konfig.server_url = "http://127.0.0.1:9";
  app::aktualisieren(a, n::LtVerbindungTesten{});
  EXPECT_TRUE(std::holds_alternative<lt::Verbindungstest>(a.installation.lt_status));
  app::aktualisieren(a, n::LtVerbindungErgebnis{std::string("12 Sprachen verfügbar")});
  ASSERT_TRUE(std::holds_alternative<lt::Bereit>(a.installation.lt_status));
  EXPECT_EQ(std::get<lt::Bereit>(a.installation.lt_status).text, "12 Sprachen verfügbar");
  EXPECT_TRUE(a.sprache.pruefung_faellig);  // automatic checks are on by default

  // A failed test replaces even a status that was Bereit. In the next line std::get throws if
  // another state is held, which also fails the test.
  app::aktualisieren(a, n::LtVerbindungErgebnis{std::unexpected(std::string("keine Verbindung"))});
  EXPECT_EQ(std::get<lt::Fehler>(a.installation.lt_status).text, "keine Verbindung");
}

// While the server is starting, a refused connection is expected, so a failed test must not turn
// Startet into Fehler.
TEST(LanguagetoolZustand, FehlerDesTestsWaehrendDesStartsZaehltNicht) {
  app::Anwendung a;
  a.installation.lt_status = lt::Startet{};
  app::aktualisieren(a, n::LtVerbindungErgebnis{std::unexpected(std::string("noch nicht"))});
  EXPECT_TRUE(std::holds_alternative<lt::Startet>(a.installation.lt_status));
}

TEST(LanguagetoolZustand, StartprobeOhneProzessMeldetSofortigesEnde) {
  app::Anwendung a;
  a.installation.lt_status = lt::Startet{};
  // No process was ever started here, so the probe's own error text gives way to the message that
  // the server ended at once.
  app::aktualisieren(a, n::LanguagetoolStartErgebnis{std::unexpected(std::string("Verbindung abgelehnt")), 3});
  EXPECT_EQ(std::get<lt::Fehler>(a.installation.lt_status).text,
            "Der Server wurde sofort beendet – ist Java 17 oder neuer installiert?");
  // A late probe after the state moved on is dropped.
  app::aktualisieren(a, n::LanguagetoolStartErgebnis{std::string("bereit"), 4});
  EXPECT_TRUE(std::holds_alternative<lt::Fehler>(a.installation.lt_status));
}

// The failure shows within the same update, without waiting for a probe, and no process handle
// stays behind.
TEST(LanguagetoolZustand, StartMitFehlendemJavaMeldetDenFehler) {
  app::Anwendung a;
  a.konfig.java = "/gibt/es/nicht/java";
  a.konfig.lt_ordner = "/gibt/es/auch/nicht";
  app::aktualisieren(a, n::LanguagetoolStarten{});
  EXPECT_TRUE(std::holds_alternative<lt::Fehler>(a.installation.lt_status));
  EXPECT_FALSE(a.installation.lt_prozess);
}

}  // namespace

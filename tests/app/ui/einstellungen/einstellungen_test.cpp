// The settings page as element trees: what each tab shows for the states an author meets (before
// the first probe, old tool versions, a failed self test, a running install, each LanguageTool
// state, the guide per system, the exceptions, a shortcut waiting) and what its controls send.
#include "app/ui/einstellungen/einstellungen_ansicht.hpp"

#include <gtest/gtest.h>

#include "app/design/design.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/installation/nachrichten.hpp"
#include "app/shell/sprache/nachrichten.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace n = app::nachrichten;
using El = oberflaeche::Element<app::Nachricht>;
using app::EinstellungenSeite;

// A page on one tab; the data folder lies in a folder of the test's own.
class Seite : public ::testing::Test {
 protected:
  // Declared before umgebung and so destroyed after it: the folder outlives the object that set
  // the variable naming it.
  testhilfe::TempOrdner tmp;
  testhilfe::Umgebung umgebung;
  app::Anwendung a;

  void SetUp() override {
    // The page looks for an installed LanguageTool below the data folder. Without this redirection
    // a copy on the developer's machine would hide the install row and change the results.
    umgebung.setzen("XDG_DATA_HOME", (tmp / "daten").string());
    // auf() writes through this optional, so it must hold a value before the first call.
    a.bedienung.einstellungen_seite.emplace();
  }
  // Chooses the tab and builds the page from the present state. The tree is a snapshot: after a
  // change to the state, a test has to call this again to see the effect.
  El auf(EinstellungenSeite s) {
    a.bedienung.einstellungen_seite->reiter = s;
    return app::einstellungen_ansicht(a);
  }
};

// The whole text of an element must match, so a label with an added unit or mark needs its full
// wording.
bool hat(const El& e, std::string_view t) { return oberflaeche::finde_text(e, t).has_value(); }

// Empty when the text is missing and also when it has no colour of its own. If the element found
// is not a text, std::get throws.
std::optional<oberflaeche::Farbe> farbe(const El& e, std::string_view t) {
  const auto f = oberflaeche::finde_text(e, t);
  return f ? std::get<oberflaeche::TextDaten>(f->knoten().daten).farbe : std::nullopt;
}

// The message a press would send, without handling it. It is empty for a missing text and for an
// element that cannot be pressed; a test that must tell them apart asks hat() as well.
std::optional<app::Nachricht> druck(const El& e, std::string_view t) {
  const auto f = oberflaeche::finde_text(e, t);
  return f ? oberflaeche::druecke(*f) : std::nullopt;
}

// What the "Kopieren" beside a command sends.
std::optional<app::Nachricht> kopieren(const El& e, std::string_view befehl) {
  const auto f = oberflaeche::finde_text(e, befehl);
  if (!f) return std::nullopt;
  // The search is confined to the command's parent, its row. On the whole page it would find the
  // first "Kopieren", which may belong to another command.
  const El zeile(*f->pfad.at(f->pfad.size() - 2));
  return druck(zeile, "Kopieren");
}

// The position a slider shows and the value text beside it.
double regler_bei(const El& e, std::string_view beschriftung) {
  const auto f = oberflaeche::finde_text(e, beschriftung);
  // The label's parent holds the slider too, so the first slider below it is the one that belongs
  // to the label.
  const auto& spalte = *f->pfad.at(f->pfad.size() - 2);
  const auto r = oberflaeche::detail::finde(El(spalte), [](const oberflaeche::Knoten& k) { return k.art == oberflaeche::Art::Regler; });
  return std::get<oberflaeche::ReglerDaten>(r->knoten().daten).wert;
}

TEST_F(Seite, RahmenUndReiter) {
  const El e = auf(EinstellungenSeite::Allgemein);
  EXPECT_TRUE(hat(e, "Einstellungen"));
  EXPECT_TRUE(hat(e, "Änderungen gelten sofort · Esc schließt"));
  EXPECT_TRUE(druck(e, "Fertig")->als<n::EinstellungenSchliessen>());
  EXPECT_TRUE(druck(e, "✕")->als<n::EinstellungenSchliessen>());
  // The message carries the tab as a plain number, 3 for "Werkzeuge". Reordering the tabs has to
  // keep this number in step.
  EXPECT_EQ(druck(e, "Werkzeuge")->als<n::EinstellungenReiterWaehlen>()->reiter, 3);
  EXPECT_TRUE(hat(e, "SCHREIBEN"));
  // A heading of another tab must be absent, which shows that the page builds the chosen tab and
  // not all of them at once.
  EXPECT_FALSE(hat(e, "DARSTELLUNG"));
}

// Hand-edited values show as the controls can: the slider at its end, the text as stored.
TEST_F(Seite, AllgemeinUndEditorMitRandwerten) {
  // 100 lies below the slider's lower end, 250. The slider stops there while the text keeps the
  // stored 100.
  a.konfig.tagespensum = 100;
  El e = auf(EinstellungenSeite::Allgemein);
  EXPECT_EQ(regler_bei(e, "Tagespensum"), 250);
  EXPECT_TRUE(hat(e, "100 Wörter"));

  a.konfig.schriftgroesse = 40;
  // An unknown style name must not leave the list without a choice; it falls back to the automatic
  // entry.
  a.konfig.stil = "xyz";
  e = auf(EinstellungenSeite::Editor);
  EXPECT_EQ(regler_bei(e, "Schriftgröße im Editor"), 26);
  EXPECT_TRUE(hat(e, "40 pt"));
  EXPECT_EQ(regler_bei(e, "Zeilenabstand"), 16);  // 1.55 × 10 is 15.5 in single precision
  EXPECT_TRUE(hat(e, "1,5 ×"));  // 1.55f lies just below 1.55
  EXPECT_TRUE(hat(e, "700 px"));
  const auto stil = oberflaeche::finde_art(e, oberflaeche::Art::Auswahl);
  const auto& liste = std::get<oberflaeche::AuswahlDaten>(stil->knoten().daten);
  EXPECT_EQ(liste.eintraege.at(*liste.gewaehlt), "Automatisch (wie der Desktop)");
  // Choosing an entry sends the name that is stored in the settings, "breeze" for index 2, not the
  // label shown in the list.
  EXPECT_EQ(oberflaeche::waehle(*stil, 2)->als<n::DesignSetzen>()->design, "breeze");
  // Half points show with a decimal comma, whereas the whole number above appears as "40 pt"
  // without decimals.
  a.konfig.schriftgroesse = 17.5f;
  EXPECT_TRUE(hat(auf(EinstellungenSeite::Editor), "17,5 pt"));
}

TEST_F(Seite, LanguagetoolZustaende) {
  struct Fall {
    app::LtZustand zustand;
    std::string zeile;
    // A pointer to a member of the colour set: the table names which colour is meant, and the
    // value is taken from the current theme at the comparison.
    oberflaeche::Farbe app::Designfarben::*farbe;
  };
  const std::vector<Fall> faelle = {
      {app::lt_zustand::Unbekannt{}, "● Noch nicht geprüft", &app::Designfarben::text_leise},
      {app::lt_zustand::Verbindungstest{}, "● Teste Verbindung …", &app::Designfarben::warnung},
      {app::lt_zustand::Startet{}, "● Server startet … (kann bis zu 30 s dauern)", &app::Designfarben::warnung},
      {app::lt_zustand::Bereit{"30 Sprachen verfügbar"}, "● Erreichbar – 30 Sprachen verfügbar", &app::Designfarben::erfolg},
      {app::lt_zustand::Fehler{"Nicht erreichbar unter x"}, "● Nicht erreichbar unter x", &app::Designfarben::gefahr},
  };
  for (const auto& f : faelle) {
    a.installation.lt_status = f.zustand;
    const El e = auf(EinstellungenSeite::Pruefung);
    EXPECT_EQ(farbe(e, f.zeile), app::aktuelle_farben().*f.farbe) << f.zeile;
  }
}

// The AI card stands between the language-check cards and the book's exceptions.
TEST_F(Seite, KiKarteZwischenSprachpruefungUndAusnahmen) {
  // All texts of the page in one string, in the order of the tree. A heading's position in the
  // string therefore tells where its card stands.
  const std::string texte = oberflaeche::alle_texte(auf(EinstellungenSeite::Pruefung).k);
  const auto server = texte.find("LOKALER SERVER (VON DER ZANDOREL GESTARTET)");
  const auto ki = texte.find("UMFORMULIEREN MIT KI (LOKAL)");
  const auto ausnahmen = texte.find("AUSNAHMEN FÜR DIESES BUCH");
  ASSERT_NE(server, std::string::npos);
  ASSERT_NE(ki, std::string::npos);
  EXPECT_LT(server, ki);
  EXPECT_LT(ki, ausnahmen);
}

// Blank folders cannot start a server; the install row goes once the jar is in the data folder's
// "languagetool", not beside it.
TEST_F(Seite, LokalerServer) {
  a.konfig.lt_ordner = "   ";
  El e = auf(EinstellungenSeite::Pruefung);
  // druck() is empty for a button that cannot be pressed, so blanks in the folder field count as
  // no folder at all.
  EXPECT_FALSE(druck(e, "Server starten"));
  EXPECT_TRUE(hat(e, "LanguageTool installieren"));
  // The first jar lies directly in the data folder, where it must not count as an installation.
  // The row disappears with the second one, in the subfolder.
  testhilfe::datei_schreiben(tmp / "daten/zandorel/languagetool-server.jar", "jar");
  EXPECT_TRUE(hat(auf(EinstellungenSeite::Pruefung), "LanguageTool installieren"));
  testhilfe::datei_schreiben(tmp / "daten/zandorel/languagetool/languagetool-server.jar", "jar");
  // The test does not create this folder. A path that is not blank is enough for the start button
  // to send its message; the jar in the data folder decides about the install row alone.
  a.konfig.lt_ordner = "/opt/lt";
  e = auf(EinstellungenSeite::Pruefung);
  EXPECT_FALSE(hat(e, "LanguageTool installieren"));
  EXPECT_TRUE(druck(e, "Server starten")->als<n::LanguagetoolStarten>());
}

TEST_F(Seite, AnleitungJeSystem) {
  a.bedienung.einstellungen_seite->lt_anleitung = true;
  El e = auf(EinstellungenSeite::Pruefung);
  // No system has been chosen at this point, and the page shows the Linux guide on its own.
  EXPECT_TRUE(hat(e, "Installationsanleitung für Linux"));
  EXPECT_TRUE(hat(e, "• LanguageTool läuft ausschließlich auf deinem Rechner; dein Manuskript wird nicht ins Internet gesendet."));
  EXPECT_EQ(kopieren(e, "sudo dnf install java-latest-openjdk")->als<n::TextKopieren>()->text, "sudo dnf install java-latest-openjdk");

  a.bedienung.einstellungen_seite->lt_system = app::Betriebssystem::Windows;
  // With a server on the internet the sentence that the manuscript stays on this computer would be
  // untrue, so the page has to drop it. The default address above keeps it.
  a.konfig.server_url = "https://api.languagetool.org/v2";
  e = auf(EinstellungenSeite::Pruefung);
  EXPECT_TRUE(hat(e, "Installationsanleitung für Windows"));
  EXPECT_TRUE(hat(e, "4. Alternative: Server von Hand in der Eingabeaufforderung starten, im entpackten Ordner:"));
  EXPECT_FALSE(hat(e, "sudo apt install default-jre"));
  EXPECT_FALSE(hat(e, "• LanguageTool läuft ausschließlich auf deinem Rechner; dein Manuskript wird nicht ins Internet gesendet."));

  // The remote address stays set; from here on the test looks at the steps for macOS alone.
  a.bedienung.einstellungen_seite->lt_system = app::Betriebssystem::MacOs;
  e = auf(EinstellungenSeite::Pruefung);
  EXPECT_TRUE(hat(e, "2. LanguageTool herunterladen und entpacken:"));
  EXPECT_TRUE(hat(e, "unzip LanguageTool-stable.zip -d ~/"));
}

TEST_F(Seite, Ausnahmen) {
  El e = auf(EinstellungenSeite::Pruefung);
  EXPECT_TRUE(hat(e, "Noch keine. Im Inspektor lassen sich Wörter merken und Regeln ausschalten."));
  // Words are stored but no rules, so the heading for switched-off rules has to stay away while
  // the note about an empty list goes.
  a.sprache.ausnahmen.woerter = {"Zandorel", "Satzspiegel"};
  e = auf(EinstellungenSeite::Pruefung);
  EXPECT_FALSE(hat(e, "Noch keine. Im Inspektor lassen sich Wörter merken und Regeln ausschalten."));
  EXPECT_FALSE(hat(e, "Ausgeschaltete Regeln"));
  // The label has two spaces before the cross, and the search needs them exactly. The message
  // carries the bare word.
  EXPECT_EQ(druck(e, "Satzspiegel  ×")->als<n::EigenesWortEntfernen>()->wort, "Satzspiegel");
}

TEST_F(Seite, WerkzeugeVorDerErstenPruefung) {
  const El e = auf(EinstellungenSeite::Werkzeuge);
  EXPECT_EQ(farbe(e, "prüfe …"), app::aktuelle_farben().text_leise);
  // Before the probe it is not known what is installed, and the install buttons are offered
  // already.
  for (const char* t : {"Pandoc installieren", "Ghostscript installieren", "Java installieren"}) EXPECT_TRUE(hat(e, t)) << t;
  EXPECT_EQ(druck(e, "Java installieren")->als<n::InstallationStarten>()->ziel, app::Installationsziel::Java);
}

TEST_F(Seite, WerkzeugeNachDerPruefung) {
  // A reference into the state: later changes to s reach the page with the next auf().
  auto& s = a.einstellungen.werkzeugstand;
  s.geprueft = true;
  s.pandoc = "2.19.2";
  // Java 8 still reports itself as 1.8. Whether 1 or 8 is taken as the main version, it lies below
  // 17.
  s.java = "1.8.0_292";
  // Dart is found and no Flutter is set. That is a warning and not an error, since the other
  // examples can still run.
  s.dart.dart = "3.5.0";
  s.ghostscript = "10.0.0";
  // selbsttest holds either a result text or an error. The error's text appears in the line that
  // reports the failed test.
  s.selbsttest = std::unexpected(std::string("kein Node.js"));
  El e = auf(EinstellungenSeite::Werkzeuge);
  const auto& f = app::aktuelle_farben();
  EXPECT_EQ(farbe(e, "✓ 2.19.2  (zu alt: ab Version 3 nötig)"), f.warnung);
  EXPECT_TRUE(hat(e, "Pandoc installieren"));
  EXPECT_EQ(farbe(e, "✓ 1.8.0_292  (zu alt: ab Version 17 nötig)"), f.warnung);
  EXPECT_TRUE(hat(e, "Java installieren"));
  EXPECT_EQ(farbe(e, "✓ Dart 3.5.0  (ohne Flutter: Flutter-Beispiele werden übersprungen)"), f.warnung);
  EXPECT_EQ(farbe(e, "✗ Selbsttest fehlgeschlagen: kein Node.js"), f.gefahr);
  EXPECT_TRUE(hat(e, "Der eingebaute Satz arbeitet nicht; Bücher lassen sich so nicht setzen."));
  EXPECT_FALSE(hat(e, "Ghostscript installieren"));
  EXPECT_EQ(farbe(e, "✗ nicht gefunden"), f.gefahr);  // no shells, no Rust

  s.pandoc = "3.1.11";
  s.java = "21";
  s.selbsttest = std::string("1 Seite");
  // The typesetting is built in, so a separate program's version is merely added to the line; the
  // verdict comes from the self test.
  s.typst = "0.13.1";
  e = auf(EinstellungenSeite::Werkzeuge);
  EXPECT_EQ(farbe(e, "✓ 3.1.11"), f.erfolg);
  EXPECT_FALSE(hat(e, "Pandoc installieren"));
  EXPECT_FALSE(hat(e, "Java installieren"));
  EXPECT_TRUE(hat(e, "✓ eingebaut, Test bestanden (1 Seite) · Programm 0.13.1"));
}

// While one installation runs its row shows the progress and every other button waits.
TEST_F(Seite, InstallationLaeuft) {
  // The progress of 1.7 lies above the end of the bar; the page has to limit it to 1.0.
  a.installation.installation = app::LaufendeInstallation{app::Installationsziel::Pandoc, "Pandoc wird geladen", 1.7f};
  El e = auf(EinstellungenSeite::Werkzeuge);
  EXPECT_TRUE(hat(e, "Pandoc wird geladen"));
  EXPECT_FALSE(hat(e, "Pandoc installieren"));
  // The button of another tool is inert during the installation, so pressing it gives no message.
  EXPECT_FALSE(druck(e, "Java installieren"));
  const auto balken = oberflaeche::finde_art(e, oberflaeche::Art::Fortschritt);
  EXPECT_EQ(std::get<oberflaeche::FortschrittDaten>(balken->knoten().daten).wert, 1.0f);
  // The lock reaches beyond the tools tab: the LanguageTool button on the checking tab waits for
  // the same installation.
  EXPECT_FALSE(druck(auf(EinstellungenSeite::Pruefung), "LanguageTool installieren"));
}

TEST_F(Seite, AnleitungskastenDerWerkzeuge) {
  El e = auf(EinstellungenSeite::Werkzeuge);
  // Several tools have an "ⓘ"; druck() takes the first in the tree, which is Pandoc's with the
  // number 1.
  EXPECT_EQ(druck(e, "ⓘ")->als<n::AnleitungUmschalten>()->werkzeug, 1);
  a.bedienung.einstellungen_seite->anleitung = 1;
  // The tools' guides use the same system choice as the LanguageTool guide, so one field switches
  // both.
  a.bedienung.einstellungen_seite->lt_system = app::Betriebssystem::Windows;
  e = auf(EinstellungenSeite::Werkzeuge);
  EXPECT_TRUE(hat(e, "Pandoc installieren"));
  EXPECT_EQ(druck(e, "Pandoc jetzt mit winget installieren")->als<n::WingetInstallieren>()->paket, "JohnMacFarlane.Pandoc");
  a.bedienung.einstellungen_seite->anleitung = 2;
  e = auf(EinstellungenSeite::Werkzeuge);
  EXPECT_TRUE(hat(e, "Ghostscript installieren"));
  // On Windows the guide for Ghostscript is shown without a winget button, unlike Pandoc's.
  EXPECT_FALSE(hat(e, "Ghostscript jetzt mit winget installieren"));
  a.bedienung.einstellungen_seite->anleitung = 3;
  a.bedienung.einstellungen_seite->lt_system = app::Betriebssystem::Linux;
  e = auf(EinstellungenSeite::Werkzeuge);
  EXPECT_TRUE(hat(e, "curl --proto '=https' --tlsv1.2 -sSf https://sh.rustup.rs | sh"));
  EXPECT_TRUE(hat(e, "Danach in den Einstellungen „Erneut prüfen“ wählen. Die Zandorel findet rustc im Suchpfad (PATH) und unter ~/.cargo/bin."));
}

TEST_F(Seite, Tastenkuerzel) {
  // An empty string is an entry of its own: the command has deliberately no shortcut. A missing
  // entry means the default.
  a.konfig.tasten["speichern"] = "";
  // While the shortcut of "palette" is being recorded, its row asks for a key in the warning
  // colour instead of showing the shortcut.
  a.einstellungen.kuerzel_aufnahme = "palette";
  const El e = auf(EinstellungenSeite::Tastenkuerzel);
  EXPECT_TRUE(hat(e, "nicht belegt"));
  EXPECT_EQ(farbe(e, "Taste drücken …"), app::aktuelle_farben().warnung);
  EXPECT_TRUE(hat(e, "Alt+Umschalt+↑"));
  // The search returns the first "Standard" in the tree, here the one of "palette". A row placed
  // above it with such a button would change the command expected.
  EXPECT_EQ(druck(e, "Standard")->als<n::KuerzelZuruecksetzen>()->befehl, "palette");
}

}  // namespace

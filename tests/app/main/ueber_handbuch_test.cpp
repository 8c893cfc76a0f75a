// The about dialog and the manual as element trees, the built-in texts against the command table,
// the service's package-lock.json and tools/pakete, and the arms that open and close them; the
// addresses go to a stand-in xdg-open on a private PATH that records what it was given.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "app/befehle/befehle.hpp"
#include "app/main/anlegen_dialog.hpp"
#include "app/main/ansicht.hpp"
#include "app/main/eingebettet.hpp"
#include "app/main/handbuch.hpp"
#include "app/main/ueber_dialog.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/anwendung.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/einstellungen/hilfe_arme.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/ui/vorschau/markdown_vorschau.hpp"
#include "app/version.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"
#include "kern/io/json.hpp"
#include "kern/markdown/code.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace n = app::nachrichten;
namespace fs = std::filesystem;
using El = oberflaeche::Element<app::Nachricht>;
using oberflaeche::Art;
using oberflaeche::Knoten;

std::string lesen(const fs::path& p) {
  std::ifstream ein(p);
  std::stringstream s;
  s << ein.rdbuf();
  return s.str();
}

std::vector<std::string> zeilen(std::string_view text) {
  std::vector<std::string> aus;
  std::istringstream ein{std::string(text)};
  for (std::string z; std::getline(ein, z);)
    if (!z.empty()) aus.push_back(z);
  return aus;
}

// The message of the button whose whole text is t.
std::optional<app::Nachricht> druck(const El& e, std::string_view t) {
  const auto f = oberflaeche::detail::finde(e, [&](const Knoten& k) { return k.art == Art::Knopf && oberflaeche::alle_texte(k) == t; });
  EXPECT_TRUE(f) << t;
  return f ? oberflaeche::druecke(*f) : std::nullopt;
}

TEST(UeberDialog, KopfLinksUndBausteine) {
  const El d = app::ueber_dialog();
  for (const char* t : {"Zandorel", "Version 1.6.0", "Schreibwerkzeug für technische Bücher"})
    EXPECT_TRUE(oberflaeche::finde_text(d, t)) << t;
  const auto bild = oberflaeche::finde_art(d, Art::Bild);
  ASSERT_TRUE(bild);
  EXPECT_EQ(bild->knoten().masse.breite, oberflaeche::fest(76));
  EXPECT_EQ(bild->knoten().masse.hoehe, oberflaeche::fest(76));

  EXPECT_EQ(druck(d, "Homepage")->als<n::LinkOeffnen>()->adresse, app::homepage);
  EXPECT_EQ(druck(d, "Kontakt")->als<n::LinkOeffnen>()->adresse, app::kontakt_adresse);
  EXPECT_TRUE(druck(d, "Handbuch")->als<n::HandbuchOeffnen>());
  EXPECT_TRUE(druck(d, "☕ Buy me a coffee")->als<n::SpendenSeiteOeffnen>());

  const auto liste = zeilen(app::komponenten_text());
  EXPECT_TRUE(oberflaeche::finde_text(d, fmt::format("Open-Source-Bausteine ({}), jeweils unter ihrer eigenen Lizenz", liste.size())));
  // The name and version of the first line, its licence beside it.
  const std::string& erste = liste.front();
  EXPECT_TRUE(oberflaeche::finde_text(d, erste.substr(0, erste.find('\t'))));
  EXPECT_TRUE(oberflaeche::finde_text(d, erste.substr(erste.find('\t') + 1)));
}

// The list cannot drift from what the workbench installs: every npm package of the service that
// is installed here, with its version and licence, and every font package of tools/pakete.
TEST(UeberDialog, BausteineFolgenPaketlisteUndLockdatei) {
  const auto liste = zeilen(app::komponenten_text());
  const std::set<std::string> eintraege(liste.begin(), liste.end());
  EXPECT_EQ(eintraege.size(), liste.size());
  for (const std::string& z : liste) EXPECT_NE(z.find(' '), std::string::npos) << z;

  const fs::path quelle = ZANDOREL_QUELLORDNER;
  const auto lock = kern::json_streng_lesen(lesen(quelle / "plattform/typst_dienst/package-lock.json"));
  ASSERT_TRUE(lock);
  std::size_t npm = 0;
  for (const auto& [pfad, paket] : (*lock)["packages"].items()) {
    if (pfad.empty() || paket.value("dev", false) || !fs::exists(quelle / "plattform/typst_dienst" / pfad)) continue;
    const std::string name = pfad.substr(pfad.rfind("node_modules/") + 13);
    const std::string zeile = name + " " + paket["version"].get<std::string>() + "\t" + paket.value("license", "siehe Paket");
    EXPECT_TRUE(eintraege.contains(zeile)) << zeile;
    ++npm;
  }
  EXPECT_GT(npm, 100u);

  std::size_t schriften = 0;
  for (const auto& datei : fs::directory_iterator(quelle / "tools/pakete"))
    for (const std::string& paket : zeilen(lesen(datei.path())))
      if (paket.starts_with("fonts-")) {
        ++schriften;
        EXPECT_TRUE(std::ranges::any_of(liste, [&](const std::string& z) { return z.starts_with(paket + " "); })) << paket;
      }
  EXPECT_GT(schriften, 0u);
  for (const char* bibliothek : {"libqt6core6 ", "libhunspell-", "libicu", "libcurl4 ", "libvips42 "})
    EXPECT_TRUE(std::ranges::any_of(liste, [&](const std::string& z) { return z.starts_with(bibliothek); })) << bibliothek;
}

TEST(Handbuch, AbschnitteInIhrerReihenfolge) {
  std::vector<std::string> ueberschriften;
  for (const kern::Textzeile& z : kern::zeilen_codestatus(app::handbuch_text()))
    if (!z.im_code && (z.text.starts_with("# ") || z.text.starts_with("## "))) ueberschriften.emplace_back(z.text);
  const std::vector<std::string> erwartet{"# Handbuch der Zandorel", "## Erste Schritte", "## Schreiben", "## Markdown und Typst",
                                          "## Details, Tempo und Stil", "## Die Befehlspalette", "## Tastatur statt Maus",
                                          "## Vorschau", "## Sprache prüfen", "## Prüfen", "## Zahlen", "## Bauen", "## Cover",
                                          "## Dateien im Bandordner", "## Hilfe bei Problemen"};
  EXPECT_EQ(ueberschriften, erwartet);
  EXPECT_GT(app::handbuch_text().size(), 20000u);
}

// The first steps say what the dialogs offer: a new chapter asks for its title alone, the format
// is chosen with a new part.
TEST(Handbuch, NeuesKapitelWieDerDialogEsZeigt) {
  const std::string_view text = app::handbuch_text();
  EXPECT_EQ(text.find("ob das Kapitel in Markdown oder Typst"), std::string_view::npos);
  EXPECT_NE(text.find("Ob ein Teil Markdown oder Typst ist, wählst du beim Anlegen des Teils („Neuer Buchteil“"),
            std::string_view::npos);
  const auto dialog = [](app::NamensdialogArt art) {
    app::Anwendung a;
    a.dialoge.namensdialog = app::Namensdialog{.eingabe = "", .typst = false, .art = art};
    return app::anlegen_dialog(a);
  };
  const El kapitel = dialog(app::NamensdialogArt::NeuesKapitel);
  EXPECT_TRUE(oberflaeche::finde_text(kapitel, "Neues Kapitel"));
  const El teil = dialog(app::NamensdialogArt::NeuerTeil);
  EXPECT_TRUE(oberflaeche::finde_text(teil, "Neuer Buchteil"));
  for (const char* format : {"Markdown", "Typst"}) {
    EXPECT_FALSE(oberflaeche::finde_text(kapitel, format)) << format;
    EXPECT_TRUE(oberflaeche::finde_text(teil, format)) << format;
  }
}

// The table of shortcuts names every command with its default shortcut as the window shows it.
TEST(Handbuch, JederBefehlMitSeinemKuerzel) {
  const std::string_view text = app::handbuch_text();
  for (const app::Befehl& b : app::BEFEHLE) {
    const std::string zeile = fmt::format("| {} | {} |", b.bezeichnung, app::kuerzel_anzeigen(b.kuerzel));
    EXPECT_NE(text.find(zeile), std::string_view::npos) << zeile;
  }
}

TEST(Handbuch, KarteMitKopfUndBloeckenDieNichtsTun) {
  const El h = app::handbuch_ansicht();
  EXPECT_TRUE(oberflaeche::finde_text(h, "Handbuch"));
  EXPECT_TRUE(oberflaeche::finde_text(h, "Esc schließt"));
  const auto block = oberflaeche::finde_text_teil(h, "Schreibwerkzeug für technische Bücher");
  ASSERT_TRUE(block);
  const auto nachricht = oberflaeche::druecke(*block);
  ASSERT_TRUE(nachricht);
  EXPECT_TRUE(nachricht->als<n::HandbuchVerweis>());

  // The manual's variant reads no figure from any folder.
  const El bild = app::markdown_vorschau(app::handbuch_eingaben(app::vorschau_bloecke("![Bild](cover.png)\n"), {}));
  EXPECT_TRUE(oberflaeche::finde_text(bild, "Bild nicht gefunden: cover.png"));
}

TEST(HilfeArme, OeffnenSchliesstDiePaletteUndRangfolge) {
  app::Anwendung a;
  a.bedienung.befehlspalette = app::Befehlspalette{};
  app::aktualisieren(a, n::HandbuchOeffnen{});
  EXPECT_FALSE(a.bedienung.befehlspalette);
  EXPECT_TRUE(a.einstellungen.handbuch_offen);
  EXPECT_TRUE(oberflaeche::finde_text(app::ansicht(a), "Esc schließt"));

  a.bedienung.befehlspalette = app::Befehlspalette{};
  app::aktualisieren(a, n::UeberDialogOeffnen{});
  EXPECT_FALSE(a.bedienung.befehlspalette);
  EXPECT_TRUE(a.einstellungen.ueber_offen);
  // The manual opened from the about dialog lies over it.
  EXPECT_TRUE(oberflaeche::finde_text(app::ansicht(a), "Esc schließt"));
  app::aktualisieren(a, n::RueckfrageSchliessen{});
  EXPECT_FALSE(a.einstellungen.ueber_offen || a.einstellungen.handbuch_offen);
}

// A question raised while the manual is open waits below it and shows once the manual closes;
// without the manual the same close drops it.
TEST(HilfeArme, SchliessenLaesstEineWartendeFrageStehen) {
  app::Anwendung a;
  a.einstellungen.handbuch_offen = true;
  a.dialoge.rueckfrage = app::Rueckfrage{"Ungespeicherte Änderungen", "Soll vor dem Beenden gespeichert werden?", {}};
  EXPECT_FALSE(oberflaeche::finde_text(app::ansicht(a), "Ungespeicherte Änderungen"));
  app::aktualisieren(a, n::RueckfrageSchliessen{});
  EXPECT_FALSE(a.einstellungen.handbuch_offen);
  ASSERT_TRUE(a.dialoge.rueckfrage);
  EXPECT_TRUE(oberflaeche::finde_text(app::ansicht(a), "Ungespeicherte Änderungen"));
  app::aktualisieren(a, n::RueckfrageSchliessen{});
  EXPECT_FALSE(a.dialoge.rueckfrage);
}

TEST(HilfeArme, NurWebUndMailAdressenGehenAnDenOeffner) {
  testhilfe::TempOrdner tmp;
  testhilfe::Umgebung umgebung;
  const fs::path protokoll = tmp / "geoeffnet.txt";
  testhilfe::datei_schreiben(tmp / "bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + protokoll.string() + "'\n");
  fs::permissions(tmp / "bin/xdg-open", fs::perms::owner_all);
  umgebung.setzen("PATH", (tmp / "bin").string() + ":/usr/bin:/bin");

  app::Anwendung a;
  for (const char* adresse : {"javascript:alert(1)", "file:///etc/passwd", "/usr/bin/xterm", "HTTPS://gross.de", "ftp://x.de"})
    app::aktualisieren(a, n::LinkOeffnen{adresse});
  app::aktualisieren(a, n::LinkOeffnen{app::homepage});
  app::aktualisieren(a, n::LinkOeffnen{app::kontakt_adresse});
  app::aktualisieren(a, n::LinkOeffnen{"http://localhost:8081/"});
  app::aktualisieren(a, n::SpendenSeiteOeffnen{});
  const std::set<std::string> erwartet{app::homepage, app::kontakt_adresse, "http://localhost:8081/", app::spenden_seite};
  // The opener runs detached; give a stray start the time to write as well.
  for (int i = 0; i < 100 && zeilen(lesen(protokoll)).size() < erwartet.size(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto geoeffnet = zeilen(lesen(protokoll));
  EXPECT_EQ(std::set<std::string>(geoeffnet.begin(), geoeffnet.end()), erwartet);
  EXPECT_EQ(geoeffnet.size(), erwartet.size());
}

}  // namespace

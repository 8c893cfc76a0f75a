// The window's view as an element tree: the frame for representative states, the status bar's
// inputs taken from the state, and the one overlay chosen by its fixed precedence.
#include <gtest/gtest.h>

#include "app/editor/inhalt.hpp"
#include "app/main/ansicht.hpp"
#include "app/main/statusdaten.hpp"
#include "app/main/ueberlagerung.hpp"
#include "app/shell/band/beenden.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "kern/lib/demo.hpp"
#include "kern/text/unicode.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using El = oberflaeche::Element<app::Nachricht>;
namespace n = app::nachrichten;

bool hat_text(const El& e, std::string_view t) { return oberflaeche::finde_text(e, t).has_value(); }

// Finds an element by its text and returns the message a press on it would send, without handling
// that message. A text that is not there gives nullopt.
std::optional<app::Nachricht> gedrueckt(const El& e, std::string_view t) {
  const auto f = oberflaeche::finde_text(e, t);
  return f ? oberflaeche::druecke(*f) : std::nullopt;
}

// A volume of two parts on disk (the folder need not exist for the view).
kern::Buch reihenband() {
  kern::Buch b;
  b.ordner = "/baende/band-1";
  kern::Teil eins{"teil-1", "Grundlagen", "", "teil-1.md", {}};
  eins.kapitel.push_back(kern::kapitel_neu("start", "Start", "teil-1.md", "## Start\n\nErste Worte hier.\n"));
  eins.kapitel.push_back(kern::kapitel_neu("werkzeuge", "Werkzeuge", "teil-1.md", "## Werkzeuge\n\nMehr.\n"));
  // This goal differs from the default, so the tests can tell a chapter's own goal from the 2000
  // words that "start" keeps.
  eins.kapitel[1].wortziel = 1500;
  kern::Teil zwei{"teil-2", "Praxis", "", "teil-2.typ", {}};
  zwei.kapitel.push_back(kern::kapitel_neu("praxis", "Praxis", "teil-2.typ", "== Praxis\n"));
  b.teile = {eins, zwei};
  return b;
}

void band_oeffnen(app::Anwendung& a, kern::Buch buch, const std::string& kapitel) {
  a.band.offenes_buch = std::move(buch);
  a.band.band_name = "Band 1";
  // The folder is read from the stored book, since the parameter has already been moved from.
  a.band.band_ordner = a.band.offenes_buch.ordner;
  a.band.baende = {{"Band 1", a.band.band_ordner}, {"Band 2", std::filesystem::path("/baende/band-2")}};
  a.navigation.aktuelles_kapitel = kapitel;
  // The part is found through the chapter's id. With an unknown id no chapter is opened and the
  // current part stays as it was.
  for (const auto& t : a.band.offenes_buch.teile)
    for (const auto& k : t.kapitel)
      if (k.id == kapitel) {
        a.navigation.aktueller_teil = t.id;
        app::kapitel_oeffnen(a, k.text);
      }
  a.status = "„Band 1“ geöffnet";
}

void demo_oeffnen(app::Anwendung& a) {
  a.band.offenes_buch = kern::demo_buch();
  a.band.band_name = "Demo-Buch";
  // A volume without a folder is how the demo book is recognised, both here and in the list of
  // volumes.
  a.band.band_ordner.reset();
  a.band.baende = {{"Demo-Buch", std::nullopt}};
  const kern::Kapitel& erstes = a.band.offenes_buch.teile.at(0).kapitel.at(0);
  a.navigation.aktueller_teil = a.band.offenes_buch.teile[0].id;
  a.navigation.aktuelles_kapitel = erstes.id;
  app::kapitel_oeffnen(a, erstes.text);
  a.status = "Gespeichert";
}

TEST(Ansicht, DemoBuchZeigtReiterBandStatusUndWortzahl) {
  app::Anwendung a;
  demo_oeffnen(a);
  const El e = app::ansicht(a);
  for (const char* t : {"Schreiben", "Bauen", "Prüfen", "Zahlen", "Cover", "Suchen", "Demo-Buch", "Gespeichert",
                        "Zeile 1, Spalte 1", "☕ Unterstützen"})
    EXPECT_TRUE(hat_text(e, t)) << t;
  EXPECT_FALSE(hat_text(e, "● Speichern"));
  // The demo book's segment offers to open a folder instead of the timeline.
  EXPECT_TRUE(gedrueckt(e, "Demo-Buch")->als<n::OrdnerOeffnen>());
  const kern::Kapitel& erstes = a.band.offenes_buch.teile[0].kapitel[0];
  const auto d = app::statusleisten_daten(a);
  // The expected count comes from the same counting function, so the demo text may change without
  // breaking the test.
  EXPECT_EQ(d.woerter, kern::woerter_zaehlen(erstes.text));
  EXPECT_EQ(d.wortziel, erstes.wortziel);
  EXPECT_TRUE(d.demo);
  EXPECT_TRUE(oberflaeche::finde_text_teil(e, " Wörter"));
  // A press on a tab has to carry the area it stands for, not just the kind of message.
  const auto m = gedrueckt(e, "Zahlen");
  ASSERT_TRUE(m && m->als<n::BereichWaehlen>());
  EXPECT_EQ(m->als<n::BereichWaehlen>()->bereich, app::Bereich::Zahlen);
}

TEST(Ansicht, BandMitTeilenUndUngespeichertenAenderungen) {
  app::Anwendung a;
  band_oeffnen(a, reihenband(), "werkzeuge");
  El e = app::ansicht(a);
  EXPECT_FALSE(hat_text(e, "● Speichern"));
  // For a volume with a folder the saved mark leads to the timeline; below, the unsaved mark leads
  // to saving instead.
  EXPECT_TRUE(gedrueckt(e, "Gespeichert")->als<n::ZeitleisteOeffnen>());
  // The count of 3 includes the heading's "##" as a word, next to "Werkzeuge" and "Mehr.". The
  // goal has a narrow no-break space between its thousands, so a normal space would not match.
  EXPECT_TRUE(hat_text(e, "3 / 1\u202F500 Wörter"));
  EXPECT_TRUE(hat_text(e, "„Band 1“ geöffnet"));
  const auto liste = oberflaeche::finde_art(e, oberflaeche::Art::Auswahl);
  ASSERT_TRUE(liste);
  // "Band 1" is the first entry of the list, so index 0 has to be selected.
  EXPECT_EQ(std::get<oberflaeche::AuswahlDaten>(liste->knoten().daten).gewaehlt, 0u);

  // Each of the three marks makes the volume unsaved.
  for (int fall = 0; fall < 3; ++fall) {
    // A fresh state for each round keeps a mark from an earlier round from hiding that the present
    // one has no effect.
    app::Anwendung b;
    band_oeffnen(b, reihenband(), "werkzeuge");
    if (fall == 0) b.band.geaenderte_teile.insert("teil-1");
    if (fall == 1) b.band.struktur_geaendert = true;
    if (fall == 2) b.band.metadaten_geaendert = true;
    e = app::ansicht(b);
    EXPECT_TRUE(gedrueckt(e, "● Speichern")->als<n::Speichern>()) << fall;
    EXPECT_TRUE(gedrueckt(e, "Ungespeichert")->als<n::Speichern>()) << fall;
  }
}

TEST(Ansicht, CursorUndWortzielAusDemEditor) {
  app::Anwendung a;
  band_oeffnen(a, reihenband(), "start");
  {
    // The inner block gives up the write access before the state is read again for the status bar.
    auto s = a.navigation.kapitel_inhalt.schreiben();
    s->puffer.setzen({2, 0});
    s->puffer.bewegen(texteditor::Bewegung::Zeilenende);
  }
  auto d = app::statusleisten_daten(a);
  EXPECT_EQ(d.zeile, 3u);
  EXPECT_EQ(d.spalte, 18u);
  // The five words are "##", "Start", "Erste", "Worte" and "hier.", counted over the whole chapter
  // and not just the cursor's line.
  EXPECT_EQ(d.woerter, 5u);
  EXPECT_EQ(d.wortziel, 2000u);

  // Columns count characters, not bytes.
  app::kapitel_oeffnen(a, "## Über\n\nÄÖÜ größer");
  {
    auto s = a.navigation.kapitel_inhalt.schreiben();
    s->puffer.setzen({2, 0});
    s->puffer.bewegen(texteditor::Bewegung::Zeilenende);
  }
  d = app::statusleisten_daten(a);
  // "ÄÖÜ größer" has 10 characters, so its end is column 11. Counted in bytes it would be 15 long
  // and the column 16.
  EXPECT_EQ(d.spalte, 11u);
  EXPECT_EQ(d.woerter, 4u);

  // A current chapter that is not in the book has no goal.
  a.navigation.aktuelles_kapitel = "fehlt";
  d = app::statusleisten_daten(a);
  EXPECT_EQ(d.wortziel, 0u);
  // The words are still counted from the editor, so the number stays, while the goal and its slash
  // disappear.
  EXPECT_TRUE(hat_text(app::ansicht(a), "4 Wörter"));
}

// The "Zahlen" page has word counts of its own, the book's.
TEST(Ansicht, AndereSeitenZeigenKeineEditorzahlen) {
  for (auto b : {app::Bereich::Bauen, app::Bereich::Pruefen, app::Bereich::Cover}) {
    app::Anwendung a;
    band_oeffnen(a, reihenband(), "start");
    // The chapter stays open in the editor, so its numbers would be available. The chosen area
    // alone has to hide them.
    a.navigation.bereich = b;
    const El e = app::ansicht(a);
    EXPECT_FALSE(oberflaeche::finde_text_teil(e, "Spalte"));
    EXPECT_FALSE(oberflaeche::finde_text_teil(e, "Wörter"));
    // The support link shows that the status bar itself is still there and has only lost the
    // editor's numbers.
    EXPECT_TRUE(hat_text(e, "☕ Unterstützen"));
    EXPECT_FALSE(app::statusleisten_daten(a).schreibseite);
  }
}

TEST(Ansicht, FokusmodusBehaeltNurDieKopfleiste) {
  app::Anwendung a;
  demo_oeffnen(a);
  a.navigation.fokusmodus = true;
  const El e = app::ansicht(a);
  // The tab and the search belong to the header and stay. The support link and the cursor position
  // stand for the status bar, which is gone.
  EXPECT_TRUE(hat_text(e, "Schreiben"));
  EXPECT_TRUE(hat_text(e, "Suchen"));
  EXPECT_FALSE(hat_text(e, "☕ Unterstützen"));
  EXPECT_FALSE(oberflaeche::finde_text_teil(e, ", Spalte "));
}

TEST(Sprachstand, ReihenfolgeDerFaelle) {
  using L = app::LtZustand;
  using P = app::Pruefzustand;
  namespace lt = app::lt_zustand;
  namespace pz = app::pruefzustand;
  // One row gives the switch, the server's state and the chapter's state, and the single state the
  // status bar has to show for them.
  struct Fall {
    bool an;
    L server;
    P kapitel;
    app::Sprachstand erwartet;
  };
  // The switch is asked first: when it is off, nothing else counts. A server that is starting or
  // being tested shows as running, whatever the chapter says, and an unknown or failed server as
  // unreachable, even with a finished check. The chapter's own state matters once the server is
  // ready. A failed chapter check then falls back to ready, because the server can still be used.
  const Fall faelle[] = {
      {false, lt::Bereit{"ok"}, pz::Geprueft{3}, app::Sprachstand::Aus},
      {true, lt::Verbindungstest{}, pz::NichtGeprueft{}, app::Sprachstand::Laeuft},
      {true, lt::Startet{}, pz::Geprueft{2}, app::Sprachstand::Laeuft},
      {true, lt::Bereit{"ok"}, pz::Laeuft{}, app::Sprachstand::Laeuft},
      {true, lt::Bereit{"ok"}, pz::Geprueft{0}, app::Sprachstand::Geprueft},
      {true, lt::Bereit{"ok"}, pz::NichtGeprueft{}, app::Sprachstand::Bereit},
      {true, lt::Bereit{"ok"}, pz::Fehler{"weg"}, app::Sprachstand::Bereit},
      {true, lt::Unbekannt{}, pz::Laeuft{}, app::Sprachstand::NichtErreichbar},
      {true, lt::Fehler{"weg"}, pz::Geprueft{1}, app::Sprachstand::NichtErreichbar},
  };
  for (std::size_t i = 0; i < std::size(faelle); ++i)
    EXPECT_EQ(app::sprachstand_waehlen(faelle[i].an, faelle[i].server, faelle[i].kapitel), faelle[i].erwartet) << i;

  // The same choice is now made from the complete application state. The number of hints comes
  // from the chapter's finished check.
  app::Anwendung a;
  demo_oeffnen(a);
  a.konfig.sprachpruefung = true;
  a.installation.lt_status = lt::Bereit{"ok"};
  a.sprache.sprachpruefung_zustand = pz::Geprueft{7};
  const auto d = app::statusleisten_daten(a);
  EXPECT_EQ(d.sprachstand, app::Sprachstand::Geprueft);
  EXPECT_EQ(d.hinweise, 7u);
  EXPECT_TRUE(hat_text(app::ansicht(a), "7 Hinweise"));
}

// Opens every overlay, then closes them from the top: each step shows the next one in rank.
TEST(Ueberlagerung, FesteRangfolge) {
  using U = app::Ueberlagerung;
  app::Anwendung a;
  // Everything is opened at once, so each later step can close just the overlay on top. An overlay
  // with the wrong rank then shows up at its own step.
  a.bedienung.offenes_menue = 2;
  a.bedienung.kontextmenue = app::Kontextmenue{};
  a.einstellungen.handbuch_offen = true;
  a.einstellungen.ueber_offen = true;
  a.dialoge.rueckfrage = app::Rueckfrage{"Frage", "Text", {}};
  a.einstellungen.buchdaten_formular = kern::BandMetadaten{};
  a.dialoge.namensdialog = app::Namensdialog{};
  a.zeitleiste.zeitleiste_panel = std::make_unique<app::Zeitleiste>();
  // The search dialog needs both its state and the open bar; the bar is closed alone further down.
  a.korrektur.suchzustand = app::Suche{};
  a.korrektur.suchleiste_offen = true;
  a.bedienung.einstellungen_seite = app::OffeneEinstellungen{};
  a.bedienung.befehlspalette = app::Befehlspalette{};

  EXPECT_EQ(app::ueberlagerung_waehlen(a), U::Menue);
  a.navigation.fokusmodus = true;  // focus mode hides the drop-down menu
  EXPECT_EQ(app::ueberlagerung_waehlen(a), U::Kontextmenue);
  // Leaving focus mode would bring the menu back, so the next step shows that closing the menu
  // itself has the same effect.
  a.navigation.fokusmodus = false;
  a.bedienung.offenes_menue.reset();
  EXPECT_EQ(app::ueberlagerung_waehlen(a), U::Kontextmenue);
  a.bedienung.kontextmenue.reset();
  EXPECT_EQ(app::ueberlagerung_waehlen(a), U::Handbuch);
  a.einstellungen.handbuch_offen = false;
  EXPECT_EQ(app::ueberlagerung_waehlen(a), U::Ueber);
  a.einstellungen.ueber_offen = false;
  EXPECT_EQ(app::ueberlagerung_waehlen(a), U::Rueckfrage);
  a.dialoge.rueckfrage.reset();
  EXPECT_EQ(app::ueberlagerung_waehlen(a), U::Buchdaten);
  a.einstellungen.buchdaten_formular.reset();
  EXPECT_EQ(app::ueberlagerung_waehlen(a), U::Namensdialog);
  a.dialoge.namensdialog.reset();
  EXPECT_EQ(app::ueberlagerung_waehlen(a), U::Zeitleiste);
  a.zeitleiste.zeitleiste_panel.reset();
  EXPECT_EQ(app::ueberlagerung_waehlen(a), U::Suche);
  a.korrektur.suchleiste_offen = false;  // a kept search state alone shows no dialog
  EXPECT_EQ(app::ueberlagerung_waehlen(a), U::Einstellungen);
  a.bedienung.einstellungen_seite.reset();
  EXPECT_EQ(app::ueberlagerung_waehlen(a), U::Befehlspalette);
  a.bedienung.befehlspalette.reset();
  // With everything closed there is no overlay at all, which is a result of its own and not a
  // default dialog.
  EXPECT_EQ(app::ueberlagerung_waehlen(a), std::nullopt);
}

TEST(Ueberlagerung, RueckfrageLiegtUeberDemFensterBisEinHoehererRangOffenIst) {
  app::Anwendung a;
  band_oeffnen(a, reihenband(), "start");
  // With automatic saving off and a changed part, the request to quit puts up the question instead
  // of closing at once.
  a.konfig.autospeichern = false;
  a.band.geaenderte_teile.insert("teil-1");
  app::beenden_angefragt(a);
  El e = app::ansicht(a);
  // The view becomes a stack of two layers: the window at the bottom, drawn in full, and the
  // dialog above it.
  ASSERT_EQ(e.k.art, oberflaeche::Art::Stapel);
  ASSERT_EQ(e.k.kinder.size(), 2u);
  EXPECT_TRUE(oberflaeche::alle_texte(e.k.kinder[0]).find("☕ Unterstützen") != std::string::npos);
  EXPECT_TRUE(hat_text(e, "Soll vor dem Beenden gespeichert werden?"));
  std::vector<std::size_t> knoepfe;
  for (const char* b : {"Abbrechen", "Verwerfen", "Speichern"}) {
    const auto m = gedrueckt(e, b);
    ASSERT_TRUE(m && m->als<n::RueckfrageKnopfGedrueckt>()) << b;
    // The message carries only the button's position, so the order of the buttons decides what a
    // press means. Swapping two of them would swap their effects.
    knoepfe.push_back(m->als<n::RueckfrageKnopfGedrueckt>()->index);
  }
  EXPECT_EQ(knoepfe, (std::vector<std::size_t>{0, 1, 2}));

  // The about dialog ranks higher and hides the question.
  a.einstellungen.ueber_offen = true;
  e = app::ansicht(a);
  EXPECT_TRUE(hat_text(e, "Version 1.6.0"));
  // The question is still stored in the state and is just not drawn while the dialog of higher
  // rank is open.
  EXPECT_FALSE(hat_text(e, "Soll vor dem Beenden gespeichert werden?"));
}

}  // namespace

// The writing page as an element tree: the parts and chapter lists with their figures and
// messages, the editor column with its top and status rows, and which panels show when.
#include <gtest/gtest.h>

#include "app/editor/feld.hpp"
#include "app/design/design.hpp"
#include "app/main/inspektor.hpp"
#include "app/main/schreiben.hpp"
#include "app/design/schriften.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/kontextmenue.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "kern/lib/demo.hpp"
#include "app/main/schreiben_listen.hpp"
#include "plattform/oberflaeche/bausteine.hpp"
#include "plattform/oberflaeche/liste.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using app::Nachricht;
using El = oberflaeche::Element<Nachricht>;
namespace n = app::nachrichten;
using B = oberflaeche::Bausteine<Nachricht>;

// The narrow no-break space between groups of thousands, so 2000 is expected as "2" + schmal +
// "000". An ordinary space in an expected text would not match.
const std::string schmal = "\u202f";

// Unpacks a message as the type T the test expects. A missing or different message is recorded as
// a failure without ending the test, and the caller then reads the fields of a default T, so T has
// to be default constructible.
template <class T>
T gesendet(const std::optional<Nachricht>& nachricht) {
  // The null pointer stands for both failures, an empty optional and a message of another type, so
  // one check covers them.
  const T* wert = nachricht ? nachricht->als<T>() : nullptr;
  EXPECT_TRUE(wert) << "keine oder eine andere Nachricht";
  // Returned as a copy because the optional is often a temporary, such as the result of druecke,
  // that is gone after the calling statement.
  return wert ? *wert : T{};
}

// A part without front text, and without chapters unless some are given. The ids and file names
// matter to the tests: the page finds the selected part by id and derives the typ mark from the
// file name.
kern::Teil teil(std::string id, std::string titel, std::string datei, std::vector<kern::Kapitel> kapitel = {}) {
  return {.id = std::move(id), .titel = std::move(titel), .vorspann = "", .datei = std::move(datei),
          .kapitel = std::move(kapitel)};
}

// The state a test changes before it builds the page.
struct Seite {
  // The ids below belong to this demo book. A test that swaps the parts has to set them too,
  // unless it wants to see how the page treats an id it cannot find.
  kern::Buch buch = kern::demo_buch();
  std::string aktueller_teil = "teil-1";
  std::string aktuelles_kapitel = "kap-01";
  // Set independently of the text that the demo book holds for kap-01, so word figures from the
  // book cannot be checked against it. Tests that need typed text to be counted go through
  // app::Anwendung instead.
  app::EditorInhalt inhalt{"## Kapitel 1\n\nText"};
  bool fokus_modus = false, seitenleisten = true, inspektor_offen = true, live_vorschau = false;
  std::uint8_t reiter = 0;
  std::map<std::string, app::Farbe> farben;

  // Builds the page anew from the current fields; a tree built earlier does not follow later
  // changes. The editor node keeps the address of inhalt, so this object has to outlive the trees
  // it returns.
  El bauen() {
    // The sidebar and the preview are plain marker texts here. Finding "Vorschau" in the tree
    // therefore tells whether the page placed the preview at all, without building a real one.
    return app::schreiben_ansicht({.buch = buch,
                                   .aktueller_teil = aktueller_teil,
                                   .aktuelles_kapitel = aktuelles_kapitel,
                                   .kapitel_inhalt = inhalt,
                                   .fokus_modus = fokus_modus,
                                   .seitenleisten = seitenleisten,
                                   .inspektor_offen = inspektor_offen,
                                   .live_vorschau = live_vorschau,
                                   .neues_kapitel = n::NeuesKapitelDialog{},
                                   .neuer_teil = n::NeuerTeilDialog{},
                                   .seitenleiste = B::text("Seitenleiste"),
                                   .inspektor_reiter = reiter,
                                   .griff = n::InspektorZiehenEnde{true},
                                   .markierer = std::nullopt,
                                   .vorschau = B::text("Vorschau"),
                                   .hinweis = {},
                                   .kapitel_farben = farben});
  }
};

bool hat_text(const El& e, std::string_view t) { return oberflaeche::finde_text(e, t).has_value(); }

// The rows of a chapter list that keeps live cards only near sight.
oberflaeche::ListenDaten kartenliste(const El& e) {
  // The list is a custom node without a text or id to search for, so it is recognised by the type
  // it registers.
  const auto fund = oberflaeche::detail::finde(e, [](const oberflaeche::Knoten& k) {
    const auto* d = std::get_if<oberflaeche::EigenesDaten>(&k.daten);
    return d && d->typ == typeid(oberflaeche::Liste);
  });
  EXPECT_TRUE(fund);
  // The row data is copied out, so it can still be used after the tree is gone. Without a list the
  // result is empty, and the size checks in the tests fail on it.
  return fund ? std::any_cast<oberflaeche::ListenDaten>(std::get<oberflaeche::EigenesDaten>(fund->knoten().daten).daten)
              : oberflaeche::ListenDaten{};
}

// The colour set on the text node itself. A text that sets none counts as transparent, and so does
// a missing text after the failure is recorded, so a comparison with a real theme colour fails in
// both cases.
oberflaeche::Farbe textfarbe(const El& e, std::string_view t) {
  const auto f = oberflaeche::finde_text(e, t);
  EXPECT_TRUE(f) << t;
  return f ? std::get<oberflaeche::TextDaten>(f->knoten().daten).farbe.value_or(oberflaeche::transparent)
           : oberflaeche::transparent;
}

// Whether the menu-entry button around the text is drawn as selected (in the Zandorel design,
// on the accent surface).
bool hervorgehoben(const El& e, std::string_view t) {
  const auto f = oberflaeche::finde_text(e, t);
  EXPECT_TRUE(f) << t;
  // The path runs from the root to the text, so walking it backwards meets the innermost button
  // first, and that one alone decides. Its style is evaluated for the resting state, since
  // hovering or pressing may give other colours.
  for (auto it = f->pfad.rbegin(); it != f->pfad.rend(); ++it)
    if (const auto* d = std::get_if<oberflaeche::KnopfDaten>(&(*it)->daten))
      return d->optik.fn(app::aktuelles_thema(), oberflaeche::KnopfStatus::Ruhend).hintergrund ==
             app::aktuelle_farben().akzent_flaeche;
  return false;
}

// The result refers into the tree e. Keep the tree in a variable while the data is in use, or read
// what is needed within the same statement.
const app::EditorFeldDaten& editor_daten(const El& e) {
  const auto f = oberflaeche::finde_id(e, "kapitel-editor");
  EXPECT_TRUE(f);
  return std::any_cast<const app::EditorFeldDaten&>(std::get<oberflaeche::EigenesDaten>(f->knoten().daten).daten);
}

// Whether a focus wrapper around the found text turns Enter and Space into a click.
bool mit_tastenklick(const oberflaeche::Fund<Nachricht>& f) {
  // The first focus wrapper from the root inwards decides, even if another lies closer to the
  // text. Without a wrapper the answer is false.
  for (const auto* k : f.pfad)
    if (const auto* e = std::get_if<oberflaeche::EigenesDaten>(&k->daten); e && e->typ == typeid(app::Fokussierbar))
      return std::any_cast<const app::FokusDaten&>(e->daten).klick;
  return false;
}

// The googletest fixture is created anew for each test, so changes to s never reach the next one.
// The design is global, though, and StatusplaketteJeFamilieUndHelligkeit leaves another one
// active, so it is set again before each test.
class Schreiben : public ::testing::Test {
 protected:
  void SetUp() override { app::design_anwenden({.stil = "zandorel"}); }
  Seite s;
};

TEST_F(Schreiben, DemoBuchMitTeilenKapitelnUndBuchzahlen) {
  const El e = s.bauen();
  EXPECT_TRUE(hat_text(e, "Rust für Einsteiger"));
  EXPECT_TRUE(hat_text(e, "Programmieren lernen in der Werkstatt"));
  EXPECT_TRUE(oberflaeche::finde_text_teil(e, " Normseiten"));
  EXPECT_TRUE(hat_text(e, "Teil 1: An der Hobelbank"));
  EXPECT_TRUE(hat_text(e, "Teil 2: Das Kernholz verstehen"));
  EXPECT_TRUE(hat_text(e, "TEILE"));
  EXPECT_TRUE(hat_text(e, "Kapitel 1: Werkzeugkiste aufklappen"));
  EXPECT_TRUE(hat_text(e, "Kapitel 2: Variablen und Bindungen"));
  EXPECT_FALSE(hat_text(e, "Kapitel 3: Ownership und Borrowing"));  // another part's chapter
  EXPECT_TRUE(oberflaeche::finde_text_teil(e, "2 Kapitel · "));
  EXPECT_TRUE(hat_text(e, "In Arbeit"));
  EXPECT_TRUE(hat_text(e, "Teil 1: An der Hobelbank  ›"));
  EXPECT_TRUE(hat_text(e, "Strg+K Befehle"));
  EXPECT_TRUE(hat_text(e, "Zeile 1 · Spalte 1"));
  EXPECT_TRUE(hat_text(e, "WORTZIEL"));
  // The inspector on the page shows the figures it counts by itself.
  const El allein = app::details_ansicht(s.buch.teile, "kap-01", B::text(""), 0);
  // No numbers are written down here: the inspector inside the page has to show the same values as
  // one built alone for the same parts and chapter. Counting that differs between the two would
  // show up even if the demo text changes.
  for (const char* zeile : {"Wörter", "Zeichen gesamt", "Ohne Leerzeichen"}) {
    auto wert = [&](const El& baum) {
      const auto f = oberflaeche::finde_text(baum, zeile);
      EXPECT_TRUE(f) << zeile;
      // The label's parent is the row, one step before the end of the path, and the value is the
      // row's last child. Another element placed behind the value would break this lookup.
      return f ? oberflaeche::knoten_text(f->pfad[f->pfad.size() - 2]->kinder.back()) : "";
    };
    EXPECT_EQ(wert(e), wert(allein)) << zeile;
  }
}

TEST_F(Schreiben, TeilUndKapitelzeilenSendenWahlUndKontextmenue) {
  const El e = s.bauen();
  const auto teil2 = oberflaeche::finde_text(e, "Teil 2: Das Kernholz verstehen");
  // Pressing returns the message the row would send; no window or event loop takes part. The id in
  // it has to be that of the pressed row, not of the selected part teil-1.
  EXPECT_EQ(gesendet<n::TeilWaehlen>(oberflaeche::druecke(*teil2)).teil, "teil-2");
  const auto menue = gesendet<n::KontextmenueOeffnen>(oberflaeche::rechts_druecke(*teil2, {12, 34})).menue;
  EXPECT_EQ(std::get<app::TeilMenue>(menue.art).teil, "teil-2");
  // The menu opens where the press happened, so the coordinates have to arrive unchanged.
  EXPECT_EQ(menue.position, (std::array<float, 2>{12, 34}));

  const auto kap2 = oberflaeche::finde_text(e, "Kapitel 2: Variablen und Bindungen");
  EXPECT_EQ(gesendet<n::KapitelWaehlen>(oberflaeche::druecke(*kap2)).kapitel, "kap-02");
  const auto kmenue = gesendet<n::KontextmenueOeffnen>(oberflaeche::rechts_druecke(*kap2, {5, 6})).menue;
  EXPECT_EQ(std::get<app::KapitelMenue>(kmenue.art).kapitel, "kap-02");
  EXPECT_EQ(kmenue.position, (std::array<float, 2>{5, 6}));
  EXPECT_TRUE(mit_tastenklick(*teil2));
  EXPECT_TRUE(mit_tastenklick(*kap2));
}

TEST_F(Schreiben, PlusKnoepfeUndGriffSendenIhreNachrichten) {
  const El e = s.bauen();
  std::vector<const oberflaeche::Knoten*> plus;
  // A std::function because the search calls itself for the children, which a plain lambda held in
  // auto cannot do by name.
  std::function<void(const oberflaeche::Knoten&)> sammeln = [&](const oberflaeche::Knoten& k) {
    if (oberflaeche::knoten_text(k) == "+") plus.push_back(&k);
    for (const auto& kind : k.kinder) sammeln(kind);
  };
  sammeln(e.k);
  // One button adds a part and the other a chapter. The exact count matters because the next step
  // relies on the first "+" found being the one for parts.
  ASSERT_EQ(plus.size(), 2u);
  EXPECT_TRUE(hat_text(e, "Neuer Buchteil"));
  EXPECT_TRUE(hat_text(e, "Neues Kapitel  ·  Strg+Umschalt+N"));
  const auto erstes = oberflaeche::finde_text(e, "+");
  // The message carries nothing worth reading, so the result is dropped; gesendet already fails
  // when the type is wrong.
  gesendet<n::NeuerTeilDialog>(oberflaeche::druecke(*erstes));

  // The handle has no text, so it is found by its mouse pointer for horizontal resizing.
  const auto griff = oberflaeche::detail::finde(e, [](const oberflaeche::Knoten& k) {
    const auto* m = std::get_if<oberflaeche::MausbereichDaten>(&k.daten);
    return m && m->zeiger == oberflaeche::Zeiger::GroesseWaagrecht;
  });
  ASSERT_TRUE(griff);
  const auto& m = std::get<oberflaeche::MausbereichDaten>(griff->knoten().daten);
  // The mouse area stores its message type-erased, hence the any_cast. The true comes from the
  // griff set in bauen, which shows that the page passes on the message it was given instead of
  // making its own.
  EXPECT_TRUE(gesendet<n::InspektorZiehenEnde>(std::any_cast<Nachricht>(*m.bei_links)).beginnt);
}

TEST_F(Schreiben, BuchOhneTeile) {
  // The ids are emptied together with the parts, so nothing is selected and nothing could be. Each
  // area then has to show a zero or a notice of its own.
  s.buch.teile.clear();
  s.aktueller_teil.clear();
  s.aktuelles_kapitel.clear();
  const El e = s.bauen();
  EXPECT_TRUE(hat_text(e, "0 Wörter · 0 Normseiten"));
  EXPECT_TRUE(hat_text(e, "Kein Teil ausgewählt"));
  EXPECT_TRUE(hat_text(e, "0 Kapitel · 0 Wörter"));
  EXPECT_TRUE(hat_text(e, "Noch keine Kapitel. Mit + legst du das erste an."));
  EXPECT_TRUE(hat_text(e, "Kein Kapitel gewählt"));
}

TEST_F(Schreiben, LeererTeilZeigtDenHinweis) {
  // Added behind the two demo parts and selected, so the zeros have to come from this part and not
  // from the first. An empty part can still be highlighted, unlike an unknown one.
  s.buch.teile.push_back(teil("teil-3", "Anhang", "teil-3.md"));
  s.aktueller_teil = "teil-3";
  const El e = s.bauen();
  EXPECT_TRUE(hat_text(e, "Anhang"));
  EXPECT_TRUE(hat_text(e, "0 Kapitel · 0 Wörter"));
  EXPECT_TRUE(hat_text(e, "Noch keine Kapitel. Mit + legst du das erste an."));
  EXPECT_TRUE(hervorgehoben(e, "Anhang"));
}

TEST_F(Schreiben, UnbekannterTeilZeigtDenErstenOhneMarkierung) {
  // With an id that no part has, the page falls back to the chapters of the first part but does
  // not pretend that it is selected: no row is highlighted, and the symbol keeps the quiet colour
  // instead of the accent.
  s.aktueller_teil = "gibt-es-nicht";
  const El e = s.bauen();
  EXPECT_TRUE(hat_text(e, "Kapitel 1: Werkzeugkiste aufklappen"));
  EXPECT_FALSE(hervorgehoben(e, "Teil 1: An der Hobelbank"));
  EXPECT_FALSE(hervorgehoben(e, "Teil 2: Das Kernholz verstehen"));
  EXPECT_EQ(textfarbe(e, "▤"), app::aktuelle_farben().text_leise);
}

TEST_F(Schreiben, GewaehlteZeilenSindHervorgehoben) {
  const El e = s.bauen();
  EXPECT_TRUE(hervorgehoben(e, "Teil 1: An der Hobelbank"));
  EXPECT_FALSE(hervorgehoben(e, "Teil 2: Das Kernholz verstehen"));
  EXPECT_TRUE(hervorgehoben(e, "Kapitel 1: Werkzeugkiste aufklappen"));
  EXPECT_FALSE(hervorgehoben(e, "Kapitel 2: Variablen und Bindungen"));
  EXPECT_EQ(textfarbe(e, "▤"), app::aktuelle_farben().akzent);
}

TEST_F(Schreiben, OhneOffenesKapitelLeereKopfzeileUndNurLesenderEditor) {
  // The part stays valid and only the chapter id is unknown, so the lists are filled as usual
  // while the editor column has no chapter to show.
  s.aktuelles_kapitel = "fehlt";
  const El e = s.bauen();
  const auto kopf = oberflaeche::finde_text(e, "Kein Kapitel geöffnet");
  ASSERT_TRUE(kopf);
  // The part text before it is empty, the count after it 0.
  const oberflaeche::Knoten& zeile = *kopf->pfad[kopf->pfad.size() - 3];
  ASSERT_EQ(zeile.kinder.size(), 3u);
  EXPECT_EQ(oberflaeche::knoten_text(zeile.kinder[0].kinder[0]), "");
  EXPECT_EQ(oberflaeche::knoten_text(zeile.kinder[2]), "0 Wörter");
  EXPECT_TRUE(hat_text(e, "Ziel 0 / 2" + schmal + "000"));
  EXPECT_TRUE(hat_text(e, "0 %"));
  const auto& daten = editor_daten(e);
  // The editor still gets its content. What makes it read-only is the missing change callback
  // alone.
  EXPECT_EQ(daten.inhalt, &s.inhalt);
  EXPECT_FALSE(daten.bei_aenderung) << "typing would go nowhere";
}

TEST_F(Schreiben, DerEditorIstEingerichtetUndMeldetSeineAktionen) {
  // These settings are global and are read while the page is built, so they have to be set before
  // bauen.
  app::darstellung().schriftart = 2;
  app::darstellung().schriftgroesse = 19;
  app::darstellung().zeilenabstand = 1.7f;
  app::darstellung().schreibmaschine = true;
  const El e = s.bauen();
  const auto& daten = editor_daten(e);
  EXPECT_EQ(daten.platzhalter, "Hier beginnt dein Kapitel. Schreib einfach los …");
  EXPECT_EQ(daten.schrift.pixelSize(), 19);
  EXPECT_EQ(daten.schrift.styleHint(), QFont::Monospace);
  EXPECT_FLOAT_EQ(daten.zeilenhoehe, 1.7f);
  EXPECT_EQ(daten.innenabstand, QMarginsF(40, 32, 40, 32));
  EXPECT_TRUE(daten.schreibmaschine);
  ASSERT_TRUE(daten.eingabe_optik);
  const auto optik = daten.eingabe_optik(app::aktuelles_thema(), oberflaeche::EditorStatus::Fokussiert);
  EXPECT_EQ(optik.hintergrund, oberflaeche::transparent);
  EXPECT_EQ(optik.wert, app::aktuelle_farben().text);
  EXPECT_EQ(optik.platzhalter, app::aktuelle_farben().text_leise);
  EXPECT_EQ(optik.auswahl, oberflaeche::mit_alpha(app::aktuelle_farben().primaer, 0.45f));
  ASSERT_TRUE(daten.bei_aenderung);
  // The editor knows nothing of the application's messages: its callbacks take an action or a
  // click and return the message in a std::any. The action has to arrive inside EditorAktion
  // unchanged.
  const texteditor::EditorHandlung h = texteditor::handlung::WortWaehlen{};
  EXPECT_EQ(gesendet<n::EditorAktion>(std::any_cast<Nachricht>(daten.bei_aenderung(h))).aktion, h);
  const auto rechts = daten.bei_rechtsklick(app::Rechtsklick{"Wrot", 3, 4, 8, 100, 200, true});
  ASSERT_TRUE(rechts);
  const auto v = gesendet<n::RechtschreibVorschlaege>(std::any_cast<Nachricht>(*rechts));
  EXPECT_EQ(v.wort, "Wrot");
  EXPECT_EQ(v.zeile, 3u);
  EXPECT_EQ(v.von_spalte, 4u);
  EXPECT_EQ(v.bis_spalte, 8u);
  EXPECT_EQ(v.position, (std::array<float, 2>{100, 200}));
  EXPECT_TRUE(v.lt_hinweis);
  // Setting 2 gave a monospace font, 1 gives the serif families. The data read above keeps its old
  // font, so the page is built again.
  app::darstellung().schriftart = 1;
  EXPECT_EQ(editor_daten(s.bauen()).schrift.families(), app::qfamilien(app::serif_familien()));
}

TEST_F(Schreiben, DieSeiteDesZustandsMarkiertMitDenGeteiltenSpeichern) {
  app::Anwendung a;
  a.band.offenes_buch = kern::demo_buch();
  a.navigation.aktueller_teil = "teil-1";
  a.navigation.aktuelles_kapitel = "kap-01";
  // Unlike bauen, which passes no marker, this goes through the whole application state. The marks
  // are compared after the build, with what the state's cache holds by then.
  const El e = app::schreiben_seite(a);
  const auto& daten = editor_daten(e);
  ASSERT_TRUE(daten.markierer_einstellungen);
  ASSERT_TRUE(a.markierer_cache);
  EXPECT_EQ(daten.zeilen_marken, a.markierer_cache->marken);
  EXPECT_EQ(daten.stil_marken, a.markierer_cache->stil_marken);
  EXPECT_EQ(daten.inhalt, &a.navigation.kapitel_inhalt);
  EXPECT_TRUE(daten.bei_aenderung);
  EXPECT_TRUE(hat_text(e, "Kapitel 1: Werkzeugkiste aufklappen"));
}

TEST_F(Schreiben, UngespeicherteEingabenZaehlenSofort) {
  app::Anwendung a;
  app::band_einsetzen(a, kern::demo_buch(), {"Demo-Buch", std::nullopt});
  // Each character is its own edit through the same update function that handles the application's
  // other messages. "neu " lands at the start of the chapter, adds one word to its 157, and leaves
  // the cursor four characters further, at column 5.
  for (char32_t c : std::u32string(U"neu "))
    app::aktualisieren(a, n::EditorAktion{texteditor::handlung::Aendern{texteditor::aenderung::Tippen{c}}});
  ASSERT_TRUE(app::ungespeichert(a));
  const El e = app::schreiben_seite(a);
  // Nothing has been written back to the book explicitly, yet the word goal, the chapter card and
  // the header all have to count the new word.
  EXPECT_TRUE(hat_text(e, "Ziel 158 / 2" + schmal + "000"));
  EXPECT_TRUE(hat_text(e, "158 / 2" + schmal + "000"));
  EXPECT_TRUE(hat_text(e, "158 Wörter"));
  EXPECT_TRUE(hat_text(e, "Zeile 1 · Spalte 5"));
  EXPECT_TRUE(oberflaeche::finde_text_teil(e, "Normseiten"));
}

TEST_F(Schreiben, SpalteInZeichenWieInDerStatusleiste) {
  // Seven steps right from column 1 lead to column 8. The "Ä" takes two bytes in UTF-8, so a
  // column counted in bytes would read 9.
  s.inhalt = app::EditorInhalt("Äpfel und Öl\nzweite");
  {
    // The block ends the write access to the content before the page is built from it.
    auto schreiben = s.inhalt.schreiben();
    for (int i = 0; i < 7; ++i)
      texteditor::anwenden(*schreiben, texteditor::handlung::Bewegen{texteditor::Bewegung::Rechts});
  }
  EXPECT_TRUE(hat_text(s.bauen(), "Zeile 1 · Spalte 8"));
}

TEST_F(Schreiben, PanelsNachFokusSeitenleistenUndInspektor) {
  struct Fall {
    bool fokus, leisten, inspektor;
    bool listen_sichtbar, inspektor_sichtbar;
  };
  // Focus mode hides both panels whatever the other two switches say. Outside it, the lists follow
  // seitenleisten and the inspector follows inspektor_offen, independently of each other. The
  // editor has to be there in every case.
  for (const Fall& f : {Fall{false, true, true, true, true}, Fall{true, true, true, false, false},
                        Fall{false, false, true, false, true}, Fall{false, true, false, true, false}}) {
    s.fokus_modus = f.fokus;
    s.seitenleisten = f.leisten;
    s.inspektor_offen = f.inspektor;
    const El e = s.bauen();
    EXPECT_EQ(hat_text(e, "TEILE"), f.listen_sichtbar) << f.fokus << f.leisten << f.inspektor;
    EXPECT_EQ(hat_text(e, "WORTZIEL"), f.inspektor_sichtbar) << f.fokus << f.leisten << f.inspektor;
    EXPECT_TRUE(oberflaeche::finde_id(e, "kapitel-editor"));
  }
}

TEST_F(Schreiben, LiveVorschauTeiltDieBreite) {
  app::darstellung().spaltenbreite = 640;
  const El ohne = s.bauen();
  EXPECT_FALSE(hat_text(ohne, "Vorschau"));
  const auto editor = oberflaeche::finde_id(ohne, "kapitel-editor");
  // One step before the end of the path is the box around the editor. Alone, it is capped at the
  // column width from the settings.
  EXPECT_EQ(editor->pfad[editor->pfad.size() - 2]->masse.max_breite, 640);

  s.live_vorschau = true;
  const El mit = s.bauen();
  const auto vorschau = oberflaeche::finde_text(mit, "Vorschau");
  ASSERT_TRUE(vorschau);
  const auto im_editor = oberflaeche::finde_id(mit, "kapitel-editor");
  const oberflaeche::Knoten& editor_kasten = *im_editor->pfad[im_editor->pfad.size() - 2];
  const oberflaeche::Knoten& vorschau_kasten = *vorschau->pfad[vorschau->pfad.size() - 2];
  // With the preview open, both boxes take one equal share and the cap is lifted. If it stayed at
  // 640, the editor could not fill its half of a wide window.
  EXPECT_EQ(editor_kasten.masse.breite, oberflaeche::anteil(1));
  EXPECT_EQ(vorschau_kasten.masse.breite, oberflaeche::anteil(1));
  EXPECT_TRUE(std::isinf(editor_kasten.masse.max_breite));
}

TEST_F(Schreiben, TypstMarkeNachDateiendung) {
  // The extension counts in either case, so "teil-3.TYP" and "teil-3.typ" are marked. A name that
  // is nothing but ".typ" has no extension, and ".md" is another one, which leaves two marks.
  s.buch.teile = {teil("a", "Gross", "teil-3.TYP"), teil("b", "Klein", "teil-3.typ"), teil("c", "Versteckt", ".typ"),
                  teil("d", "Markdown", "teil-4.md")};
  s.aktueller_teil = "a";
  const El e = s.bauen();
  auto typ_marken = [&] {
    // This counter hides the namespace alias n inside the lambda.
    std::size_t n = 0;
    std::function<void(const oberflaeche::Knoten&)> zaehlen = [&](const oberflaeche::Knoten& k) {
      if (oberflaeche::knoten_text(k) == "typ") ++n;
      for (const auto& kind : k.kinder) zaehlen(kind);
    };
    zaehlen(e.k);
    return n;
  };
  EXPECT_EQ(typ_marken(), 2u);
  EXPECT_TRUE(hat_text(e, ".typ · 0 Wörter in 0 Kapiteln  ·  Rechtsklick: Umbenennen, Verschieben …"));
}

TEST_F(Schreiben, GrosseZahlenGruppiertKapitelzahlNie) {
  std::vector<kern::Kapitel> kapitel;
  for (int i = 0; i < 1234; ++i) {
    // "##" and "K" count as words too, so each chapter has 2 + 98 = 100 words, and 1234 chapters
    // have 123400. The words are shown in groups, while the number of chapters stays "1234".
    std::string text = "## K\n\n";
    for (int w = 0; w < 98; ++w) text += "wort ";
    kapitel.push_back(kern::kapitel_neu("k" + std::to_string(i), "K", "teil-1.md", text));
  }
  s.buch.teile = {teil("teil-1", "Viel", "teil-1.md", std::move(kapitel))};
  s.aktueller_teil = "teil-1";
  s.aktuelles_kapitel = "k0";
  const El e = s.bauen();
  EXPECT_TRUE(oberflaeche::finde_text_teil(e, "123" + schmal + "400 Wörter · "));
  EXPECT_TRUE(hat_text(e, "1234 Kapitel · 123" + schmal + "400 Wörter"));
  // The cards of a list this long are built on demand, so their texts are looked for in a card
  // built from its row and not in the page.
  const auto reihen = kartenliste(e);
  ASSERT_EQ(reihen.schluessel.size(), 1234u);
  EXPECT_TRUE(hat_text(El(reihen.bauen(0)), "100 / 2" + schmal + "000"));
}

TEST_F(Schreiben, KapitelfarbeGibtStreifenUndTon) {
  const app::Farbe rot{0.8f, 0.2f, 0.2f, 1};
  s.farben["kap-02"] = rot;
  const El e = s.bauen();
  // Collects the backgrounds of all containers around the title, because the tint may sit on any
  // of them. Containers without a style or a background are left out.
  auto kasten_mit_farbe = [&](std::string_view titel) {
    const auto f = oberflaeche::finde_text(e, titel);
    std::vector<oberflaeche::Farbe> farben;
    for (const auto* k : f->pfad)
      if (const auto* d = std::get_if<oberflaeche::BehaelterDaten>(&k->daten); d && d->optik)
        if (auto h = d->optik.fn(app::aktuelles_thema()).hintergrund) farben.push_back(*h);
    return farben;
  };
  const auto getoent = kasten_mit_farbe("Kapitel 2: Variablen und Bindungen");
  EXPECT_NE(std::find(getoent.begin(), getoent.end(), oberflaeche::mit_alpha(rot, 0.3f)), getoent.end());
  // The stripe lies beside the title and not around it, so the whole tree is searched. Width 5 and
  // the full colour tell it from the tinted card, whose alpha is 0.3.
  const auto streifen = oberflaeche::detail::finde(e, [&](const oberflaeche::Knoten& k) {
    const auto* d = std::get_if<oberflaeche::BehaelterDaten>(&k.daten);
    return d && d->optik && k.masse.breite == oberflaeche::fest(5) && d->optik.fn(app::aktuelles_thema()).hintergrund == rot;
  });
  EXPECT_TRUE(streifen);
  // The colour belongs to one chapter id, so the neighbouring card must not pick up its tint.
  const auto schlicht = kasten_mit_farbe("Kapitel 1: Werkzeugkiste aufklappen");
  EXPECT_EQ(std::find(schlicht.begin(), schlicht.end(), oberflaeche::mit_alpha(rot, 0.3f)), schlicht.end());
}

TEST_F(Schreiben, StatusplaketteJeFamilieUndHelligkeit) {
  struct Fall {
    const char* stil;
    float radius;
  };
  for (const Fall& f : {Fall{"zandorel", 9}, Fall{"breeze", 5}, Fall{"fluent", 8}})
    for (bool hell : {false, true}) {
      // The design has to be applied before the build and before the colours are read, as both
      // come from the global theme. Three styles in dark and light make six rounds; the radius
      // depends on the style alone, the colours on the active palette.
      app::design_anwenden({.stil = f.stil, .hell = hell});
      const El e = s.bauen();
      const auto plakette = oberflaeche::finde_text(e, "In Arbeit");
      ASSERT_TRUE(plakette);
      const auto& kasten = std::get<oberflaeche::BehaelterDaten>(plakette->pfad[plakette->pfad.size() - 2]->daten);
      const auto optik = kasten.optik.fn(app::aktuelles_thema());
      EXPECT_EQ(optik.text, app::aktuelle_farben().warnung) << f.stil << hell;
      EXPECT_EQ(optik.hintergrund, oberflaeche::mit_alpha(app::aktuelle_farben().warnung, 0.16f)) << f.stil << hell;
      EXPECT_EQ(optik.rahmen.radius, oberflaeche::Radius(f.radius)) << f.stil << hell;
    }
}

// The list's preview and the Details figures are kept by the chapter text: typed text shows in
// both at the next build, a text changed beside the editor after the next message.
TEST_F(Schreiben, VorschauUndDetailsFolgenDemText) {
  app::Anwendung a;
  app::band_einsetzen(a, kern::demo_buch(), {"Demo-Buch", std::nullopt});
  const El vorher = app::schreiben_seite(a);
  // Makes sure that the demo book does not contain the test word, so that finding it later can
  // only come from the typed text.
  ASSERT_FALSE(oberflaeche::finde_text_teil(vorher, "Zqx"));
  ASSERT_FALSE(oberflaeche::finde_text_teil(vorher, "@kap:zqx"));
  // The typed text holds a reference to a chapter that does not exist. It shows both the preview,
  // which repeats the text, and the details, which report the missing target.
  app::aktualisieren(a, n::EditorAktion{texteditor::handlung::Aendern{texteditor::aenderung::Text{"Zqx @kap:zqx\n\n"}}});
  const El getippt = app::schreiben_seite(a);
  EXPECT_TRUE(oberflaeche::finde_text_teil(getippt, "Zqx @kap:zqx"));
  EXPECT_TRUE(hat_text(getippt, "✗ @kap:zqx (Ziel fehlt)"));

  app::editor_zurueckschreiben(a);
  kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, "kap-01");
  // Changes the book directly, past the editor and its messages. The typed text was moved into the
  // book first and is replaced here.
  k->text = "Anders\n";
  // The choice of tab has nothing to do with the text; it only serves as the next message, after
  // which the kept preview and figures have to be renewed.
  app::aktualisieren(a, n::DetailsReiterWaehlen{0});
  const El danach = app::schreiben_seite(a);
  EXPECT_TRUE(hat_text(danach, "Anders"));
  EXPECT_FALSE(hat_text(danach, "✗ @kap:zqx (Ziel fehlt)"));
  EXPECT_TRUE(hat_text(danach, "Keine Querverweise im Text"));
}

}  // namespace

// A long part's chapter list keeps live cards only near sight: each card's key follows what it
// shows, so text typed into the open chapter changes its card's key alone, and the card built for
// a row is that chapter's.
TEST_F(Schreiben, LangeKapitellisteErneuertNurDieGeaenderteKarte) {
  std::vector<kern::Kapitel> kapitel;
  for (int i = 0; i < 300; ++i)
    kapitel.push_back(kern::kapitel_neu("k" + std::to_string(i), "Abschnitt " + std::to_string(i), "teil-9.md", "Ein Satz."));
  kern::Buch buch;
  buch.teile.push_back(teil("teil-9", "Lang", "teil-9.md", kapitel));
  const app::Textzahlen zahlen(buch);
  // Points into buch, as the book stays in place and unchanged for all the lists below.
  const kern::Teil* lang = &buch.teile[0];
  // gezeigt is the open chapter with the text from the editor, or null when the book's own text is
  // to be shown.
  auto liste = [&](const kern::Kapitel* gezeigt, std::string_view aktuell) {
    return kartenliste(app::kapitel_liste(lang, aktuell, n::NeuesKapitelDialog{}, {}, zahlen, gezeigt));
  };
  const auto vorher = liste(nullptr, "k0");
  ASSERT_EQ(vorher.schluessel.size(), 300u);
  // Each row's version equals its key, so a card whose content changes counts as a new row, and
  // the others can stay as they are.
  EXPECT_EQ(vorher.fassungen, vorher.schluessel);
  const El karte(vorher.bauen(7));
  EXPECT_TRUE(hat_text(karte, "Abschnitt 7"));
  EXPECT_EQ(gesendet<n::KapitelWaehlen>(oberflaeche::druecke(*oberflaeche::finde_text(karte, "Abschnitt 7"))).kapitel, "k7");

  // A copy, so the book keeps the old text and the difference can only reach the list through
  // gezeigt. It has the id k0, which ties it to the first row.
  kern::Kapitel im_editor = lang->kapitel[0];
  im_editor.text = "Ein anderer Satz.";
  const auto getippt = liste(&im_editor, "k0");
  EXPECT_NE(getippt.schluessel[0], vorher.schluessel[0]);
  EXPECT_TRUE(std::equal(getippt.schluessel.begin() + 1, getippt.schluessel.end(), vorher.schluessel.begin() + 1));
  const auto gewechselt = liste(nullptr, "k5");
  // Moving the selection from k0 to k5 changes two cards, the one that loses the highlight and the
  // one that gains it. All other keys have to stay the same.
  for (std::size_t i = 0; i < 300; ++i) EXPECT_EQ(gewechselt.schluessel[i] != vorher.schluessel[i], i == 0 || i == 5) << i;
}

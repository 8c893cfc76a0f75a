// The top bar and the status bar as element trees: what they show for a state, and the message
// each control sends.
#include <gtest/gtest.h>

#include "app/ui/zusatz/bausteine.hpp"
#include "app/main/kopfleiste.hpp"
#include "app/design/optik.hpp"
#include "app/main/statusleiste.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using El = oberflaeche::Element<app::Nachricht>;
using oberflaeche::Art;
using oberflaeche::Knoten;
namespace n = app::nachrichten;

// The expected word counts are joined with this narrow no-break space, U+202F, so an ordinary
// space between the digit groups would not match.
const std::string s = "\u202F";

// Looks up the element with this label, presses it and returns the message it sends. Because the
// function returns a value it can't use the ASSERT macros, so a missing label or a control that
// sends nothing is recorded as a failure and OrdnerOeffnen fills in. The test has failed by then,
// even where OrdnerOeffnen is the message the caller expects.
app::Nachricht gedrueckt(const El& wurzel, std::string_view beschriftung) {
  auto f = oberflaeche::finde_text(wurzel, beschriftung);
  EXPECT_TRUE(f) << beschriftung;
  if (!f) return n::OrdnerOeffnen{};
  auto m = oberflaeche::druecke(*f);
  EXPECT_TRUE(m) << beschriftung;
  return m ? *m : app::Nachricht(n::OrdnerOeffnen{});
}

bool hat_text(const El& wurzel, std::string_view t) { return oberflaeche::finde_text(wurzel, t).has_value(); }

// The element right above the found one.
const Knoten& eltern(const oberflaeche::Fund<app::Nachricht>& f, std::size_t stufen = 1) {
  // The path runs from the outside in and ends with the found element, so in a path of five nodes
  // one step up is index 3 and two steps up is index 2. The reference points into the searched
  // tree, which has to outlive it.
  return *f.pfad.at(f.pfad.size() - 1 - stufen);
}

// A container's look is a function of the theme, so it is worked out here with the theme in force
// at the time of the call. A node that holds no container data makes std::get throw.
oberflaeche::BehaelterOptik optik_von(const Knoten& k) {
  return std::get<oberflaeche::BehaelterDaten>(k.daten).optik.fn(app::aktuelles_thema());
}

// Switches the design for the whole process, and it stays in force until the next call. Tests that
// compare colours therefore call this first and read the expected colours afterwards.
void familie(const char* stil, bool hell = false) {
  app::Designwahl w;
  w.stil = stil;
  w.hell = hell;
  app::design_anwenden(w);
}

// The open volume is copied out of the list before the list is moved on, and it is the first
// entry. By default the list holds one book without a path.
El kopf(app::Bereich b, bool ungespeichert, std::vector<app::BandEintrag> baende = {{"Demo-Buch", std::nullopt}}) {
  app::BandEintrag aktuell = baende.at(0);
  return app::kopfleiste(b, ungespeichert, std::move(baende), aktuell, n::Speichern{}, n::BefehlspaletteOeffnen{});
}

// Each tab is pressed in turn and has to send its own area, while only the tab of the area passed
// in, Zahlen, may wear the highlight.
TEST(Kopfleiste, ReiterSendenIhrenBereichUndDerAktuelleIstMarkiert) {
  familie("zandorel");
  const char* namen[] = {"Schreiben", "Bauen", "Prüfen", "Zahlen", "Cover"};
  const El k = kopf(app::Bereich::Zahlen, false);
  for (int i = 0; i < 5; ++i) {
    const app::Nachricht m = gedrueckt(k, namen[i]);
    ASSERT_TRUE(m.als<n::BereichWaehlen>()) << namen[i];
    // The loop index is cast to the area, so the labels above must stand in the order of the
    // enumerators: "Zahlen" at index 3 has to be Bereich::Zahlen.
    EXPECT_EQ(m.als<n::BereichWaehlen>()->bereich, static_cast<app::Bereich>(i));
    const auto f = oberflaeche::finde_text(k, namen[i]);
    const Knoten* knopf = nullptr;
    // The loop doesn't stop at the first button, so the innermost one around the label is kept.
    for (const Knoten* p : f->pfad)
      if (p->art == Art::Knopf) knopf = p;
    ASSERT_NE(knopf, nullptr);
    const auto optik = std::get<oberflaeche::KnopfDaten>(knopf->daten).optik.fn(app::aktuelles_thema(),
                                                                                 oberflaeche::KnopfStatus::Ruhend);
    // Comparing two truth values checks both directions: tab 3 must have the highlight colour and
    // the other four must not.
    EXPECT_EQ(optik.hintergrund == app::aktuelle_farben().karte_hervor, i == 3) << namen[i];
  }
}

// The corner radius depends on the design family but not on light or dark, while the colours are
// read anew after each switch.
TEST(Kopfleiste, ReiterleisteJeFamilie) {
  for (const auto& [stil, radius] : {std::pair{"zandorel", 8.0f}, {"breeze", 4.0f}, {"fluent", 4.0f}}) {
    for (bool hell : {false, true}) {
      familie(stil, hell);
      const El k = kopf(app::Bereich::Schreiben, false);
      const auto f = oberflaeche::finde_text(k, "Schreiben");
      // The strip is the box around the row of the five tabs.
      const Knoten* leiste = nullptr;
      // Starts at 1 because the strip is the node before the row in the path. The row is
      // recognised by having exactly five children, so adding or removing a tab leaves the strip
      // unfound until this number follows.
      for (std::size_t i = 1; i < f->pfad.size(); ++i)
        if (f->pfad[i]->art == Art::Zeile && f->pfad[i]->kinder.size() == 5) leiste = f->pfad[i - 1];
      ASSERT_NE(leiste, nullptr);
      const auto o = optik_von(*leiste);
      EXPECT_EQ(o.hintergrund, app::aktuelle_farben().eingelassen) << stil;
      EXPECT_EQ(o.rahmen.radius, oberflaeche::Radius(radius)) << stil;
      EXPECT_EQ(o.rahmen.farbe, oberflaeche::mit_alpha(app::aktuelle_farben().rand, 0.55f)) << stil;
    }
  }
}

// The save button exists only while there are unsaved changes; the search button is there in both
// states and in different areas.
TEST(Kopfleiste, SpeichernNurWennUngespeichertSuchenImmer) {
  const El sauber = kopf(app::Bereich::Schreiben, false);
  EXPECT_FALSE(hat_text(sauber, "● Speichern"));
  EXPECT_TRUE(gedrueckt(sauber, "Suchen").als<n::BefehlspaletteOeffnen>());
  EXPECT_TRUE(hat_text(sauber, "Strg+K"));
  EXPECT_TRUE(hat_text(sauber, "⌕"));
  EXPECT_TRUE(oberflaeche::finde_text(sauber, "Befehl, Kapitel oder Einstellung finden  ·  Strg+K"));

  const El offen = kopf(app::Bereich::Bauen, true);
  EXPECT_TRUE(gedrueckt(offen, "● Speichern").als<n::Speichern>());
  EXPECT_TRUE(hat_text(offen, "Speichern und die alte Fassung als nummerierte Sicherung ablegen  ·  Strg+S"));
  EXPECT_TRUE(gedrueckt(offen, "Suchen").als<n::BefehlspaletteOeffnen>());
}

TEST(Kopfleiste, BandlisteZeigtDenOffenenBandUndWechselt) {
  // The open volume is the second entry, so a list that simply marked the first one would fail
  // here.
  const std::vector<app::BandEintrag> baende{{"Band 2", "/reihe/band-2"}, {"Band 1", "/reihe/band-1"}};
  const El k = app::kopfleiste(app::Bereich::Schreiben, false, baende, baende[1], n::Speichern{},
                               n::BefehlspaletteOeffnen{});
  const auto liste = oberflaeche::finde_art(k, Art::Auswahl);
  ASSERT_TRUE(liste);
  const auto& d = std::get<oberflaeche::AuswahlDaten>(liste->knoten().daten);
  EXPECT_EQ(d.eintraege, (std::vector<std::string>{"Band 2", "Band 1"}));
  EXPECT_EQ(d.gewaehlt, 1u);
  EXPECT_EQ(d.textgroesse, 13);
  // Choosing works by position, but the message carries the whole entry: position 0 has to send
  // "Band 2" with its path.
  const auto m = oberflaeche::waehle(*liste, 0);
  ASSERT_TRUE(m && m->als<n::BandWechseln>());
  EXPECT_EQ(m->als<n::BandWechseln>()->band, baende[0]);
  // The keyboard reaches the list: the up arrow chooses the entry above the open volume.
  const auto taste = app::fokus_taste<app::Nachricht>(k.k, Qt::Key_Up);
  ASSERT_TRUE(taste && taste->als<n::BandWechseln>());
  EXPECT_EQ(taste->als<n::BandWechseln>()->band, baende[0]);
}

TEST(Kopfleiste, ReiterUndKnoepfeSindMitDerTastaturErreichbar) {
  // Built as unsaved, since otherwise there would be no save button to look for.
  const El k = kopf(app::Bereich::Schreiben, true);
  for (const char* t : {"Schreiben", "Cover", "● Speichern", "Suchen"}) {
    const auto f = oberflaeche::finde_text(k, t);
    ASSERT_TRUE(f) << t;
    const app::FokusDaten* d = nullptr;
    // The type is compared before the cast because any_cast to a reference throws on any other
    // type. As with the tabs, the innermost match on the path is kept.
    for (const Knoten* p : f->pfad)
      if (const auto* e = std::get_if<oberflaeche::EigenesDaten>(&p->daten); e && e->typ == typeid(app::Fokussierbar))
        d = &std::any_cast<const app::FokusDaten&>(e->daten);
    ASSERT_NE(d, nullptr) << t;
    EXPECT_TRUE(d->klick) << t;
  }
}

// Writing page data with a fixed place and status text; a goal of 0 stands for no goal. The column
// has four digits so that a test can see it printed without a group separator, unlike the word
// count.
app::StatusleistenDaten schreibseite(std::uint64_t woerter, std::uint64_t ziel) {
  app::StatusleistenDaten d;
  d.schreibseite = true;
  d.zeile = 12;
  d.spalte = 3456;
  d.woerter = woerter;
  d.wortziel = ziel;
  d.status = "„Band“ geöffnet";
  return d;
}

// The goal bar's track and fill beside the word count text.
std::pair<const Knoten*, const Knoten*> zielbalken(const El& leiste, std::string_view wortzahl) {
  const auto f = oberflaeche::finde_text(leiste, wortzahl);
  if (!f) return {nullptr, nullptr};
  const Knoten& reihe = eltern(*f);
  // Without a goal the row holds nothing beside the count, and the pair of null pointers tells the
  // caller so. Otherwise the second child is the track and the track's first child is the fill;
  // both pointers lead into the caller's tree.
  if (reihe.kinder.size() < 2) return {nullptr, nullptr};
  return {&reihe.kinder[1], &reihe.kinder[1].kinder.at(0)};
}

TEST(Statusleiste, WortzahlMitZielUndBalken) {
  familie("zandorel");
  struct Fall {
    std::uint64_t woerter, ziel;
    std::string text;
    float fuellung;
    bool erreicht;
  };
  // The fill is the reached share of a 52 wide track: 1500 of 2000 is 0.75, which gives 39. At
  // 2500 of 2000 it stops at 52 instead of growing past the track. Meeting the goal exactly
  // already counts as reached and changes the colour.
  const Fall faelle[] = {
      {1500, 2000, "1" + s + "500 / 2" + s + "000 Wörter", 39, false},
      {2500, 2000, "2" + s + "500 / 2" + s + "000 Wörter", 52, true},
      {2000, 2000, "2" + s + "000 / 2" + s + "000 Wörter", 52, true},
      {0, 250, "0 / 250 Wörter", 0, false},
  };
  for (const Fall& f : faelle) {
    const El leiste = app::statusleiste(schreibseite(f.woerter, f.ziel));
    const auto [spur, fuell] = zielbalken(leiste, f.text);
    ASSERT_TRUE(spur) << f.text;
    EXPECT_EQ(spur->masse.breite, oberflaeche::fest(52));
    EXPECT_EQ(fuell->masse.breite, oberflaeche::fest(f.fuellung)) << f.text;
    EXPECT_EQ(optik_von(*fuell).hintergrund, f.erreicht ? app::aktuelle_farben().erfolg : app::aktuelle_farben().akzent);
    EXPECT_EQ(optik_von(*spur).hintergrund, oberflaeche::mit_alpha(app::aktuelle_farben().rand, 0.55f));
  }
  // With no goal, a seven-digit count gets two separators, and both the bar and the " / " are left
  // out.
  const El ohne_ziel = app::statusleiste(schreibseite(1234567, 0));
  const auto [spur, fuell] = zielbalken(ohne_ziel, "1" + s + "234" + s + "567 Wörter");
  EXPECT_EQ(spur, nullptr);
  EXPECT_FALSE(oberflaeche::finde_text_teil(ohne_ziel, " / "));
  EXPECT_TRUE(hat_text(ohne_ziel, "Zeile 12, Spalte 3456"));
  EXPECT_TRUE(hat_text(ohne_ziel, "„Band“ geöffnet"));
}

// The texts of the right-hand row, and how many dividers it holds, in order.
std::vector<std::string> rechts(const El& leiste) {
  const auto f = oberflaeche::finde_text(leiste, "☕ Unterstützen");
  std::vector<std::string> teile;
  // Two steps above the support label lies the row itself. A child without any text is taken for a
  // divider and noted as "|".
  for (const Knoten& kind : eltern(*f, 2).kinder) {
    const std::string t = oberflaeche::alle_texte(kind);
    teile.push_back(t.empty() ? "|" : t);
  }
  return teile;
}

TEST(Statusleiste, AusserhalbDerSchreibseiteNurPruefungUndUnterstuetzen) {
  app::StatusleistenDaten d;
  d.sprachstand = app::Sprachstand::Bereit;
  EXPECT_EQ(rechts(app::statusleiste(d)),
            (std::vector<std::string>{"|", "Sprachprüfung bereit", "|", "☕ Unterstützen"}));
  EXPECT_TRUE(gedrueckt(app::statusleiste(d), "☕ Unterstützen").als<n::SpendenSeiteOeffnen>());
  d.schreibseite = true;
  d.woerter = 3;
  // Line and column were not set, so this also pins their defaults to 1 and 1. On the writing page
  // the row starts with the place; without it, it starts with a divider.
  EXPECT_EQ(rechts(app::statusleiste(d)), (std::vector<std::string>{"Zeile 1, Spalte 1", "|", "3 Wörter", "|",
                                                                    "Sprachprüfung bereit", "|", "☕ Unterstützen"}));
}

TEST(Statusleiste, SpeicherstandJeFall) {
  for (const char* stil : {"zandorel", "breeze", "fluent"}) {
    familie(stil, true);
    const auto& f = app::aktuelle_farben();
    struct Fall {
      bool demo, ungespeichert;
      const char* wort;
      oberflaeche::Farbe punkt;
      app::Artkennung variante;
    };
    // The demo book takes precedence over the unsaved flag, which is why its two rows expect the
    // same. The table is built inside the loop, after the switch of family, so that its colours
    // belong to that family.
    const Fall faelle[] = {
        {true, true, "Demo-Buch", f.text_leise, app::artkennung<n::OrdnerOeffnen>},
        {true, false, "Demo-Buch", f.text_leise, app::artkennung<n::OrdnerOeffnen>},
        {false, true, "Ungespeichert", f.warnung, app::artkennung<n::Speichern>},
        {false, false, "Gespeichert", f.erfolg, app::artkennung<n::ZeitleisteOeffnen>},
    };
    for (const Fall& fall : faelle) {
      app::StatusleistenDaten d;
      d.demo = fall.demo;
      d.ungespeichert = fall.ungespeichert;
      const El leiste = app::statusleiste(d);
      EXPECT_EQ(gedrueckt(leiste, fall.wort).art(), fall.variante) << stil << " " << fall.wort;
      const auto wort = oberflaeche::finde_text(leiste, fall.wort);
      // The dot is the first child of the row that holds the word.
      const Knoten& punkt = eltern(*wort).kinder.at(0);
      EXPECT_EQ(punkt.masse.breite, oberflaeche::fest(7));
      EXPECT_EQ(optik_von(punkt).hintergrund, fall.punkt) << stil << " " << fall.wort;
    }
  }
}

TEST(Statusleiste, SprachpruefungJeZustand) {
  familie("zandorel");
  const auto& f = app::aktuelle_farben();
  struct Fall {
    app::Sprachstand stand;
    std::uint64_t hinweise;
    std::string text;
    oberflaeche::Farbe punkt;
    bool einstellungen;
  };
  // The number of findings counts only in the state Geprueft: the 5 and the 9 in other states must
  // not show up in the text. One finding takes the singular, none has a wording and colour of its
  // own, and 1234 is printed without a separator.
  const Fall faelle[] = {
      {app::Sprachstand::Aus, 5, "Sprachprüfung aus", f.text_leise, true},
      {app::Sprachstand::NichtErreichbar, 0, "Sprachprüfung nicht erreichbar", f.warnung, true},
      {app::Sprachstand::Laeuft, 0, "Sprachprüfung läuft …", f.akzent, false},
      {app::Sprachstand::Bereit, 9, "Sprachprüfung bereit", f.erfolg, false},
      {app::Sprachstand::Geprueft, 0, "Keine Hinweise", f.erfolg, false},
      {app::Sprachstand::Geprueft, 1, "1 Hinweis", f.warnung, false},
      {app::Sprachstand::Geprueft, 1234, "1234 Hinweise", f.warnung, false},
  };
  for (const Fall& fall : faelle) {
    app::StatusleistenDaten d;
    d.sprachstand = fall.stand;
    d.hinweise = fall.hinweise;
    const El leiste = app::statusleiste(d);
    const app::Nachricht m = gedrueckt(leiste, fall.text);
    // When the check is off or can't be reached, a click leads to the settings; in the other
    // states it opens the details tab with index 3.
    if (fall.einstellungen) {
      EXPECT_TRUE(m.als<n::EinstellungenOeffnen>()) << fall.text;
    } else {
      ASSERT_TRUE(m.als<n::DetailsReiterWaehlen>()) << fall.text;
      EXPECT_EQ(m.als<n::DetailsReiterWaehlen>()->reiter, 3);
    }
    const auto wort = oberflaeche::finde_text(leiste, fall.text);
    EXPECT_EQ(optik_von(eltern(*wort).kinder.at(0)).hintergrund, fall.punkt) << fall.text;
  }
}

}  // namespace

// The side panel's Stil page as element trees: the five helpers with their switches and
// rating bars, the score's bar colours, the categories, the filler phrases and openings.
#include <fmt/format.h>

#include "app/design/design.hpp"
#include "app/main/stilseite.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "seitenleiste_fixture.hpp"

namespace {

using namespace seitenleiste_test;
namespace n = app::nachrichten;

// The rating bars: boxes 44 wide.
std::vector<app::Farbe> bewertungen(const oberflaeche::Knoten& k) {
  std::vector<app::Farbe> farben;
  // Width is the only mark of a rating bar, so another box 44 wide would be counted too. The fill
  // is dereferenced unchecked: a bar must have a background.
  if (k.art == oberflaeche::Art::Behaelter && k.masse.breite == oberflaeche::fest(44))
    farben.push_back(*std::get<oberflaeche::BehaelterDaten>(k.daten).optik.fn(app::aktuelles_thema()).hintergrund);
  // The node comes before its children, so the colours stand in tree order and tests may index
  // them.
  for (const auto& kind : k.kinder)
    for (app::Farbe f : bewertungen(kind)) farben.push_back(f);
  return farben;
}

// The colour of the first progress bar of the given height.
std::optional<app::Farbe> balkenfarbe(const oberflaeche::Knoten& k, float hoehe) {
  if (k.art == oberflaeche::Art::Fortschritt && k.masse.hoehe == oberflaeche::fest(hoehe))
    return std::get<oberflaeche::FortschrittDaten>(k.daten).optik.fn(app::aktuelles_thema()).balken;
  // Depth first, stopping at the first match; no bar of that height gives nullopt, which compares
  // unequal to every expected colour.
  for (const auto& kind : k.kinder)
    if (auto f = balkenfarbe(kind, hoehe)) return f;
  return std::nullopt;
}

// A note of 2 gives a fully rated page, while 0 switches it to "Zu wenig Text". The fractions
// reappear on the page as percentages: 0.2 as "20 %" and 0.4 as "40 %".
kern::StilAnalyse analyse(std::uint8_t gesamtwert = 60) {
  kern::StilAnalyse s;
  s.note = 2;
  s.gesamtwert = gesamtwert;
  s.anteil_lange_saetze = 0.2f;
  s.kategorien = {{"Gedankenstriche", "2 je 1000 Wörter", std::nullopt, 0.9f, 10},
                  {"Satzlänge", "ausgewogen", std::string("Mehr kurze Sätze."), 0.4f, 10}};
  return s;
}

class Stilseite : public Seitenleiste {
 protected:
  // stil reads the helper switches from the state and the figures from its argument, so the
  // chapter's own text hardly matters here.
  void SetUp() override { oeffnen("Text."); }
  El stil(const kern::StilAnalyse& s) { return app::stil_seite(a, s); }
};

TEST_F(Stilseite, HelferSchalterUndBewertungen) {
  a.konfig.stilhelfer = {};
  El e = stil(analyse());
  // With no helper switched on there are no rating bars, although the analysis carries ratings.
  EXPECT_TRUE(bewertungen(e.k).empty());
  const auto kasten = oberflaeche::finde_art(e, oberflaeche::Art::Kontrollkasten);
  ASSERT_TRUE(kasten);
  EXPECT_FALSE(std::get<oberflaeche::KontrollkastenDaten>(kasten->knoten().daten).angekreuzt);
  // The message names a helper by its index, and the first checkbox in the tree stands for index
  // 0.
  EXPECT_EQ(gesendet<n::StilhelferUmschalten>(oberflaeche::umschalten(*kasten)).helfer, 0);
  EXPECT_TRUE(oberflaeche::druecke(*oberflaeche::finde_text(e, "Alle ausschalten (zum Schreiben)"))->als<n::StilhelferAlleAus>());

  // Füllformeln has no category, an unknown key changes nothing.
  a.konfig.stilhelfer = {"lange-saetze", "fuellformeln", "unbekannt", "gedankenstriche"};
  e = stil(analyse());
  const auto farben = bewertungen(e.k);
  // Four keys are set but two bars appear. The assertion has to stop the test here, because the
  // next lines index the vector.
  ASSERT_EQ(farben.size(), 2u);
  // 0.9 is the rating of "Gedankenstriche", whose key comes last in the setting. Its bar is still
  // first, so the order is the page's own and not the setting's.
  EXPECT_EQ(farben[0], app::bewertungsfarbe(0.9f));
  EXPECT_EQ(farben[1], (app::Farbe{240 / 255.0f, 196 / 255.0f, 50 / 255.0f, 1}));
  EXPECT_TRUE(hat_text(e, "20 % der Sätze"));

  kern::StilAnalyse zu_wenig = analyse();
  zu_wenig.note = 0;
  e = stil(zu_wenig);
  // The helpers are still on and the categories still filled; the note of 0 alone takes the bars
  // and the "MERKMALE" section away.
  EXPECT_TRUE(bewertungen(e.k).empty());
  EXPECT_TRUE(hat_text(e, "Zu wenig Text"));
  EXPECT_TRUE(oberflaeche::finde_text_teil(e, "(hier 0 Wörter, 0 Sätze)"));
  EXPECT_FALSE(hat_text(e, "MERKMALE"));
}

// The colours are compared exactly, so both ends of the scale must give the pure end colour
// without a rounding remainder.
TEST_F(Stilseite, BewertungsfarbeVonRotUeberBernsteinZuGruen) {
  EXPECT_EQ(app::bewertungsfarbe(0), (app::Farbe{222 / 255.0f, 70 / 255.0f, 70 / 255.0f, 1}));
  EXPECT_EQ(app::bewertungsfarbe(1), (app::Farbe{72 / 255.0f, 178 / 255.0f, 96 / 255.0f, 1}));
}

TEST_F(Stilseite, PunktzahlUndKategorieFarben) {
  const oberflaeche::Palette& p = app::aktuelles_thema().palette;
  struct Fall { std::uint8_t wert; app::Farbe farbe; };
  // The pairs straddle the limits: green from 70, the primary colour from 52, warning from 36,
  // danger below that.
  for (const Fall& f : {Fall{70, p.erfolg}, Fall{69, p.primaer}, Fall{52, p.primaer}, Fall{51, p.warnung},
                        Fall{36, p.warnung}, Fall{35, p.gefahr}})
    EXPECT_EQ(balkenfarbe(stil(analyse(f.wert)).k, 6), f.farbe) << int(f.wert);
  struct Merkmal { float wertung; app::Farbe farbe; };
  // The lower limits belong to the better colour: 0.66 is already green and 0.33 already warning,
  // while 0.3299 falls to danger.
  for (const Merkmal& m : {Merkmal{0.66f, p.erfolg}, Merkmal{0.33f, p.warnung}, Merkmal{0.3299f, p.gefahr}}) {
    kern::StilAnalyse s = analyse();
    // One category only, so that the first bar of height 3 is certain to be its own. The score's
    // bar is told apart by its height of 6.
    s.kategorien = {{"Stimme", "wenig", std::nullopt, m.wertung, 10}};
    EXPECT_EQ(balkenfarbe(stil(s).k, 3), m.farbe) << m.wertung;
  }
  const El e = stil(analyse(60));
  EXPECT_TRUE(hat_text(e, "60"));
  EXPECT_TRUE(hat_text(e, "Überwiegend natürlich"));
  EXPECT_TRUE(hat_text(e, "Mehr kurze Sätze."));
  EXPECT_TRUE(hat_text(e, "40 %"));
}

TEST_F(Stilseite, FuellformelnSuchenUndSatzanfaenge) {
  kern::StilAnalyse s = analyse();
  for (int i = 0; i < 11; ++i) s.floskeln.push_back({fmt::format("floskel {}", i), 2});
  // Put in front of the eleven others this makes twelve phrases. The list shows ten: this one and
  // floskel 0 to 8, so floskel 9 is the first left out.
  s.floskeln.insert(s.floskeln.begin(), {"nicht nur … sondern auch", 3});
  s.satzanfaenge = {{"Der", 3}, {"Die", 2}};
  El e = stil(s);
  EXPECT_EQ(gesendet<n::SucheMitText>(oberflaeche::druecke(*oberflaeche::finde_text(e, "„nicht nur … sondern auch“"))).text,
            "nicht nur");
  EXPECT_TRUE(hat_text(e, "„floskel 8“"));
  EXPECT_FALSE(hat_text(e, "„floskel 9“"));
  // A most frequent opening with 3 uses does not bring up the section. With 4 it appears and also
  // lists "Die" with 2, so the limit is not applied to each entry.
  EXPECT_FALSE(hat_text(e, "HÄUFIGSTE SATZANFÄNGE"));
  s.satzanfaenge = {{"Der", 4}, {"Die", 2}};
  e = stil(s);
  EXPECT_TRUE(hat_text(e, "„Der“ 4× · „Die“ 2×"));
  EXPECT_EQ(app::suchbegriff("nicht nur … das"), "nicht nurdas");
}

}  // namespace

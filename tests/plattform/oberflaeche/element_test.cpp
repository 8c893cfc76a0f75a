// Element trees looked at without a display: finding by text or id and the messages of presses.

#include <gtest/gtest.h>

#include "plattform/oberflaeche/suche.hpp"
#include "test_nachricht.hpp"

using namespace probe;
using oberflaeche::Art;
using oberflaeche::Laenge;

namespace {

// Equality looks at kuerzel alone. In beispiel the selected value {"en", "?"} therefore equals the
// entry {"en", "Englisch"}, although the names differ.
struct Sprache {
    std::string kuerzel, name;
    bool operator==(const Sprache& o) const { return kuerzel == o.kuerzel; }
};

// Builds the tree the first three tests search. With speichern_erlaubt false, bei_druck_vielleicht
// gets an empty optional, so the button exists but has no message. The tests find their targets by
// label, id or kind, so a change to a label or a second selection or slider here can change what
// they find.
El beispiel(bool speichern_erlaubt) {
    return spalte({
               text("Kapitel 1").groesse(20).halbfett(),
               zeile({
                   knopf(text("● Speichern")).bei_druck_vielleicht(
                       speichern_erlaubt ? std::optional<Nachricht>(Speichern{}) : std::nullopt),
                   platz_fuellen(),
                   knopf(text("Fünf")).bei_druck(Zahl{5}),
               }),
               textfeld("Suchen …", "abc").id("suchfeld").bei_eingabe([](std::string s) { return Tippen{s}; })
                   .bei_absenden(Zahl{1}),
               kontrollkasten("Hell", true).bei_umschalten([](bool b) { return Schalten{b}; }),
               auswahl(std::vector<Sprache>{{"de", "Deutsch"}, {"en", "Englisch"}}, std::optional<Sprache>({"en", "?"}),
                       [](const Sprache& s) { return s.name; }, [](const Sprache& s) { return Tippen{s.kuerzel}; }),
               regler(0, 10, 3, [](double w) { return Zahl{static_cast<int>(w)}; }),
               mausbereich(text("Rechts")).bei_rechts_an([](oberflaeche::Punkt p) { return Punkt{p.x, p.y}; }),
           })
        .abstand(8);
}

}  // namespace

TEST(Elemente, FindenNachTextUndDrueckenGibtDieNachrichtDesKnopfs) {
    const El el = beispiel(true);
    // The text is what is searched for, but the press on the match yields the message of the
    // button around it.
    auto k = oberflaeche::finde_text(el, "● Speichern");
    ASSERT_TRUE(k);
    EXPECT_EQ(oberflaeche::druecke(*k), Nachricht(Speichern{}));
    auto f = oberflaeche::finde_text(el, "Fünf");
    ASSERT_TRUE(f);
    EXPECT_EQ(oberflaeche::druecke(*f), Nachricht(Zahl{5}));
    EXPECT_FALSE(oberflaeche::finde_text(el, "Speichern"));  // the whole text must match
    // The partial search accepts "Speichern" inside "● Speichern", which the full search above
    // rejects because of the leading symbol.
    EXPECT_TRUE(oberflaeche::finde_text_teil(el, "Speichern"));
}

TEST(Elemente, KnopfOhneNachrichtIstAusgeschaltet) {
    const El el = beispiel(false);
    auto k = oberflaeche::finde_text(el, "● Speichern");
    ASSERT_TRUE(k);
    // The button is still found by its text; only the press comes back empty.
    EXPECT_EQ(oberflaeche::druecke(*k), std::nullopt);
    // A text outside any button sends nothing.
    EXPECT_EQ(oberflaeche::druecke(*oberflaeche::finde_text(el, "Kapitel 1")), std::nullopt);
}

TEST(Elemente, EingabeUmschaltenWahlUndRegler) {
    const El el = beispiel(true);
    auto feld = oberflaeche::finde_id(el, "suchfeld");
    ASSERT_TRUE(feld);
    // The input handler receives the whole new content, not the added letter: the field holds
    // "abc" and the message carries "abcd".
    EXPECT_EQ(oberflaeche::eingeben(*feld, "abcd"), Nachricht(Tippen{"abcd"}));
    EXPECT_EQ(oberflaeche::absenden(*feld), Nachricht(Zahl{1}));
    // The box is built checked, so toggling passes the opposite value, false, to the handler.
    EXPECT_EQ(oberflaeche::umschalten(*oberflaeche::finde_art(el, Art::Kontrollkasten)), Nachricht(Schalten{false}));

    auto wahl = oberflaeche::finde_art(el, Art::Auswahl);
    ASSERT_TRUE(wahl);
    const auto& d = std::get<oberflaeche::AuswahlDaten>(wahl->knoten().daten);
    // The element data holds only the display names made by the name closure, in the order of the
    // values.
    EXPECT_EQ(d.eintraege, (std::vector<std::string>{"Deutsch", "Englisch"}));
    EXPECT_EQ(d.gewaehlt, 1u);  // found by the values' own equality
    // An index is turned back into its value before the message is made: 0 gives the first
    // language and thus "de". With two entries, 2 is one past the end and gives no message.
    EXPECT_EQ(oberflaeche::waehle(*wahl, 0), Nachricht(Tippen{"de"}));
    EXPECT_EQ(oberflaeche::waehle(*wahl, 2), std::nullopt);

    // The slider reports a double, and its closure cuts it to an int, so 7.0 arrives as 7.
    EXPECT_EQ(oberflaeche::schiebe(*oberflaeche::finde_art(el, Art::Regler), 7.0), Nachricht(Zahl{7}));
    auto rechts = oberflaeche::finde_text(el, "Rechts");
    EXPECT_EQ(oberflaeche::rechts_druecke(*rechts, {12, 34}), Nachricht(Punkt{12, 34}));
}

TEST(Elemente, BausteineSetzenIhreEigenschaften) {
    const El z = zeile({platz_breite(fest(10)), text("x")}).abstand(4).innenabstand({14, 4, 14, 14}).max_breite(720);
    EXPECT_EQ(z.k.masse.abstand, 4);
    EXPECT_EQ(z.k.masse.innenabstand, oberflaeche::Innenabstand(14, 4, 14, 14));
    EXPECT_EQ(z.k.masse.max_breite, 720);
    EXPECT_EQ(z.k.kinder[0].masse.breite, fest(10));
    // Two values stand for a repeated pair: (3, 12) is the same as (3, 12, 3, 12).
    EXPECT_EQ(oberflaeche::Innenabstand(3, 12), oberflaeche::Innenabstand(3, 12, 3, 12));

    El t = text("a");
    // The setters change t itself, so the chain's result can be dropped and t read afterwards.
    t.mono().groesse(12).farbe(oberflaeche::farbe_hex(0xff0000)).ohne_umbruch();
    const auto& td = std::get<oberflaeche::TextDaten>(t.k.daten);
    EXPECT_EQ(td.schrift.familie, oberflaeche::Schrift::Familie::Mono);
    EXPECT_EQ(td.groesse, 12);
    // No call above names a line height, so this is the value plain text ends up with; rich text,
    // checked below, has 1.5 instead.
    EXPECT_FLOAT_EQ(td.zeilenhoehe, 1.3f);
    EXPECT_EQ(td.umbruch, oberflaeche::Umbruch::Keiner);
    EXPECT_FLOAT_EQ(std::get<oberflaeche::ReichtextDaten>(reichtext({}).k.daten).zeilenhoehe, 1.5f);

    const El tip = tooltip(text("a"), text("Hinweis"), oberflaeche::TooltipLage::Rechts);
    // The gap depends on how the tooltip is made: 0 with the position Rechts given, 4 when no
    // position is passed.
    EXPECT_EQ(std::get<oberflaeche::TooltipDaten>(tip.k.daten).luecke, 0);
    EXPECT_EQ(std::get<oberflaeche::TooltipDaten>(tooltip(text("a"), text("b")).k.daten).luecke, 4);
}

TEST(Elemente, BilddateiWirdBeimBauGeprueft) {
    // A missing path is no error. The element is still built and records the absence, without a
    // widget being needed.
    const El fehlt = bild_datei("/gibt/es/nicht.png");
    EXPECT_FALSE(std::get<oberflaeche::BildDaten>(fehlt.k.daten).vorhanden);
    // A text file counts as present too, so the flag speaks of the file's existence and not of a
    // readable image. The macro must expand to a string literal, since it is joined to the path by
    // literal concatenation.
    const El da = bild_datei(ZANDOREL_QUELLORDNER "/CMakeLists.txt");
    EXPECT_TRUE(std::get<oberflaeche::BildDaten>(da.k.daten).vorhanden);
}

TEST(Elemente, AlleTexteInLeseReihenfolge) {
    const El el = spalte({text("a"), zeile({text("b"), reichtext({{.text = "c"}, {.text = "d"}})})});
    // Separate texts are parted by a line break, also across nested rows, while the runs of one
    // rich text join directly: "c" and "d" become "cd".
    EXPECT_EQ(oberflaeche::alle_texte(el.k), "a\nb\ncd");
}

TEST(Elemente, HuellenFuellenWoEinKindFuellt) {
    const El z = zeile({text("a"), platz_fuellen(), text("b")});
    // The row was given no width; it fills because one of its children does. The container below
    // takes this over from the row in turn, so filling passes up through several wrappers.
    EXPECT_EQ(z.k.masse.breite, fuellen());
    EXPECT_EQ(behaelter(z).k.masse.breite, fuellen());
    EXPECT_EQ(zeile({text("a")}).k.masse.breite, schrumpfen());
    // A length of its own wins, and a tooltip's tip does not count.
    EXPECT_EQ(zeile({platz_fuellen()}).breite(fest(40)).k.masse.breite, fest(40));
    EXPECT_EQ(tooltip(text("a"), platz_fuellen()).k.masse.breite, schrumpfen());
    EXPECT_EQ(knopf(text("a")).k.masse.breite, schrumpfen());
}

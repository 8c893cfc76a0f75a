// The reconciler against live Qt widgets: in-place updates, nothing set on an unchanged rebuild,
// numbered subtrees passed by, widget state kept while a widget keeps its place, and the layout's
// sizes.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>

#include "gemeinsam/qt_anwendung.hpp"
#include "plattform/oberflaeche/abgleich.hpp"
#include "plattform/oberflaeche/eigenes.hpp"
#include "plattform/oberflaeche/eingaben.hpp"
#include "plattform/oberflaeche/kasten.hpp"
#include "plattform/oberflaeche/rollbereich.hpp"
#include "plattform/oberflaeche/steuerung.hpp"
#include "test_nachricht.hpp"

using namespace probe;
using oberflaeche::Baum;
using oberflaeche::Lebend;

namespace {

// A widget of its own: counts its clicks (its own state) and how often it was handed data.
class Zaehlwerk : public oberflaeche::EigenesWidget {
public:
    explicit Zaehlwerk(oberflaeche::Umgebung& u) : EigenesWidget(u) { setFocusPolicy(Qt::StrongFocus); }
    // Set by the tests and not touched by daten_setzen, so its value survives only if the widget
    // object itself does.
    int klicks = 0;
    // No test hands over -1, so the first data counts as a change.
    int daten = -1;
    void daten_setzen(const std::any& d) override {
        // The data has to be exactly an int; any other type makes any_cast throw.
        const int neu = std::any_cast<int>(d);
        // Equal data must return before geaendert(), or an unchanged rebuild would count a change
        // and the tests that expect 0 would fail.
        if (neu == daten) return;
        daten = neu;
        geaendert();
        update();
    }

};

// Gives each test a fresh tree in a carrier of 800 by 600 pixels, the size on which the expected
// positions in the layout tests rest. Tests keep pointers to live widgets across rebuilds and
// compare them to see whether a widget was kept or replaced.
class Abgleich : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before the first QWidget is built.
        testhilfe::qt_anwendung();
        traeger_besitz = std::make_unique<QWidget>();
        traeger_besitz->resize(800, 600);
        // The fixture does not delete baum itself; it is built on the carrier, so the pointer may
        // be used only while traeger_besitz lives.
        baum = new Baum(traeger_besitz.get());
    }
    // Applies a view and returns how many changes the rebuild made.
    std::size_t anwenden(const El& el) {
        // The counter runs on over the life of the tree, so only the difference belongs to this
        // rebuild.
        const auto vorher = baum->umgebung().aenderungen;
        baum->anwenden(el.k);
        return baum->umgebung().aenderungen - vorher;
    }
    Lebend* kind(Lebend* w, std::size_t i) { return w->kinder().at(i); }

    std::unique_ptr<QWidget> traeger_besitz;
    QWidget& traeger() { return *traeger_besitz; }
    Baum* baum = nullptr;
};

// Builds n rows, each with a text as child 0 and a button as child 1. A non-empty geaendert
// replaces the text of row 3 alone, which needs n > 3 to have an effect.
El liste(int n, const std::string& geaendert = "") {
    std::vector<El> zeilen;
    for (int i = 0; i < n; ++i)
        zeilen.push_back(zeile({text(i == 3 && !geaendert.empty() ? geaendert : "Zeile " + std::to_string(i)),
                                knopf(text("Los")).bei_druck(Zahl{i})}));
    return spalte(std::move(zeilen)).abstand(4);
}

}  // namespace

TEST_F(Abgleich, UnveraenderterNeubauSetztNichts) {
    EXPECT_GT(anwenden(liste(50)), 0u);
    Lebend* wurzel = baum->wurzel();
    Lebend* text3 = kind(kind(wurzel, 3), 0);
    // The second list is built from scratch, so a count of 0 shows that the contents are compared
    // and not the addresses of the elements.
    EXPECT_EQ(anwenden(liste(50)), 0u);
    EXPECT_EQ(baum->wurzel(), wurzel);
    EXPECT_EQ(kind(kind(wurzel, 3), 0), text3);
}

TEST_F(Abgleich, GeaenderterTextWirdAmOrtErneuert) {
    anwenden(liste(50));
    Lebend* text3 = kind(kind(baum->wurzel(), 3), 0);
    const auto n = anwenden(liste(50, "Neu"));
    // The lower bound matters too: without it, a rebuild that did nothing would pass the limit
    // below.
    EXPECT_GT(n, 0u);
    EXPECT_LE(n, 3u);  // the one text: new size and a repaint
    EXPECT_EQ(kind(kind(baum->wurzel(), 3), 0), text3);
}

TEST_F(Abgleich, AndereArtErsetztNurDiesenTeilbaum) {
    anwenden(spalte({text("a"), text("b")}));
    Lebend* a = kind(baum->wurzel(), 0);
    // Position 1 changes from text to button, so that widget cannot be updated in place; its
    // neighbour at 0 has to stay the same object.
    anwenden(spalte({text("a"), knopf(text("b"))}));
    EXPECT_EQ(kind(baum->wurzel(), 0), a);
    EXPECT_EQ(kind(baum->wurzel(), 1)->art(), oberflaeche::Art::Knopf);
    anwenden(spalte({text("a")}));
    EXPECT_EQ(baum->wurzel()->kinder().size(), 1u);
}

TEST_F(Abgleich, TextfeldBehaeltCursorUndWidgetUeberIdBeimEinfuegenDavor) {
    anwenden(spalte({textfeld("", "Hallo Welt").id("dialog-eingabe").bei_eingabe([](std::string s) { return Tippen{s}; })}));
    auto* feld = dynamic_cast<oberflaeche::Textfeld*>(baum->finde("dialog-eingabe"));
    ASSERT_TRUE(feld);
    // A place in the middle of the text, which a newly built field would not have by itself.
    feld->feld()->setCursorPosition(5);
    // A new element before it: the input keeps its widget because its id matches.
    EXPECT_GT(anwenden(spalte({text("Titel"), textfeld("", "Hallo Welt").id("dialog-eingabe").bei_eingabe(
                                                   [](std::string s) { return Tippen{s}; })})),
              0u);
    EXPECT_EQ(baum->finde("dialog-eingabe"), feld);
    EXPECT_EQ(feld->feld()->cursorPosition(), 5);
    EXPECT_EQ(feld->feld()->text(), "Hallo Welt");
    // The state sets a new value: the text follows, the cursor stays where it can.
    anwenden(spalte({text("Titel"), textfeld("", "Hallo").id("dialog-eingabe")}));
    EXPECT_EQ(feld->feld()->text(), "Hallo");
    // "Hallo" has five characters, so 5 is still a valid position, now at the end.
    EXPECT_EQ(feld->feld()->cursorPosition(), 5);
    EXPECT_TRUE(feld->feld()->isReadOnly());  // without on-input it is read only
}

TEST_F(Abgleich, EigenesWidgetBehaeltSeinenZustand) {
    anwenden(zeile({eigenes<Zaehlwerk>(1)}));
    auto* z = dynamic_cast<Zaehlwerk*>(kind(baum->wurzel(), 0));
    ASSERT_TRUE(z);
    z->klicks = 3;
    // The same data must not count, while the 2 in the next line must reach the same object.
    // klicks then shows that its own state was left alone.
    EXPECT_EQ(anwenden(zeile({eigenes<Zaehlwerk>(1)})), 0u);
    EXPECT_GT(anwenden(zeile({eigenes<Zaehlwerk>(2)})), 0u);
    EXPECT_EQ(kind(baum->wurzel(), 0), z);
    EXPECT_EQ(z->klicks, 3);
    EXPECT_EQ(z->daten, 2);
}

// An element numbered as its widget was built is passed by with all inside it; another number
// renews the subtree in place.
TEST_F(Abgleich, GleicheFassungLaesstDenTeilbaumStehen) {
    // Data and number vary independently, so a test can offer new data under an old number. The
    // counter sits two levels below the numbered container.
    auto karte = [](int woerter, std::uint64_t fassung) {
        return spalte({behaelter(zeile({text("Kapitel"), eigenes<Zaehlwerk>(woerter)})).fassung(fassung), text("unten")});
    };
    anwenden(karte(1, 7));
    Lebend* huelle = kind(baum->wurzel(), 0);
    auto* z = dynamic_cast<Zaehlwerk*>(kind(kind(huelle, 0), 1));
    ASSERT_TRUE(z);
    // The data is new but the number is still 7, so nothing inside is looked at and the widget
    // keeps 1. Whoever numbers an element therefore has to change the number whenever its content
    // changes, or the old content stays on screen.
    EXPECT_EQ(anwenden(karte(2, 7)), 0u);
    EXPECT_EQ(z->daten, 1);
    EXPECT_GT(anwenden(karte(2, 8)), 0u);
    EXPECT_EQ(kind(baum->wurzel(), 0), huelle);
    EXPECT_EQ(kind(kind(huelle, 0), 1), z);
    EXPECT_EQ(z->daten, 2);
    // Without a number every rebuild looks inside.
    EXPECT_GT(anwenden(karte(3, 0)), 0u);
    EXPECT_EQ(z->daten, 3);
}

TEST_F(Abgleich, RollpositionUndOffeneAuswahlBleiben) {
    traeger().show();
    // Only the title differs between two calls, so a lost scroll position or a closed list could
    // come only from the rebuild.
    auto ansicht = [&](const std::string& titel) {
        std::vector<El> zeilen;
        for (int i = 0; i < 200; ++i) zeilen.push_back(text("Zeile " + std::to_string(i)));
        return spalte({text(titel), auswahl(std::vector<std::string>{"eins", "zwei"}, std::optional<std::string>("eins"),
                                            [](const std::string& s) { return Tippen{s}; }),
                       rollbereich(spalte(std::move(zeilen))).id("text-vorschau")});
    };
    anwenden(ansicht("a"));
    // The scroll bar has a range only after the layout has run, so the events are handled before
    // scrolling.
    QApplication::processEvents();
    auto* roll = dynamic_cast<oberflaeche::Rollbereich*>(baum->finde("text-vorschau"));
    ASSERT_TRUE(roll);
    roll->einrasten(0.5f);
    const int stand = roll->flaeche()->verticalScrollBar()->value();
    // A position of 0 would prove nothing, since a newly built scroll area starts there as well.
    EXPECT_GT(stand, 0);
    auto* wahl = dynamic_cast<oberflaeche::Auswahl*>(kind(baum->wurzel(), 1));
    ASSERT_TRUE(wahl);
    // Opened before the rebuild, so the rebuild meets a list that is on screen.
    wahl->oeffnen();
    anwenden(ansicht("b"));
    QApplication::processEvents();
    EXPECT_EQ(baum->finde("text-vorschau"), roll);
    EXPECT_EQ(roll->flaeche()->verticalScrollBar()->value(), stand);
    EXPECT_TRUE(wahl->offen());
    EXPECT_EQ(wahl->status(), oberflaeche::AuswahlStatus::Offen);
    wahl->schliessen();
}

TEST_F(Abgleich, ZeileTeiltFuellAnteileNachFestenGroessen) {
    anwenden(zeile({platz_breite(fest(100)), platz_breite(anteil(1)), platz_breite(anteil(3)),
                    platz().breite(fuellen()).max_breite(50)})
                 .abstand(10)
                 .innenabstand({0, 20}));
    traeger().show();
    QApplication::processEvents();
    const auto k = baum->wurzel()->kinder();
    // 800 − 2·20 padding − 3·10 spacing − 100 fixed = 630 for portions 1, 3, 1 (the last capped at 50).
    EXPECT_EQ(k[0]->geometry(), QRect(20, 0, 100, 0));
    // One portion is 630 / 5 = 126, and three are 378. The capped element takes 50 of its 126, and
    // the 76 left over are not shared out again, so this width stays at 126.
    EXPECT_EQ(k[1]->geometry().width(), 126);
    EXPECT_EQ(k[2]->geometry().width(), 378);
    EXPECT_EQ(k[3]->geometry().width(), 50);
    // 20 padding + 100 fixed + 10 spacing = 130.
    EXPECT_EQ(k[1]->geometry().x(), 130);
}

TEST_F(Abgleich, BehaelterRichtetAusUndBegrenztDieBreite) {
    anwenden(behaelter(behaelter(platz().breite(fuellen()).hoehe(fest(40))).breite(fuellen()).max_breite(300))
                 .breite(fuellen())
                 .hoehe(fuellen())
                 .zentriert());
    traeger().show();
    QApplication::processEvents();
    Lebend* innen = kind(baum->wurzel(), 0);
    // The inner container would fill 800 but is capped at 300. Centred, it starts at (800 − 300) /
    // 2 = 250 and (600 − 40) / 2 = 280.
    EXPECT_EQ(innen->geometry(), QRect(250, 280, 300, 40));
}

TEST_F(Abgleich, TextUmbrichtInDerSpalteUndWirdHoeher) {
    const std::string lang(40, 'x');
    std::string woerter;
    for (int i = 0; i < 60; ++i) woerter += "Wort ";
    anwenden(behaelter(behaelter(spalte({text(woerter), text("kurz")})).breite(fest(200))));
    traeger().show();
    QApplication::processEvents();
    Lebend* spalte_w = kind(kind(baum->wurzel(), 0), 0);
    const auto k = spalte_w->kinder();
    EXPECT_LE(k[0]->width(), 200);
    // The short text serves as the measure of one line, so the check does not depend on the font
    // of the system.
    EXPECT_GT(k[0]->height(), 3 * k[1]->height());
    // The column has no spacing, so the second text starts exactly where the wrapped one ends; a
    // height taken for the wrong width would show here.
    EXPECT_EQ(k[1]->y(), k[0]->height());
}

// Heights asked for in turn at several widths stay those of the width, and a new text is
// measured anew.
TEST_F(Abgleich, TexthoeheJeBreiteUndNachNeuemText) {
    std::string woerter;
    for (int i = 0; i < 60; ++i) woerter += "Wort ";
    anwenden(spalte({text(woerter)}));
    Lebend* t = kind(baum->wurzel(), 0);
    const int schmal = t->heightForWidth(120), breit = t->heightForWidth(600);
    EXPECT_GT(schmal, breit);
    // The widths repeat and alternate, so a height remembered for one of them and returned for
    // another would show in the two checks below.
    for (int w : {120, 600, 300, 120, 450, 600}) t->heightForWidth(w);
    EXPECT_EQ(t->heightForWidth(120), schmal);
    EXPECT_EQ(t->heightForWidth(600), breit);
    anwenden(spalte({text("kurz")}));
    // t is still used after the rebuild: the text is renewed in the same widget, and a height kept
    // from the long text would fail here.
    EXPECT_LT(t->heightForWidth(120), schmal);
}

TEST_F(Abgleich, ObereEbeneLaesstDenZeigerWoSieLeerIst) {
    // The upper layer leaves a 31 px strip free at its top, as a drop-down menu does.
    anwenden(stapel({
        spalte({knopf(text("Datei")).bei_druck(Speichern{}).hoehe(fest(31))}).breite(fuellen()).hoehe(fuellen()),
        spalte({platz_hoehe(fest(31)), behaelter(text("Menü")).optik([](const oberflaeche::Thema& t) {
                    oberflaeche::BehaelterOptik o;
                    o.hintergrund = t.palette.hintergrund;
                    return o;
                }).breite(fest(200)).hoehe(fest(100))})
            .breite(fuellen())
            .hoehe(fuellen()),
    }));
    traeger().show();
    QApplication::processEvents();
    QApplication::processEvents();
    Lebend* unten = kind(kind(baum->wurzel(), 0), 0);
    EXPECT_EQ(unten->art(), oberflaeche::Art::Knopf);
    // Takes a point in the carrier's coordinates. childAt returns the innermost widget there, so a
    // hit on a descendant of w counts as a hit on w.
    auto trifft = [&](QWidget* w, int x, int y) {
        QWidget* getroffen = traeger().childAt(x, y);
        return getroffen && (getroffen == w || w->isAncestorOf(getroffen));
    };
    // The point lies in the free strip of 31 pixels, so the button of the lower layer is hit
    // although the upper layer covers it.
    EXPECT_TRUE(trifft(unten, 10, 10));
    EXPECT_FALSE(trifft(kind(baum->wurzel(), 0), 10, 60));
    // At y = 60 the point is inside the box, which spans 0 to 199 across and 31 to 130 down, so
    // the upper layer gets it.
    EXPECT_TRUE(trifft(kind(baum->wurzel(), 1), 10, 60));
    // x = 500 is to the right of the box; the upper layer fills the width but is empty there, so
    // the lower one is hit.
    EXPECT_TRUE(trifft(kind(baum->wurzel(), 0), 500, 60));
}

TEST_F(Abgleich, NeuesThemaZeichnetKnoepfeNeu) {
    anwenden(knopf(text("a")).bei_druck(Speichern{}));
    // auto makes a copy, so the change further down does not touch the theme in use until
    // thema_setzen hands it over.
    auto t = baum->umgebung().thema;
    const auto vorher = baum->umgebung().aenderungen;
    baum->thema_setzen(t);
    // Setting an equal theme must cost nothing; the next step differs in a single colour and has
    // to be noticed.
    EXPECT_EQ(baum->umgebung().aenderungen, vorher);
    t.erweitert.primaer.basis.farbe = oberflaeche::farbe_hex(0x00ff00);
    baum->thema_setzen(t);
    EXPECT_GT(baum->umgebung().aenderungen, vorher);
}

TEST_F(Abgleich, TabFolgtDerAnsichtAuchFuerSpaeterEingefuegte) {
    auto feld = [](const char* id) { return textfeld("", "").id(id).bei_eingabe([](std::string s) { return Tippen{s}; }); };
    anwenden(spalte({feld("a"), feld("c")}));
    // b is created after c. Qt appends new widgets to the focus chain in the order of their
    // creation, which would give a, c, b, so the tree has to put the chain in the order of the
    // view.
    anwenden(spalte({feld("a"), feld("b"), feld("c")}));
    auto* a = dynamic_cast<oberflaeche::Textfeld*>(baum->finde("a"));
    auto* b = dynamic_cast<oberflaeche::Textfeld*>(baum->finde("b"));
    auto* c = dynamic_cast<oberflaeche::Textfeld*>(baum->finde("c"));
    ASSERT_TRUE(a && b && c);
    // The next widget that Tab reaches.
    auto naechstes = [](QWidget* w) {
        // Steps at least once, so it moves on from w, and passes over widgets that Tab does not
        // reach. The chain is a ring, so the loop ends as long as one widget accepts Tab.
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    EXPECT_EQ(naechstes(a->feld()), b->feld());
    EXPECT_EQ(naechstes(b->feld()), c->feld());
}

TEST_F(Abgleich, EigenesWidgetMitKindernHuelltSeinenInhalt) {
    anwenden(spalte({eigenes<Zaehlwerk>(1, {knopf(text("innen")).bei_druck(Speichern{})})}));
    auto* z = dynamic_cast<Zaehlwerk*>(kind(baum->wurzel(), 0));
    ASSERT_TRUE(z);
    ASSERT_EQ(z->kinder().size(), 1u);
    Lebend* innen = z->kinder()[0];
    EXPECT_EQ(innen->art(), oberflaeche::Art::Knopf);
    // The inner button is compared like other elements: an equal rebuild changes nothing, and the
    // widget inside stays the same object.
    EXPECT_EQ(anwenden(spalte({eigenes<Zaehlwerk>(1, {knopf(text("innen")).bei_druck(Speichern{})})})), 0u);
    EXPECT_EQ(z->kinder()[0], innen);
}

// The live widgets of the remaining kinds: images and SVG at their proportions, wrapping rows,
// inherited text colour, tooltips inside the window, the scroll area's end anchor, mouse areas,
// opaque areas and a custom widget's overlay.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <map>
#include <utility>

#include "gemeinsam/qt_anwendung.hpp"
#include "plattform/oberflaeche/abgleich.hpp"
#include "plattform/oberflaeche/eigenes.hpp"
#include "plattform/oberflaeche/kasten.hpp"
#include "plattform/oberflaeche/rollbereich.hpp"
#include "plattform/oberflaeche/tooltip.hpp"
#include "test_nachricht.hpp"

using namespace probe;
using oberflaeche::Lebend;

namespace {

// Copies the bytes into a shared, constant vector of its own, so the result stays valid once the
// QByteArray is gone.
oberflaeche::Bytes bytes_von(const QByteArray& a) {
    return std::make_shared<const std::vector<std::uint8_t>>(a.begin(), a.end());
}

// Encodes a plain red picture in memory, so no test needs an image file. Only its proportions
// count: png(4, 2) is twice as wide as it is high.
oberflaeche::Bytes png(int w, int h) {
    QImage bild(w, h, QImage::Format_RGBA8888);
    bild.fill(Qt::red);
    QByteArray a;
    QBuffer puffer(&a);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes_von(a);
}

// The smallest custom widget the overlay test can anchor to: it takes no data and has a fixed
// natural size.
class Overlaywidget : public oberflaeche::EigenesWidget {
public:
    explicit Overlaywidget(oberflaeche::Umgebung& u) : EigenesWidget(u) {}
    void daten_setzen(const std::any&) override {}

protected:
    QSize eigene_groesse() const override { return {50, 20}; }
};

// Each test gets a fresh 600 × 400 window with its own widget tree. Tests describe a view, hand it
// to zeigen, then inspect the live widgets; whatever the widgets send is gathered in gesendet in
// the order of sending.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override {
        // Windows come and go with the tests, so the end of the last one must not ask the shared
        // application to quit.
        testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
        traeger = std::make_unique<QWidget>();
        traeger->resize(600, 400);
        baum = new oberflaeche::Baum(traeger.get());
        // The cast demands exactly a Nachricht: a widget that sends another type raises
        // std::bad_any_cast here instead of being recorded.
        baum->umgebung().senden = [this](std::any n) { gesendet.push_back(std::any_cast<Nachricht>(n)); };
    }
    // May be called again within a test. The second call applies the new description to the same
    // tree, which is how the scroll and paragraph tests change content under a live widget.
    void zeigen(const El& el) {
        baum->anwenden(el.k);
        traeger->show();
        // Showing and laying out go through posted events, and handling one may post the next, so
        // the loop is turned several times before a test reads sizes.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    Lebend* kind(Lebend* w, std::size_t i) { return w->kinder().at(i); }

    std::unique_ptr<QWidget> traeger;
    oberflaeche::Baum* baum = nullptr;
    std::vector<Nachricht> gesendet;
};

}  // namespace

TEST_F(Widgets, BilderUndSvgFolgenIhremSeitenverhaeltnis) {
    // Two pixels in one row at four bytes each make the 8 bytes. The round brackets matter: they
    // ask for eight elements of value 255, where braces would make a list of the two numbers.
    oberflaeche::Raster raster{2, 1, std::make_shared<const std::vector<std::uint8_t>>(8, 255)};
    const std::string quelle = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="10"><rect width="40" height="10" fill="blue"/></svg>)";
    // Only widths are fixed, so each height has to come from the source's proportions: 4 × 2 at
    // width 100 gives 50, the 2 × 1 raster also gives 50, and the 40 × 10 SVG at width 200 gives
    // 50.
    zeigen(spalte({bild(png(4, 2)).breite(fest(100)), bild_raster(raster).breite(fest(100)),
                   svg(std::make_shared<const std::vector<std::uint8_t>>(quelle.begin(), quelle.end())).breite(fest(200)),
                   bild_datei("/gibt/es/nicht.png")}));
    const auto k = baum->wurzel()->kinder();
    EXPECT_EQ(k[0]->size(), QSize(100, 50));
    EXPECT_EQ(k[1]->size(), QSize(100, 50));
    EXPECT_EQ(k[2]->size(), QSize(200, 50));
    EXPECT_EQ(k[3]->height(), 0);  // a missing file shows nothing
}

TEST_F(Widgets, UmbruchzeileFliesstAufWeitereZeilen) {
    std::vector<El> teile;
    for (int i = 0; i < 10; ++i) teile.push_back(platz().breite(fest(100)).hoehe(fest(20)));
    zeigen(behaelter(behaelter(umbruchzeile(std::move(teile)).abstand(10)).breite(fest(350))));
    // The root is the outer container, its child the one 350 wide, and that one's child the
    // wrapping row.
    Lebend* zeile_w = kind(kind(baum->wurzel(), 0), 0);
    const auto k = zeile_w->kinder();
    // The third box starts after two boxes and two gaps, 2 × (100 + 10) = 220, and ends at 320,
    // still inside 350.
    EXPECT_EQ(k[2]->geometry(), QRect(220, 0, 100, 20));
    EXPECT_EQ(k[3]->geometry(), QRect(0, 30, 100, 20));  // 4 × 100 + 3 × 10 would not fit in 350
    // Three boxes to a row split ten into 3 + 3 + 3 + 1, so four rows with three gaps between
    // them: 110 in all.
    EXPECT_EQ(zeile_w->height(), 4 * 20 + 3 * 10);
}

TEST_F(Widgets, TexteErbenDieTextfarbeIhresBehaelters) {
    const auto rot = oberflaeche::farbe_hex(0xff0000);
    // The colour is set only in the outer container's style. The text lies two levels further
    // down, below a column that sets none, so the colour has to pass through that column.
    zeigen(behaelter(spalte({text("a")})).optik([rot](const oberflaeche::Thema&) {
        oberflaeche::BehaelterOptik o;
        o.text = rot;
        return o;
    }));
    EXPECT_EQ(kind(kind(baum->wurzel(), 0), 0)->geerbte_textfarbe(), rot);
}

TEST_F(Widgets, TooltipBleibtImFenster) {
    // The filler takes the free width and pushes the target to the right edge, where a long hint
    // starting at the target would stick out of the window.
    zeigen(zeile({platz_breite(fuellen()), tooltip(text("Ziel"), text("Ein recht langer Hinweistext für den Rand"))}));
    auto* tip = dynamic_cast<oberflaeche::Tooltip*>(kind(baum->wurzel(), 1));
    ASSERT_TRUE(tip);
    // The hint is opened by a direct call, so the test depends on neither a mouse position nor a
    // hover delay.
    tip->tipp_zeigen();
    QApplication::processEvents();
    ASSERT_TRUE(tip->tipp_sichtbar());
    QWidget* fenster = nullptr;
    // The hint is a top-level window of its own and not a child of the test window, so it has to
    // be looked for among all the windows of the application. The test for visibility leaves out
    // hints that are hidden.
    for (auto* w : QApplication::topLevelWidgets())
        if (w->windowFlags().testFlag(Qt::ToolTip) && w->isVisible()) fenster = w;
    ASSERT_TRUE(fenster);
    // A top-level window reports its geometry in screen coordinates, so the test window is brought
    // into the same coordinates before the edges are compared.
    const QRect innen(traeger->mapToGlobal(QPoint(0, 0)), traeger->size());
    EXPECT_LE(fenster->geometry().right(), innen.right());
    // Mapping the point at the target's full height gives its lower edge on the screen; the hint
    // must begin at least 4 pixels below that.
    EXPECT_GE(fenster->geometry().top(), tip->mapToGlobal(QPoint(0, tip->height())).y() + 4);
}

TEST_F(Widgets, RollbereichBleibtAmEndeWennDerInhaltWaechst) {
    // Both views carry the same id and differ only in the number of lines, so the second is an
    // update of the first.
    auto ansicht = [](int zeilen) {
        std::vector<El> z;
        for (int i = 0; i < zeilen; ++i) z.push_back(text("Ausgabe " + std::to_string(i)));
        return rollbereich(spalte(std::move(z))).am_ende_verankert().balken(4, 0, 4).id("protokoll");
    };
    zeigen(ansicht(100));
    auto* roll = dynamic_cast<oberflaeche::Rollbereich*>(baum->finde("protokoll"));
    ASSERT_TRUE(roll);
    auto* balken = roll->flaeche()->verticalScrollBar();
    roll->einrasten(1);
    EXPECT_EQ(balken->width(), 4);
    // The content doubles under the same scroll bar: the pointer taken above is used again below,
    // so the test also relies on the update keeping the area's widget.
    zeigen(ansicht(200));
    // Without this check the next one could pass on content that does not scroll at all, as 0 ==
    // 0.
    EXPECT_GT(balken->maximum(), 0);
    EXPECT_EQ(balken->value(), balken->maximum());
}

// A listing wider than a narrow pane: the bar takes its own thickness from the area, and the
// content keeps its whole height above it.
TEST_F(Widgets, WaagrechterRollbereichZeigtDenGanzenInhaltUeberDemBalken) {
    // The content is 1000 wide in a column of 200, so it must scroll across, while the area's
    // height is left to shrink to what it holds.
    zeigen(behaelter(spalte({rollbereich(platz().breite(fest(1000)).hoehe(fest(50)))
                                 .waagrecht()
                                 .balken(4, 0, 4)
                                 .hoehe(schrumpfen())
                                 .id("listing")}))
               .breite(fest(200)));
    auto* roll = dynamic_cast<oberflaeche::Rollbereich*>(baum->finde("listing"));
    ASSERT_TRUE(roll);
    auto* balken = roll->flaeche()->horizontalScrollBar();
    ASSERT_TRUE(balken->isVisible());
    EXPECT_EQ(balken->height(), 4);
    // The three heights belong together: 50 for the content plus 4 for the bar make 54. A bar laid
    // over the content would leave the area at 50, and one cut out of the content would leave the
    // viewport at 46.
    EXPECT_EQ(roll->flaeche()->viewport()->height(), 50);
    EXPECT_EQ(roll->height(), 54);
}

TEST_F(Widgets, RollbereichZeigtDenGrundSeinesBehaelters) {
    // Black is set on the container alone. The scroll area and its viewport lie on top of it, so a
    // background of their own would hide it.
    auto schwarz = [](const oberflaeche::Thema&) {
        oberflaeche::BehaelterOptik o;
        o.hintergrund = oberflaeche::schwarz;
        return o;
    };
    zeigen(behaelter(rollbereich(spalte({text("oben"), platz().hoehe(fest(300))})))
               .breite(fuellen())
               .hoehe(fuellen())
               .optik(schwarz));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QImage bild = traeger->grab().toImage();
    // The middle of the 600 × 400 window, away from the text at the top, so the pixel shows bare
    // background.
    EXPECT_EQ(bild.pixelColor(300, 200), QColor(Qt::black));
}

TEST_F(Widgets, MausbereichUndUndurchlaessigeFlaeche) {
    // Two layers: a button filling the window, and above it a column whose mouse area covers y 0
    // to 50 and whose opaque area covers y 50 to 100, both 100 wide. The rest of the column is
    // empty.
    zeigen(stapel({
        knopf(text("unten")).bei_druck(Speichern{}).breite(fuellen()).hoehe(fuellen()),
        spalte({mausbereich(platz().breite(fest(100)).hoehe(fest(50)))
                    .bei_links(Zahl{1})
                    .bei_rechts_an([](oberflaeche::Punkt p) { return Punkt{p.x, p.y}; })
                    .zeiger(oberflaeche::Zeiger::GroesseWaagrecht),
                undurchlaessig(platz().breite(fest(100)).hoehe(fest(50)))}),
    }));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    // Clicks at a point of the window by finding the widget there and sending it a press and a
    // release. The assertion inside leaves only this lambda, so a missed target skips that one
    // click and the test goes on.
    auto druecken = [&](QPoint p, Qt::MouseButton b) {
        QWidget* ziel = traeger->childAt(p);
        ASSERT_TRUE(ziel);
        const QPoint lokal = ziel->mapFrom(traeger.get(), p);
        QMouseEvent an(QEvent::MouseButtonPress, QPointF(lokal), QPointF(ziel->mapToGlobal(lokal)), b, b, {});
        // The last button argument is the state after the event: the press reports its button as
        // held, the release reports none.
        QMouseEvent los(QEvent::MouseButtonRelease, QPointF(lokal), QPointF(ziel->mapToGlobal(lokal)), b, Qt::NoButton, {});
        // sendEvent delivers before it returns, so the messages arrive in the order of the clicks.
        // A mouse event the target ignores is passed on to its parents.
        QApplication::sendEvent(ziel, &an);
        QApplication::sendEvent(ziel, &los);
    };
    druecken({10, 10}, Qt::LeftButton);
    druecken({20, 30}, Qt::RightButton);
    druecken({10, 70}, Qt::LeftButton);   // the opaque area takes it
    druecken({300, 300}, Qt::LeftButton);  // the empty part of the upper layer lets it through
    // Four clicks but three messages, since the opaque area swallows its click without sending.
    // The mouse area begins at the window's corner, so the right click at (20, 30) reports the
    // same numbers in the area's own coordinates.
    EXPECT_EQ(gesendet, (std::vector<Nachricht>{Zahl{1}, Punkt{20, 30}, Speichern{}}));
    EXPECT_EQ(kind(kind(baum->wurzel(), 1), 0)->cursor().shape(), Qt::SizeHorCursor);
}

TEST_F(Widgets, EigenesWidgetOeffnetEineUeberlagerung) {
    // The spacer puts the custom widget at y = 100, which tells coordinates of the widget from
    // those of the window.
    zeigen(spalte({platz_hoehe(fest(100)), eigenes<Overlaywidget>(0)}));
    auto* w = dynamic_cast<Overlaywidget*>(kind(baum->wurzel(), 1));
    ASSERT_TRUE(w);
    auto* inhalt = w->ueberlagerung_oeffnen(new QWidget(), QRect(0, 20, 120, 80));
    // As a child of the 50 × 20 widget the overlay would be clipped to it; under the window it has
    // room for its 120 × 80.
    EXPECT_EQ(inhalt->parentWidget(), traeger.get());
    // The rectangle was given relative to the widget, so y = 20 becomes 100 + 20 = 120 in the
    // window.
    EXPECT_EQ(inhalt->geometry(), QRect(0, 120, 120, 80));
    EXPECT_TRUE(inhalt->isVisible());
    w->ueberlagerung_schliessen();
    // The widget is asked and not the old pointer, since closing may already have disposed of the
    // content.
    EXPECT_EQ(w->ueberlagerung(), nullptr);
}

// A wrapping text in the room it has takes the same width and height whether its size without
// wrapping was worked out first (as a layout asks for it) or not (as a layout across only asks
// what it takes of its room).
TEST_F(Widgets, UmbrechenderTextNimmtSeineBreiteWieAusDerNatuerlichenGroesse) {
    const oberflaeche::Schrift fett{.gewicht = 700};
    // One sample for each way a text gets its width: soft wrapping, a short word, a hard break, a
    // word with no place to break, nothing at all, runs in different fonts, and padding with an
    // upper limit.
    const std::vector<El> texte{
        text("Ein Satz mit einigen Wörtern, der in schmalem Raum umbricht."),
        text("Kurz"),
        text("Zeile eins\nund eine längere Zeile zwei"),
        text("Unzerbrechlich-lang-ohne-jede-Lücke-dazwischen"),
        text(""),
        reichtext({{.text = "Fett "}, {.text = "und gewöhnlich, mit einem Zeilen\numbruch", .schrift = fett}}),
        text("Mit Innenabstand und Grenze").innenabstand(6).max_breite(90),
    };
    for (std::size_t i = 0; i < texte.size(); ++i)
        for (const int raum : {0, 1, 40, 120, 300, 2000}) {
            // Both widgets are built anew for each pair of text and room, so that nothing worked
            // out for an earlier room can hide a difference between the two orders of asking.
            std::unique_ptr<Lebend> zuerst_natuerlich(oberflaeche::erzeugen(texte[i].k, baum->umgebung()));
            std::unique_ptr<Lebend> nur_im_raum(oberflaeche::erzeugen(texte[i].k, baum->umgebung()));
            // This widget is asked for its natural size first, the other for its width in the
            // room. A natural width of 400 gives 120 in a room of 120, and stays 400 in a room of
            // 2000.
            const int erwartet = std::min(zuerst_natuerlich->sizeHint().width(), raum);
            const int breite = nur_im_raum->breite_bis(raum);
            EXPECT_EQ(breite, erwartet) << "Text " << i << ", Raum " << raum;
            EXPECT_EQ(nur_im_raum->heightForWidth(breite), zuerst_natuerlich->heightForWidth(breite))
                << "Text " << i << ", Raum " << raum;
            // Only now is the second widget asked for its natural size, which shows that measuring
            // in a narrow room has not changed the answer.
            EXPECT_EQ(nur_im_raum->sizeHint(), zuerst_natuerlich->sizeHint()) << "Text " << i << ", Raum " << raum;
        }
}

namespace {

// What the application's widgets were asked to draw, each apart.
class Zeichenprotokoll : public QObject {
public:
    // A filter on the application object sees the events of all widgets in this thread, so none
    // has to be registered. Qt drops the filter when this object is destroyed.
    Zeichenprotokoll() { qApp->installEventFilter(this); }
    // The keys serve only as identities and are never dereferenced here. Regions add up until
    // abwarten takes them or the map is cleared.
    std::map<QObject*, QRegion> gezeichnet;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) gezeichnet[o] += static_cast<QPaintEvent*>(e)->region();
        // Returning false passes the event on, so the widget still draws.
        return false;
    }
    // The window draws at its next frame, which a busy machine may not have reached yet; what
    // follows at once (a late expose) counts with it.
    QRegion abwarten(QObject* w) {
        // First waits up to 5 seconds for any drawing of the widget, then gathers for a further 50
        // ms. If nothing was drawn in that time, the result is an empty region.
        QElapsedTimer uhr;
        uhr.start();
        while (gezeichnet[w].isEmpty() && uhr.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 10);
        uhr.restart();
        while (uhr.elapsed() < 50) QApplication::processEvents(QEventLoop::AllEvents, 10);
        // Takes the region and leaves an empty one, so the next wait counts only what is drawn
        // after it.
        return std::exchange(gezeichnet[w], {});
    }
};

}  // namespace

// A paragraph whose runs change draws again everything that now looks different, and where the
// lines above and below stay as they were, only the band between them.
TEST_F(Widgets, AbsatzZeichnetNachEinerAenderungAllesGeaenderteUndNurDas) {
    using oberflaeche::Lauf;
    const oberflaeche::Schrift fett{.gewicht = 700};
    const std::string satz = "Ein Absatz, der über viele Zeilen läuft, weil er aus lauter Wörtern besteht, die am Rand umbrechen. ";
    const std::string zeilen = "Zeile eins\nZeile zwei\nZeile drei\nZeile vier\nZeile fünf\nZeile sechs\nZeile sieben";
    const oberflaeche::Hervorhebung gelb{{1, 1, 0, 1}, oberflaeche::Innenabstand(5)};
    // schmal marks the cases where the redrawn band must stay below a third of the height. With
    // seven lines and one changed, the band needs about a seventh; the other cases are checked
    // only for drawing enough.
    struct Fall {
        const char* name;
        std::vector<Lauf> vorher, nachher;
        bool schmal;
    };
    // Some cases alter less than they seem to: "Ein Absatz" is 10 bytes long, so the bold case
    // joins its runs back into the same letters and only the weight of one word differs.
    const std::vector<Fall> faelle{
        {"harte Zeile", {{.text = zeilen}}, {{.text = "Zeile eins\nZeile zwei\nZeile dreiß\nZeile vier\nZeile fünf\nZeile sechs\nZeile sieben"}}, true},
        {"erste Zeile", {{.text = zeilen}}, {{.text = "Zeile ein\nZeile zwei\nZeile drei\nZeile vier\nZeile fünf\nZeile sechs\nZeile sieben"}}, true},
        {"letzte Zeile", {{.text = zeilen}}, {{.text = zeilen + "!"}}, true},
        {"Umbruch läuft weiter", {{.text = satz + satz + satz}}, {{.text = satz + "Noch " + satz + satz}}, false},
        {"Wort wird fett", {{.text = satz + satz}}, {{.text = satz + "Ein "}, {.text = "Absatz", .schrift = fett}, {.text = satz.substr(10) }}, false},
        {"Hervorhebung", {{.text = zeilen}}, {{.text = "Zeile eins\nZeile zwei\nZeile "}, {.text = "drei", .hervorhebung = gelb}, {.text = "\nZeile vier\nZeile fünf\nZeile sechs\nZeile sieben"}}, true},
        {"Farbe", {{.text = "Zeile eins\n"}, {.text = "Zeile zwei"}, {.text = "\nZeile drei\nZeile vier"}},
         {{.text = "Zeile eins\n"}, {.text = "Zeile zwei", .farbe = oberflaeche::Farbe{1, 0, 0, 1}}, {.text = "\nZeile drei\nZeile vier"}}, false},
        {"Unterstrichen", {{.text = satz}, {.text = "und mehr"}}, {{.text = satz}, {.text = "und mehr", .unterstrichen = true}}, false},
        {"Anfang gelöscht", {{.text = satz + satz}}, {{.text = satz.substr(1) + satz}}, false},
        {"neue Zeile", {{.text = zeilen}}, {{.text = zeilen + "\nZeile acht"}}, false},
        {"Zeile weg", {{.text = zeilen}}, {{.text = "Zeile eins\nZeile zwei\nZeile vier\nZeile fünf\nZeile sechs\nZeile sieben"}}, false},
    };
    Zeichenprotokoll protokoll;
    for (const auto& fall : faelle) {
        zeigen(spalte({reichtext(fall.vorher).breite(fest(300))}));
        Lebend* absatz = kind(baum->wurzel(), 0);
        // The drawing of the first state has to be over before the change, or its full region
        // would be counted as part of the update.
        protokoll.abwarten(absatz);
        const QImage vorher = absatz->grab().toImage();
        // grab draws through paint events too, which the filter has just recorded; without
        // clearing, the whole paragraph would count as redrawn.
        protokoll.gezeichnet.clear();
        zeigen(spalte({reichtext(fall.nachher).breite(fest(300))}));
        const QRegion gezeichnet = protokoll.abwarten(absatz);
        // The region was gathered for this very widget. Had the update replaced it, the pointer
        // would be stale, so the test stops before grabbing through it.
        ASSERT_EQ(kind(baum->wurzel(), 0), absatz) << fall.name;
        const QImage nachher = absatz->grab().toImage();
        // Added or removed lines change the height, and pictures of different size cannot be
        // compared pixel by pixel. Here the whole paragraph has to be drawn.
        if (vorher.size() != nachher.size()) {
            EXPECT_EQ(gezeichnet, QRegion(absatz->rect())) << fall.name;
            continue;
        }
        // Both pictures are complete fresh drawings. A pixel that differs between them but lies
        // outside the redrawn region would keep its old look on the screen.
        int abweichend = 0;
        for (int y = 0; y < nachher.height(); ++y)
            for (int x = 0; x < nachher.width(); ++x)
                if (vorher.pixel(x, y) != nachher.pixel(x, y) && !gezeichnet.contains(QPoint(x, y))) ++abweichend;
        EXPECT_EQ(abweichend, 0) << fall.name << ": Bildpunkte geändert, aber nicht neu gezeichnet";
        // Guards the count above: if the change altered no pixel, zero missed pixels would prove
        // nothing.
        EXPECT_NE(vorher, nachher) << fall.name;
        if (fall.schmal) {
            EXPECT_LT(gezeichnet.boundingRect().height(), absatz->height() / 3) << fall.name;
        }
    }
}

// Each run of a rich text shows in its own colour, and a run without one in the colour it
// inherits, whichever runs make up most of the text.
TEST_F(Widgets, ReichtextZeigtJedenLaufInSeinerFarbe) {
    using oberflaeche::Lauf;
    const auto rot = oberflaeche::farbe_hex(0xff0000), gruen = oberflaeche::farbe_hex(0x00ff00),
               blau = oberflaeche::farbe_hex(0x0000ff);
    const oberflaeche::Schrift fett{.gewicht = 700};
    struct Fall {
        std::vector<Lauf> laeufe;
        std::string oben, unten;  // the colours seen in the first line and in the second
    };
    // Every glyph is bold and drawn at size 40, so there are plenty of pixels in the full colour.
    // The longer run is now the first, now the second, and the run without a colour changes place
    // likewise.
    const std::vector<Fall> faelle{
        {{{.text = "MMMMMMMM\n", .schrift = fett, .farbe = rot}, {.text = "MM", .schrift = fett, .farbe = blau}}, "r", "b"},
        {{{.text = "MMMMMMMM\n", .schrift = fett}, {.text = "MM", .schrift = fett, .farbe = blau}}, "g", "b"},
        {{{.text = "MM\n", .schrift = fett}, {.text = "MMMMMMMM", .schrift = fett, .farbe = blau}}, "g", "b"},
        {{{.text = "MM\n", .schrift = fett, .farbe = blau}, {.text = "MMMMMMMM", .schrift = fett, .farbe = rot, .unterstrichen = true}}, "b", "r"},
        {{{.text = "MM\n", .schrift = fett, .farbe = blau}, {.text = "MMMMMMMM", .schrift = fett, .farbe = blau}}, "b", "b"},
    };
    // Names a pixel only if one channel is strong and both others are weak. Smoothed edges fall
    // through: pure red (255, 0, 0) gives 'r', red half mixed with white (255, 128, 128) gives a
    // blank.
    const auto farbe_von = [](QRgb p) {
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        if (r > 180 && g < 80 && b < 80) return 'r';
        if (g > 180 && r < 80 && b < 80) return 'g';
        if (b > 180 && r < 80 && g < 80) return 'b';
        return ' ';
    };
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        // The container's green stands for the inherited colour, so a 'g' in the result comes from
        // a run without a colour of its own.
        zeigen(behaelter(spalte({reichtext(faelle[i].laeufe).groesse(40)})).optik([gruen](const oberflaeche::Thema&) {
            oberflaeche::BehaelterOptik o;
            o.text = gruen;
            return o;
        }));
        Lebend* absatz = kind(kind(baum->wurzel(), 0), 0);
        const QImage bild = absatz->grab().toImage();
        std::string oben, unten;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (const char c = farbe_von(bild.pixel(x, y)); c != ' ') {
                    // Both lines have the same font size, so half the height parts them. Each
                    // letter is added once per half, and the exact comparison below therefore also
                    // fails on a colour that does not belong there.
                    std::string& seite = y < bild.height() / 2 ? oben : unten;
                    if (seite.find(c) == std::string::npos) seite += c;
                }
        EXPECT_EQ(oben, faelle[i].oben) << "Fall " << i;
        EXPECT_EQ(unten, faelle[i].unten) << "Fall " << i;
    }
}

// The stack's layers in a shown window: a layer that takes the pointer everywhere (a dialog's
// backdrop) draws what lies beneath from a picture, so a change inside it leaves the layers
// beneath unpainted, while the picture follows every rebuild that changes them; a layer that lets
// the pointer through leaves them painting themselves.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPainter>

#include "gemeinsam/qt_anwendung.hpp"
#include "plattform/oberflaeche/abgleich.hpp"
#include "plattform/oberflaeche/eigenes.hpp"
#include "test_nachricht.hpp"

using namespace probe;

namespace {

// A page that fills itself with the colour it is handed and counts how often it paints.
class Seite : public oberflaeche::EigenesWidget {
public:
    explicit Seite(oberflaeche::Umgebung& u) : EigenesWidget(u) {}
    int gemalt = 0;
    void daten_setzen(const std::any& d) override {
        const QColor neu(std::any_cast<QRgb>(d));
        if (neu == farbe_) return;
        farbe_ = neu;
        geaendert();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        ++gemalt;
        QPainter(this).fillRect(rect(), farbe_);
    }

private:
    QColor farbe_;
};

oberflaeche::BehaelterOptik halb_schwarz(const oberflaeche::Thema&) {
    oberflaeche::BehaelterOptik o;
    o.hintergrund = oberflaeche::Farbe{0, 0, 0, 0.5F};
    return o;
}

oberflaeche::BehaelterOptik weiss(const oberflaeche::Thema&) {
    oberflaeche::BehaelterOptik o;
    o.hintergrund = oberflaeche::farbe_hex(0xffffff);
    return o;
}

// The page under a darkened backdrop that takes every press, with a white card holding the text;
// or the card alone in a column that lets the pointer through around it, as a menu does.
El ansicht(QRgb seite, const std::string& karte, bool modal) {
    El karte_el = behaelter(text(karte)).breite(fest(200)).hoehe(fest(60)).optik(weiss);
    El oben = modal ? mausbereich(behaelter(std::move(karte_el))
                                      .breite(fuellen())
                                      .hoehe(fuellen())
                                      .innenabstand(40)
                                      .optik(halb_schwarz))
                          .bei_links(Speichern{})
                    : spalte({platz().hoehe(fest(40)), std::move(karte_el)}).breite(fuellen()).hoehe(fuellen());
    return stapel({eigenes<Seite>(seite).breite(fuellen()).hoehe(fuellen()), std::move(oben)})
        .breite(fuellen())
        .hoehe(fuellen());
}

class Stapel : public ::testing::Test {
protected:
    void SetUp() override {
        testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
        fenster = std::make_unique<QWidget>();
        fenster->resize(400, 300);
        baum = new oberflaeche::Baum(fenster.get());
    }
    // Shows the view and waits until the window has painted it.
    void zeigen(const El& el) {
        baum->anwenden(el.k);
        fenster->show();
        ASSERT_TRUE(warten_bis([&] { return seite() && seite()->gemalt > 0; }));
        ruhen();
    }
    void neu_bauen(const El& el) {
        baum->anwenden(el.k);
        ruhen();
    }
    // Handles what the rebuild left queued: layouts, masks, the frame.
    void ruhen() {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 100) QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    template <class F>
    bool warten_bis(F bedingung) {
        QElapsedTimer uhr;
        uhr.start();
        while (!bedingung() && uhr.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 10);
        return bedingung();
    }
    Seite* seite() const { return dynamic_cast<Seite*>(baum->wurzel()->kinder().at(0)); }
    QColor punkt(QPoint p) const { return fenster->grab().toImage().pixelColor(p); }

    std::unique_ptr<QWidget> fenster;
    oberflaeche::Baum* baum = nullptr;
};

// Red under black at half opacity, as the backdrop shows it.
bool abgedunkelt(QColor c, QColor unten) {
    return std::abs(c.red() - unten.red() / 2) <= 2 && std::abs(c.green() - unten.green() / 2) <= 2 &&
           std::abs(c.blue() - unten.blue() / 2) <= 2;
}

TEST_F(Stapel, TextImDialogMaltDieSeiteDarunterNichtNeu) {
    zeigen(ansicht(0xffff0000, "a", true));
    seite()->gemalt = 0;
    for (const char* t : {"ab", "abc", "ab", "a"}) neu_bauen(ansicht(0xffff0000, t, true));
    EXPECT_EQ(seite()->gemalt, 0);
    // The window shows the page darkened around the card, and the card's text.
    EXPECT_TRUE(abgedunkelt(punkt({10, 10}), Qt::red)) << punkt({10, 10}).name().toStdString();
    EXPECT_EQ(punkt({200, 70}), QColor(Qt::white));
}

TEST_F(Stapel, SeiteDieSichUnterDemDialogAendertZeigtSich) {
    zeigen(ansicht(0xffff0000, "a", true));
    neu_bauen(ansicht(0xff0000ff, "a", true));
    EXPECT_TRUE(abgedunkelt(punkt({10, 10}), Qt::blue)) << punkt({10, 10}).name().toStdString();
    // Closed, the page paints itself again.
    neu_bauen(stapel({eigenes<Seite>(0xff00ff00).breite(fuellen()).hoehe(fuellen())}).breite(fuellen()).hoehe(fuellen()));
    EXPECT_EQ(punkt({10, 10}), QColor(Qt::green));
}

TEST_F(Stapel, DurchlaessigeEbeneLaesstDieSeiteSelbstMalen) {
    zeigen(ansicht(0xffff0000, "a", false));
    seite()->gemalt = 0;
    neu_bauen(ansicht(0xffff0000, "ab", false));
    EXPECT_GT(seite()->gemalt, 0);
    EXPECT_EQ(punkt({10, 10}), QColor(Qt::red));
}

}  // namespace

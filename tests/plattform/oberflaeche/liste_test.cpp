// The lazily built list in a live scroll area: widgets only for the rows in sight, the whole
// height known from heights kept by key, rows that follow the scrolling, and a rebuild that
// builds again only the rows in sight and measures only what changed.

#include "plattform/oberflaeche/liste.hpp"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <memory>

#include "gemeinsam/qt_anwendung.hpp"
#include "plattform/oberflaeche/abgleich.hpp"
#include "plattform/oberflaeche/rollbereich.hpp"
#include "test_nachricht.hpp"

using namespace probe;

namespace {

class ListeImRollbereich : public ::testing::Test {
protected:
    void SetUp() override {
        testhilfe::qt_anwendung();
        traeger = std::make_unique<QWidget>();
        traeger->resize(400, 300);
        baum = new oberflaeche::Baum(traeger.get());
        traeger->show();
        for (int i = 0; i < 500; ++i) texte.push_back("Reihe " + std::to_string(i));
    }

    // Row i shows texte[i]; its key is the text, so equal texts share a height. With versions,
    // each row's is its text and its index.
    void anwenden(bool mit_fassungen = false) {
        oberflaeche::ListenDaten d{.bauen = [this](std::size_t i) {
                                       ++gebaut;
                                       return text(texte[i]).groesse(14).k;
                                   },
                                   .abstand = 4};
        for (const auto& t : texte) d.schluessel.push_back(std::hash<std::string>{}(t));
        for (std::size_t i = 0; mit_fassungen && i < texte.size(); ++i) d.fassungen.push_back(d.schluessel[i] * 31 + i);
        baum->anwenden(rollbereich(eigenes<oberflaeche::Liste>(std::move(d)).breite(fuellen())).id("rolle").k);
        QApplication::processEvents();
    }

    oberflaeche::Rollbereich* rolle() { return dynamic_cast<oberflaeche::Rollbereich*>(baum->finde("rolle")); }
    oberflaeche::Liste* liste() { return dynamic_cast<oberflaeche::Liste*>(rolle()->kinder().at(0)); }

    std::unique_ptr<QWidget> traeger;
    oberflaeche::Baum* baum = nullptr;
    std::vector<std::string> texte;
    int gebaut = 0;
};

TEST_F(ListeImRollbereich, NurReihenInSichtLebenUndDieHoeheIstDieGanze) {
    anwenden();
    oberflaeche::Liste* l = liste();
    ASSERT_NE(l, nullptr);
    const auto& reihen = l->lebende_reihen();
    ASSERT_FALSE(reihen.empty());
    EXPECT_EQ(reihen.begin()->first, 0u);
    EXPECT_LT(reihen.size(), 100u);
    const int reihe = reihen.at(0)->height();
    EXPECT_GT(reihe, 10);
    EXPECT_EQ(l->height(), 500 * reihe + 499 * 4);
    EXPECT_EQ(reihen.at(3)->geometry(), QRect(0, 3 * (reihe + 4), l->width(), reihe));

    rolle()->einrasten(1.0f);
    QApplication::processEvents();
    EXPECT_EQ(reihen.rbegin()->first, 499u);
    EXPECT_FALSE(reihen.contains(0));
    EXPECT_EQ(reihen.at(499)->geometry().bottom() + 1, l->height());
}

TEST_F(ListeImRollbereich, NeuerStandBautNurSichtbaresUndMisstNurGeaendertes) {
    anwenden();
    const int hoehe = liste()->height();
    const auto lebend = liste()->lebende_reihen().size();

    gebaut = 0;
    texte[2] = "Reihe 2, nun so lang, dass sie in der schmalen Liste über mehrere Zeilen umbrechen muss, "
               "gewiss mehr als zwei Zeilen bei vierhundert Pixeln Breite";
    texte[400] = "Reihe 400 anders";
    anwenden();
    // The rows in sight built again, the changed ones measured once more each; nothing else.
    EXPECT_LE(gebaut, static_cast<int>(lebend) + 2);
    const int einzeilig = liste()->lebende_reihen().at(1)->height();
    EXPECT_GT(liste()->lebende_reihen().at(2)->height(), 2 * einzeilig);
    EXPECT_EQ(liste()->height(), hoehe + liste()->lebende_reihen().at(2)->height() - einzeilig);
    EXPECT_GT(liste()->lebende_reihen().at(3)->y(), liste()->lebende_reihen().at(2)->geometry().bottom());
}

// Rows whose version stayed keep their widgets without being built again; a row whose version
// changed takes its new element.
TEST_F(ListeImRollbereich, ReihenMitGleicherFassungBleibenUnberuehrt) {
    anwenden(true);
    const auto reihen = liste()->lebende_reihen();
    gebaut = 0;
    texte[1] = "Reihe 1 neu";
    anwenden(true);
    EXPECT_EQ(gebaut, 1);
    EXPECT_EQ(liste()->lebende_reihen(), reihen);
    EXPECT_GT(reihen.at(1)->sizeHint().width(), reihen.at(2)->sizeHint().width());  // it shows the longer text
}

}  // namespace

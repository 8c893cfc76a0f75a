// The chapter cards as live widgets: after a chapter's words, title, state, text in the editor or
// the selection changed, the list the rebuild left in place looks exactly like one built anew from
// the changed chapters (a card that grows a line included), in a list built whole and in a long
// one that keeps live cards only near sight; and only the changed card carries a new number, so
// the rebuild passes the others by.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <functional>

#include "app/main/schreiben_listen.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "plattform/oberflaeche/abgleich.hpp"

namespace {

namespace n = app::nachrichten;

struct Stand {
  kern::Buch buch;
  std::string aktuell = "k0";
  std::optional<kern::Kapitel> im_editor;

  oberflaeche::Element<app::Nachricht> liste() const {
    const app::Textzahlen zahlen(buch);
    return app::kapitel_liste(&buch.teile[0], aktuell, n::NeuesKapitelDialog{}, {}, zahlen,
                              im_editor ? &*im_editor : nullptr);
  }
};

Stand band(std::size_t kapitel) {
  Stand s;
  kern::Teil teil{.id = "teil-1", .titel = "Teil", .vorspann = "", .datei = "teil-1.md", .kapitel = {}};
  for (std::size_t i = 0; i < kapitel; ++i)
    teil.kapitel.push_back(kern::kapitel_neu("k" + std::to_string(i), "Abschnitt " + std::to_string(i), "teil-1.md",
                                             "Ein kurzer Satz."));
  s.buch.teile.push_back(std::move(teil));
  return s;
}

// A shown list in a window of its own.
struct Gezeigt {
  std::unique_ptr<QWidget> fenster = std::make_unique<QWidget>();
  oberflaeche::Baum* baum = new oberflaeche::Baum(fenster.get());

  Gezeigt() {
    fenster->resize(300, 900);
    fenster->show();
  }
  void zeigen(const Stand& s) {
    baum->anwenden(s.liste().k);
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 100) QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  QImage bild() const { return fenster->grab().toImage(); }
};

void fassungen_sammeln(const oberflaeche::Knoten& k, std::vector<std::uint64_t>& aus) {
  if (k.fassung != 0) aus.push_back(k.fassung);
  for (const auto& kind : k.kinder) fassungen_sammeln(kind, aus);
}

// The numbers of the cards in a list built whole, in order.
std::vector<std::uint64_t> kartennummern(const Stand& s) {
  std::vector<std::uint64_t> aus;
  fassungen_sammeln(s.liste().k, aus);
  return aus;
}

struct Aenderung {
  const char* name;
  std::size_t karte;  // the card that changes
  std::function<void(Stand&)> machen;
};

const std::vector<Aenderung> aenderungen{
    {"Wörter", 2, [](Stand& s) { s.buch.teile[0].kapitel[2].text = "Ein kurzer Satz mit vier Wörtern mehr."; }},
    {"Titel", 1, [](Stand& s) { s.buch.teile[0].kapitel[1].titel = "Ein neuer Titel"; }},
    {"Stand", 2, [](Stand& s) { s.buch.teile[0].kapitel[2].status = kern::KapitelStatus::Fertig; }},
    {"Text im Editor", 0,
     [](Stand& s) {
       s.im_editor = s.buch.teile[0].kapitel[0];
       s.im_editor->text = "Getippt, ohne es zu sichern, in fünf Wörtern.";
     }},
};

TEST(Kapitelkarten, LebendeKartenFolgenIhrenKapiteln) {
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  for (const std::size_t anzahl : {3u, 60u})
    for (const Aenderung& a : aenderungen) {
      Stand s = band(anzahl);
      Gezeigt live;
      live.zeigen(s);
      const QImage vorher = live.bild();
      a.machen(s);
      live.zeigen(s);
      Gezeigt neu;
      neu.zeigen(s);
      EXPECT_NE(live.bild(), vorher) << a.name << ", " << anzahl << " Kapitel";
      EXPECT_EQ(live.bild(), neu.bild()) << a.name << ", " << anzahl << " Kapitel";
    }
}

TEST(Kapitelkarten, AuswahlWechseltZweiKarten) {
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  Stand s = band(3);
  Gezeigt live;
  live.zeigen(s);
  s.aktuell = "k2";
  live.zeigen(s);
  Gezeigt neu;
  neu.zeigen(s);
  EXPECT_EQ(live.bild(), neu.bild());
}

TEST(Kapitelkarten, NurDieGeaenderteKarteTraegtEineNeueNummer) {
  for (const Aenderung& a : aenderungen) {
    Stand s = band(3);
    const auto vorher = kartennummern(s);
    ASSERT_EQ(vorher.size(), 3u);
    a.machen(s);
    const auto nachher = kartennummern(s);
    ASSERT_EQ(nachher.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(nachher[i] != vorher[i], i == a.karte) << a.name << ", Karte " << i;
  }
}

}  // namespace

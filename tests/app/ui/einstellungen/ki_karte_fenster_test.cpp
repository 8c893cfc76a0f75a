// The AI card in the real window, with clicks from the X server: the program runs with the card
// as its view; "Verbindung testen" asks the AI server at the address and the card shows it ready,
// drawn in the colour of success.
#include <gtest/gtest.h>

#include "gemeinsam/xeingabe.hpp"

#include <QImage>
#include <cmath>

#include "app/design/design.hpp"
#include "app/programm.hpp"
#include "app/ui/einstellungen/ki_karte.hpp"
#include "gemeinsam/fensterhilfe.hpp"
#include "gemeinsam/ki_gegenstelle.hpp"
#include "gemeinsam/programmstart.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "plattform/oberflaeche/bausteine.hpp"
#include "plattform/oberflaeche/lebend.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using testhilfe::warten_bis;
using Lauf = oberflaeche::Laufzeit<app::Anwendung, app::Nachricht>;

// Serves twice: as the view the running program draws, and as the tree the test builds itself to
// look up a button or text. Both must come from the same function, because an element found in one
// is then mapped to a live widget of the other.
oberflaeche::Element<app::Nachricht> karte(const app::Anwendung& a) {
  return oberflaeche::Bausteine<app::Nachricht>::rollbereich(app::ki_karte(a));
}

// Whether the widget draws a pixel near the colour.
bool zeichnet_in(QWidget& w, oberflaeche::Farbe f) {
  const QImage bild = w.grab().toImage();
  for (int y = 0; y < bild.height(); ++y) {
    for (int x = 0; x < bild.width(); ++x) {
      const QColor c = bild.pixelColor(x, y);
      // Sums the differences of the three channels on a scale of 0 to 1. A pixel off by 0.03 in
      // each gives 0.09 and counts, one off by 0.05 in each gives 0.15 and does not, which leaves
      // room for blending at the edges of letters.
      if (std::abs(c.redF() - f.r) + std::abs(c.greenF() - f.g) + std::abs(c.blueF() - f.b) < 0.12) return true;
    }
  }
  return false;
}

TEST(KiKarteFenster, VerbindungTestenZeigtDenServerBereit) {
  if (!testhilfe::eigene_anzeige()) GTEST_SKIP() << "keine eigene Anzeige (Xvfb fehlt oder Qt läuft schon)";
  // Keeps Qt from ending the shared application once this window closes.
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::KiGegenstelle server({"mistral-nemo"});
  testhilfe::TempOrdner tmp;
  ::setenv("XDG_CONFIG_HOME", (tmp / "konfig").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (tmp / "daten").c_str(), 1);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (tmp / "kein-bus").string()).c_str(), 1);
  // The server has to run before this line, since its address goes into the settings, and the file
  // has to exist before the program starts and reads it.
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json",
                             R"({"sprachpruefung": false, "ki_url": ")" + server.adresse() + R"("})");
  auto programm = app::programm();
  programm.ansicht = karte;
  Lauf l(programm);
  auto& f = l.fenster();
  // A window not yet exposed has nothing on screen that a click from the X server could hit.
  ASSERT_TRUE(warten_bis([&] { return f.windowHandle() && f.windowHandle()->isExposed(); }));
  testhilfe::XEingabe x;
  ASSERT_TRUE(x.bereit());
  ASSERT_TRUE(x.fokus(f));

  oberflaeche::Lebend* knopf = testhilfe::live_knopf(l.baum(), karte(l.zustand()), "Verbindung testen");
  ASSERT_TRUE(knopf);
  x.klicken(*knopf, knopf->rect().center());
  const std::string bereit = "Bereit – Modell „mistral-nemo“ ist geladen";
  QWidget* status = nullptr;
  // The answer arrives some time after the click, so each attempt builds the tree anew from the
  // current state. The last attempt leaves the widget it found in status for the colour check
  // below.
  ASSERT_TRUE(warten_bis([&] {
    const auto fund = oberflaeche::finde_text(karte(l.zustand()), bereit);
    status = fund ? testhilfe::lebend_zu(l.baum(), *fund) : nullptr;
    return status && status->isVisibleTo(&f);
  }));
  EXPECT_TRUE(zeichnet_in(*status, app::aktuelle_farben().erfolg));
}

}  // namespace

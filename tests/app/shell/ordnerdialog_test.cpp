// The folder dialog in the real window, opened with Strg+O from the keyboard: the toolkit draws
// it in German once the program has set itself up, and a folder whose volume cannot be opened
// leaves the open volume and its pick list as they were.
#include "gemeinsam/fenstertest.hpp"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>
#include <functional>

#include "app/shell/fenster.hpp"

namespace {

// The texts of the dialog's buttons and labels, as the user reads them.
QStringList sichtbare_texte(QWidget* dialog) {
  QStringList texte;
  for (auto* knopf : dialog->findChildren<QAbstractButton*>())
    if (knopf->isVisible() && !knopf->text().isEmpty()) texte << knopf->text();
  for (auto* beschriftung : dialog->findChildren<QLabel*>())
    if (beschriftung->isVisible() && !beschriftung->text().isEmpty()) texte << beschriftung->text();
  return texte;
}

class Ordnerdialog : public testhilfe::Fenstertest {
 protected:
  void vor_dem_start() override { app::anwendung_einrichten(testhilfe::qt_anwendung()); }

  // Strg+O; once the dialog shows and has the keyboard (it runs its own event loop) `im_dialog`
  // acts on it. A dialog still open after 20 s is closed, so that the test fails instead of
  // waiting for good.
  void dialog_oeffnen(const std::function<void(QFileDialog&)>& im_dialog) {
    bool fertig = false;
    QTimer pruefer;
    QObject::connect(&pruefer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible() || fertig) return;
      fertig = true;
      pruefer.stop();
      ASSERT_TRUE(x->fokus(*dialog));
      im_dialog(*dialog);
    });
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    pruefer.start(100);
    notbremse.start(20000);
    x->taste(XK_o, {XK_Control_L});
    ASSERT_TRUE(testhilfe::warten_bis([&] { return fertig && !QApplication::activeModalWidget(); }, 25000));
    EXPECT_TRUE(notbremse.isActive()) << "der Dialog blieb offen";
  }
};

TEST_F(Ordnerdialog, SprichtDeutsch) {
  QStringList texte;
  QString titel;
  dialog_oeffnen([&](QFileDialog& dialog) {
    titel = dialog.windowTitle();
    texte = sichtbare_texte(&dialog);
    x->taste(XK_Escape);
  });
  const std::string gelesen = texte.join(" | ").toStdString();
  EXPECT_EQ(titel.toStdString(), "Ordner mit Buchprojekt öffnen");
  for (const char* deutsch : {"Abbrechen", "Verzeichnis:", "Suchen in:"}) EXPECT_TRUE(texte.contains(deutsch)) << gelesen;
  EXPECT_FALSE(texte.contains("Cancel")) << gelesen;
}

// The series' first volume holds a part that is not UTF-8: it cannot open.
TEST_F(Ordnerdialog, BandDerSichNichtOeffnetLaesstBandUndBandlisteStehen) {
  testhilfe::datei_schreiben(tmp / "Reihe/band_2/teil-1.md", "# Teil\n\n\xff\xfe\n");
  testhilfe::datei_schreiben(tmp / "Reihe/band_3/teil-1.md", "# Teil\n\nText.\n");
  ASSERT_EQ(l->zustand().band.baende.size(), 1u);
  dialog_oeffnen([&](QFileDialog&) {
    x->tippen(QString::fromStdString((tmp / "Reihe").string()).toStdU32String());
    x->taste(XK_Return);
  });
  ASSERT_TRUE(testhilfe::warten_bis([&] { return l->zustand().status.find("teil-1.md") != std::string::npos; }))
      << l->zustand().status;
  EXPECT_EQ(l->zustand().band.band_name, "buch");
  ASSERT_EQ(l->zustand().band.baende.size(), 1u);
  EXPECT_EQ(l->zustand().band.baende[0].name, "buch");
}

}  // namespace

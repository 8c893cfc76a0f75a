// The folder dialog the toolkit draws speaks German once the program has set itself up: Strg+O
// in the real window opens it with German buttons and labels.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QWindow>

#include "app/shell/fenster.hpp"
#include "gemeinsam/fensterhilfe.hpp"
#include "gemeinsam/programmstart.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/temp_ordner.hpp"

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

TEST(DialogSprache, OrdnerdialogSprichtDeutsch) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "keine Anzeige";
  app::anwendung_einrichten(testhilfe::qt_anwendung());
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json", R"({"sprachpruefung": false})");
  auto l = testhilfe::programm_starten(tmp.pfad());
  ASSERT_TRUE(l);

  QStringList texte;
  QString titel;
  // The dialog runs its own event loop; the timer looks at it from inside and closes it.
  QTimer pruefer;
  QObject::connect(&pruefer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    titel = dialog->windowTitle();
    texte = sichtbare_texte(dialog);
    dialog->reject();
  });
  pruefer.start(100);
  QKeyEvent druck(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier, "o");
  QApplication::sendEvent(l->fenster().windowHandle(), &druck);
  ASSERT_TRUE(testhilfe::warten_bis([&] { return !texte.isEmpty(); }, 10000));
  EXPECT_EQ(titel.toStdString(), "Ordner mit Buchprojekt öffnen");
  const std::string gelesen = texte.join(" | ").toStdString();
  for (const char* deutsch : {"Abbrechen", "Verzeichnis:", "Suchen in:"}) EXPECT_TRUE(texte.contains(deutsch)) << gelesen;
  EXPECT_FALSE(texte.contains("Cancel")) << gelesen;
  l.reset();
}

}  // namespace

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/aufruf.hpp"
#include "app/programm.hpp"
#include "app/prozessstart.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/fenster.hpp"
#include "app/sitzungsende.hpp"

namespace {

QtMessageHandler vorheriger_handler = nullptr;

// While the toolkit starts, a fatal message (no display, no platform plugin) ends the process
// with status 1 instead of an abort; every other message goes its usual way.
void startmeldung(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
  if (art == QtFatalMsg) {
    std::fprintf(stderr, "Error: %s\n", text.toLocal8Bit().constData());
    std::_Exit(1);
  }
  if (vorheriger_handler) vorheriger_handler(art, ort, text);
}

// The arguments after the program's name, once the toolkit took its own options out, as the
// file system spells them.
std::vector<std::string> argumente() {
  const QStringList liste = QCoreApplication::arguments();
  std::vector<std::string> ergebnis;
  for (qsizetype i = 1; i < liste.size(); ++i) ergebnis.push_back(QFile::encodeName(liste[i]).toStdString());
  return ergebnis;
}

}  // namespace

int main(int argc, char** argv) {
  app::prozess_vorbereiten();
  vorheriger_handler = qInstallMessageHandler(startmeldung);
  QApplication qt(argc, argv);
  qInstallMessageHandler(vorheriger_handler);
  app::anwendung_einrichten(qt);
  const auto startordner = app::startordner_lesen(argumente());
  if (!startordner) {
    std::fprintf(stderr, "%s\n", startordner.error().c_str());
    return 2;
  }
  oberflaeche::Laufzeit<app::Anwendung, app::Nachricht> laufzeit(app::programm(*startordner));
  app::fenster_einrichten(laufzeit.fenster());
  app::sitzungsende_beobachten([&laufzeit] {
    laufzeit.senden(app::nachrichten::SitzungEndet{});
    laufzeit.abarbeiten();
  });
  return qt.exec();
}

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/shell/fenster.hpp"
#include "app/programm.hpp"
#include "app/prozessstart.hpp"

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

}  // namespace

int main(int argc, char** argv) {
  app::prozess_vorbereiten();
  vorheriger_handler = qInstallMessageHandler(startmeldung);
  QApplication qt(argc, argv);
  qInstallMessageHandler(vorheriger_handler);
  app::anwendung_einrichten(qt);
  oberflaeche::Laufzeit<app::Anwendung, app::Nachricht> laufzeit(app::programm());
  app::fenster_einrichten(laufzeit.fenster());
  return qt.exec();
}

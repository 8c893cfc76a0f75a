#include <QApplication>

#include "app/shell/fenster.hpp"
#include "app/shell/programm.hpp"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  app::anwendung_einrichten(qt);
  oberflaeche::Laufzeit<app::Anwendung, app::Nachricht> laufzeit(app::programm());
  app::fenster_einrichten(laufzeit.fenster());
  return qt.exec();
}

#include <QApplication>

#include "app/main/design.hpp"
#include "app/shell/abonnements.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/ansicht.hpp"
#include "app/shell/boot.hpp"
#include "app/shell/fenster.hpp"
#include "plattform/oberflaeche/laufzeit.hpp"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  app::anwendung_einrichten(qt);
  oberflaeche::Programm<app::Anwendung, app::Nachricht> programm;
  programm.boot = app::zustand_anlegen;
  programm.aktualisieren = app::aktualisieren;
  programm.ansicht = app::ansicht;
  programm.titel = app::fenstertitel;
  programm.thema = app::thema<app::Anwendung>;
  programm.abos = app::abonnements;
  programm.fenstergroesse = {1380, 880};
  oberflaeche::Laufzeit<app::Anwendung, app::Nachricht> laufzeit(std::move(programm));
  app::fenster_einrichten(laufzeit.fenster());
  return qt.exec();
}

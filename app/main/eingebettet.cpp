/*
 * Loads resources compiled into the program through Qt's resource paths and keeps each in a
 * static, so the text views handed out stay valid while the program runs.
 */
#include "app/main/eingebettet.hpp"

#include <QFile>

#include <cassert>
#include <memory>
#include <string>
#include <vector>

namespace app {

namespace {

std::string lesen(const char* name) {
  QFile datei(name);
  const bool offen = datei.open(QIODevice::ReadOnly);
  // With asserts on, a missing resource stops the program here; with NDEBUG the caller gets an
  // empty string instead.
  assert(offen && "eingebaute Ressource fehlt");
  const QByteArray inhalt = offen ? datei.readAll() : QByteArray();
  return std::string(inhalt.constData(), static_cast<std::size_t>(inhalt.size()));
}

}  // namespace

// Each is read once: the resources never change while the program runs.

std::string_view handbuch_text() {
  static const std::string text = lesen(":/zandorel/handbuch.md");
  return text;
}

std::string_view komponenten_text() {
  static const std::string text = lesen(":/zandorel/komponenten.txt");
  return text;
}

oberflaeche::Bytes fenstersymbol_png() {
  // The static holds the shared vector, so later calls copy no image bytes.
  static const oberflaeche::Bytes bild = [] {
    const std::string roh = lesen(":/zandorel/fenstersymbol.png");
    return std::make_shared<const std::vector<std::uint8_t>>(roh.begin(), roh.end());
  }();
  return bild;
}

}  // namespace app

/*
 * Turns the editor's font choice into a QFont for Qt and a Schrift for the widget layer. Each
 * function switches on the same numbers, with 0 and 2 as special cases and any other value falling
 * to serif, so a new choice has to be added to all of them. The family lists are local statics, so
 * the references handed out stay valid.
 */
#include "app/design/schriften.hpp"

namespace app {

const std::vector<std::string>& serif_familien() {
  static const std::vector<std::string> familien{"Libertinus Serif", "serif"};
  return familien;
}

const std::vector<std::string>& editor_familien(std::uint8_t schriftart) {
  static const std::vector<std::string> sans{"Sans Serif"}, mono{"Monospace"};
  switch (schriftart) {
    case 0: return sans;
    case 2: return mono;
    default: return serif_familien();
  }
}

QStringList qfamilien(const std::vector<std::string>& familien) {
  QStringList liste;
  for (const std::string& f : familien) liste.append(QString::fromStdString(f));
  return liste;
}

QFont editor_schrift(std::uint8_t schriftart) {
  QFont schrift;
  schrift.setFamilies(qfamilien(editor_familien(schriftart)));
  schrift.setStyleHint(schriftart == 0 ? QFont::SansSerif : schriftart == 2 ? QFont::Monospace : QFont::Serif);
  schrift.setWeight(QFont::Normal);
  schrift.setStretch(QFont::Unstretched);
  schrift.setStyle(QFont::StyleNormal);
  return schrift;
}

oberflaeche::Schrift editor_schriftkette(std::uint8_t schriftart) {
  using oberflaeche::Schrift;
  switch (schriftart) {
    case 0: return Schrift{.familie = Schrift::Familie::Sans};
    case 2: return Schrift{.familie = Schrift::Familie::Mono};
    default: {
      const auto& kette = serif_familien();
      // The chain must not be empty: the first family becomes the name, here "Libertinus Serif",
      // and the rest, here just "serif", the fallbacks.
      return Schrift{.familie = Schrift::Familie::Benannt,
                     .name = kette.front(),
                     .weitere = {kette.begin() + 1, kette.end()}};
    }
  }
}

}  // namespace app

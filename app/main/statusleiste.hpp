#pragma once
// The status bar at the foot of the window: save state, the status line, on the writing page the
// cursor position and the word count with its goal, the language-check state and the support
// button; and the three small pieces it is built from.
#include <cstdint>
#include <string>

#include "app/shell/nachricht.hpp"
#include "plattform/oberflaeche/element.hpp"
#include "plattform/oberflaeche/farbe.hpp"

namespace app {

// State of the language check as the status bar shows it.
enum class Sprachstand : std::uint8_t { Aus = 0, NichtErreichbar = 1, Laeuft = 2, Bereit = 3, Geprueft = 4 };

struct StatusleistenDaten {
  bool schreibseite = false;  // only then are zeile, spalte, woerter and wortziel shown
  std::uint64_t zeile = 1;    // counted from 1
  std::uint64_t spalte = 1;   // counted from 1
  std::uint64_t woerter = 0;
  std::uint64_t wortziel = 0;  // 0: no goal
  Sprachstand sprachstand = Sprachstand::Aus;
  std::uint64_t hinweise = 0;  // findings of the last check; read only with Geprueft
  std::string status;
  bool ungespeichert = false;
  bool demo = false;
};

oberflaeche::Element<Nachricht> statusleiste(const StatusleistenDaten& d);

// A flat small button around the content.
oberflaeche::Element<Nachricht> status_knopf(oberflaeche::Element<Nachricht> inhalt, Nachricht nachricht);
// A 7 × 7 dot in the colour.
oberflaeche::Element<Nachricht> status_punkt(oberflaeche::Farbe farbe);
// A short vertical divider between the segments.
oberflaeche::Element<Nachricht> status_trenner();

}  // namespace app

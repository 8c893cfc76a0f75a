#pragma once
// Every user action, dialog answer, timer tick and result of background work reaches the update
// step as one Nachricht. Each variant owns its payload, so a message can wait in a button or a
// dialog and be sent later as a copy.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "app/band_eintrag.hpp"
#include "app/bereich.hpp"
#include "plattform/oberflaeche/abo.hpp"

namespace app {

namespace nachrichten {

struct BereichWaehlen {
  Bereich bereich;
};
struct BandWechseln {
  BandEintrag band;
};
struct OrdnerOeffnen {};
struct OrdnerGewaehlt {
  std::optional<std::filesystem::path> ordner;
};
struct Speichern {};
struct RueckfrageSchliessen {};
struct RueckfrageKnopfGedrueckt {
  std::size_t index;
};
struct NamensdialogEingabe {
  std::string text;
};
struct TypstTeilWaehlen {
  bool typst;
};
struct BeendenAngefragt {
  std::uint64_t fenster = 0;
};
struct SpeichernUndBeenden {};
struct Beenden {};
struct FensterGeaendert {
  float breite, hoehe;
};
// The instant of the tick; none means "now" on arrival (the window's timer), tests give one.
struct Takt {
  std::optional<std::chrono::steady_clock::time_point> zeitpunkt;
};
struct Tastatur {
  oberflaeche::Tastendruck taste;
};

}  // namespace nachrichten

struct Nachricht {
  using Variante = std::variant<nachrichten::BereichWaehlen, nachrichten::BandWechseln, nachrichten::OrdnerOeffnen,
                                nachrichten::OrdnerGewaehlt, nachrichten::Speichern, nachrichten::RueckfrageSchliessen,
                                nachrichten::RueckfrageKnopfGedrueckt, nachrichten::NamensdialogEingabe,
                                nachrichten::TypstTeilWaehlen, nachrichten::BeendenAngefragt,
                                nachrichten::SpeichernUndBeenden, nachrichten::Beenden,
                                nachrichten::FensterGeaendert, nachrichten::Takt,
                                nachrichten::Tastatur>;
  Variante v;

  template <class T>
    requires std::is_constructible_v<Variante, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, Nachricht>)
  Nachricht(T&& t) : v(std::forward<T>(t)) {}
};

}  // namespace app

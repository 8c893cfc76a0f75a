#pragma once
// What the hardware probe's result means for the AI: its one-line description and the largest
// offered model that fits.
#include <optional>
#include <string>

#include "app/ki/hardware.hpp"
#include "app/ki/modelle.hpp"

namespace app {

// "31 GB Arbeitsspeicher, <Karte> mit 24 GB Videospeicher" and the like.
std::string hardware_text(const Hardware& h);

// By video memory when there is a card (or shared memory), else by main memory alone.
std::optional<KiModell> modell_empfehlen(const Hardware& h);

// The memory a model needs: its size in 10⁹ bytes plus 2.5.
float modell_bedarf(const KiModell& m);

// The memory that counts as the graphics card's: the card's, 0.7 of shared main memory, or 0.
float grafikspeicher(const Hardware& h);

}  // namespace app

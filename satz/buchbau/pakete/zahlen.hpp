#pragma once
// Numbers as the German guides write them.
#include <string>

namespace satz {

// Exactly that many decimals and a decimal comma: 17 with one decimal gives "17,0".
std::string zahl_komma(float wert, int stellen);

// Rounded to hundredths (half away from zero), in float as the portals' sizes are computed.
float auf_hundertstel(float wert);

}  // namespace satz

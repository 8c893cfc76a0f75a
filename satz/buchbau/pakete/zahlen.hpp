#pragma once
// Numbers as the German guides write them.

namespace satz {

// Rounded to hundredths (half away from zero), in float as the portals' sizes are computed.
float auf_hundertstel(float wert);

}  // namespace satz

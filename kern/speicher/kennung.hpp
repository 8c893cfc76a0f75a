#pragma once
// Identifiers made from titles: new chapter ids and proposed file names.
#include <string>
#include <string_view>

namespace kern {

// Lower case, "ä ö ü ß" as "ae oe ue ss", ASCII letters and digits kept, every other run
// of characters one "-", no "-" at either end; "kapitel" when nothing is left.
std::string kennung_aus_titel(std::string_view titel);

}  // namespace kern

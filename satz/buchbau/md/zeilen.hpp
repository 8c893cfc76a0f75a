#pragma once
// The line splitter of the chapter reader: every Unicode line break counts.
#include <string_view>
#include <vector>

namespace satz {

// Splits at LF, CR, CR LF (one break), VT, FF, 0x1C, 0x1D, 0x1E, NEL, U+2028 and U+2029.
// The breaks are not part of the lines; a final break gives no empty last line.
std::vector<std::string_view> zeilen_teilen(std::string_view text);

}  // namespace satz

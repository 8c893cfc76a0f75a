#pragma once
// Whether a plain YAML scalar would read as something other than text.
#include <string_view>

namespace kern {

// Numbers (decimal, sexagesimal, hexadecimal, octal, binary, floats, infinity, NaN), booleans,
// null, dates and time stamps, the value key "=" and the merge key "<<" under the YAML 1.1 and
// 1.2 schemas. One pass over the text, so any length is safe.
bool sieht_getypt_aus(std::string_view text);

}  // namespace kern

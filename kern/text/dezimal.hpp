#pragma once
// Figures as a German reader writes them: a decimal comma ("Rücken 0,3 mm", "Normseiten 6,7").
#include <string>

namespace kern {

// The value with that many decimals.
std::string dezimal(double wert, int stellen);

// The shortest form that reads back as the value ("3", "3,175").
std::string dezimal_kurz(float wert);

}  // namespace kern

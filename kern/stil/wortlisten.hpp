#pragma once
// The fixed word lists of the style checks, compared exactly as written.
#include <array>
#include <string_view>

namespace kern {

// Phrases that make prose sound padded; all lower case.
inline constexpr std::array<std::string_view, 41> fuellformeln_liste{
    "es ist wichtig zu beachten", "es ist wichtig zu betonen", "es ist wichtig zu verstehen",
    "es ist zu beachten", "zusammenfassend lässt sich sagen", "abschließend lässt sich",
    "es lässt sich festhalten", "zusammenfassend", "in der heutigen digitalen welt",
    "in der heutigen schnelllebigen welt", "in der heutigen zeit", "heutzutage", "tauchen wir ein",
    "eintauchen", "in die welt von", "spielt eine entscheidende rolle", "spielt eine zentrale rolle",
    "spielt eine wichtige rolle", "von entscheidender bedeutung", "von zentraler bedeutung",
    "ein wichtiger aspekt", "ein breites spektrum", "eine vielzahl von", "nahtlos", "maßgeblich",
    "unerlässlich", "ganzheitlich", "in diesem zusammenhang", "im folgenden", "im rahmen von",
    "zielt darauf ab", "darauf abzielt", "ermöglicht es", "bietet die möglichkeit",
    "stellt eine herausforderung dar", "eine reise", "meilenstein", "landschaft", "es bleibt abzuwarten",
    "game-changer", "revolutioniert"};

// Bridge words between sentences; all lower case.
inline constexpr std::array<std::string_view, 22> verbindungswoerter_liste{
    "außerdem", "zudem", "darüber hinaus", "ferner", "folglich", "somit", "dennoch", "jedoch",
    "daher", "deshalb", "demnach", "allerdings", "dabei", "gleichzeitig", "insgesamt", "letztlich",
    "schließlich", "zusätzlich", "ebenfalls", "hierbei", "infolgedessen", "nichtsdestotrotz"};

// Abbreviations whose full stop ends no sentence; without the stop, case-sensitive.
inline constexpr std::array<std::string_view, 47> abkuerzungen_liste{
    "z", "B", "d", "h", "u", "a", "ca", "Nr", "bzw", "usw", "vgl", "Abb", "Kap", "S", "etc", "evtl",
    "ggf", "inkl", "max", "min", "Dr", "Prof", "Hr", "Fr", "engl", "bspw", "sog", "o", "ä", "v",
    "Tab", "Bd", "Bsp", "ff", "f", "cm", "mm", "km", "vs", "i", "e", "g", "ebd", "Hrsg", "Jh",
    "Mio", "Mrd"};

}  // namespace kern

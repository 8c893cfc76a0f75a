#pragma once
// The book template filled from the series profile, the volume's typesetting style and the
// print variant: the head of the book source, the style sample and the own converter of the
// typeset chapter preview.
#include <map>
#include <string>
#include <string_view>

#include "satz/buchbau/mod/satzstil.hpp"
#include "satz/buchbau/profil.hpp"

namespace satz {

// Slot name (without the "@@") to its value.
using Slotwerte = std::map<std::string, std::string, std::less<>>;

// Every slot's value. Author texts are Typst strings; empty or unreadable style fields give the
// slot's default.
Slotwerte slotwerte(const Profil& profil, bool grau, std::string_view untertitel, const Satzstil& stil);

// The template with every slot replaced in one pass, so a filled value is never searched again.
std::string vorlage_fuellen(const Profil& profil, bool grau, std::string_view untertitel, const Satzstil& stil);

// The `lang` argument of the body text: the language subtag, and `region` when one is given
// ("de-DE" gives "de", region "DE"). A tag the engine would refuse gives "de".
std::string sprache_typst(std::string_view sprache);

}  // namespace satz

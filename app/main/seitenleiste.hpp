#pragma once
// The chapter side panel: what the inspector shows under its tabs "Tempo", "Stil" and "Text"
// for the chapter open in the editor, and the captioned section its pages share.
#include <string_view>

#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// Tab 1 the Tempo page, 2 the Stil page, any other the Text page; "Kein Kapitel gewählt" when
// no chapter has the open id. The chapter is read as the editor holds it.
oberflaeche::Element<Nachricht> kapitel_seitenleiste(const Anwendung& a);

// A section caption above the element.
oberflaeche::Element<Nachricht> beschriftete_zeile(std::string_view titel, oberflaeche::Element<Nachricht> inhalt);

}  // namespace app

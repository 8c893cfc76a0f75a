#pragma once

namespace app {
inline constexpr const char* programmname = "Zandorel";
inline constexpr const char* versionstext = "Version 1.6.0";
// The product's home page and the maker's contact address, shared by the help menu and the
// about dialog.
inline constexpr const char* homepage = "https://zandorel.de";
inline constexpr const char* kontakt_adresse = "mailto:kontakt@zandorel.de?subject=Zandorel";
// The donation page the about dialog and the help menu open.
inline constexpr const char* spenden_seite = "https://buymeacoffee.com/zandorel";
}

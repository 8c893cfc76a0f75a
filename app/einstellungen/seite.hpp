#pragma once
// The tabs of the settings page, by position, and the systems its install instructions are for.
namespace app {

enum class EinstellungenSeite { Allgemein, Editor, Pruefung, Werkzeuge, Tastenkuerzel };

enum class Betriebssystem { Linux, Windows, MacOs };

}  // namespace app

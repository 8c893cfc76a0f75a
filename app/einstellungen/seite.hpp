#pragma once
// The tabs of the settings page, by position.
namespace app {

enum class EinstellungenSeite { Allgemein, Editor, Pruefung, Werkzeuge, Tastenkuerzel };

}  // namespace app

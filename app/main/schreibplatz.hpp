#pragma once
// How the writing page shares the window's width: the chapter editor keeps room for a readable
// line, and what stands beside it gives way when the window is too narrow for all of it.
namespace app {

// The width of a readable line in the editor at the current text size.
float lesbare_breite();

// The parts of the page beside the editor the author has switched on.
struct Schreibplatz {
  bool teile = true;
  bool kapitel = true;
  bool inspektor = true;
  bool vorschau = true;
};

// What of `gewuenscht` is shown in a window `fensterbreite` wide (0: room for everything): first
// the inspector gives way, then the preview, then the parts list, then the chapter list.
Schreibplatz schreibplatz(Schreibplatz gewuenscht, float fensterbreite);

}  // namespace app

#pragma once
// How the writing page shares the window's width: the chapter editor keeps room for a readable
// line, and what stands beside it gives way when the window is too narrow for all of it.
namespace app {

// The widths the parts and the chapter list are built with, each with its border of 1; the
// inspector's drag handle; the least width of the inspector before it gives way.
inline constexpr float TEILLISTE_BREITE = 250;
inline constexpr float KAPITELLISTE_BREITE = 300;
inline constexpr float LISTENRAND = 1;
inline constexpr float INSPEKTOR_GRIFF = 5;
inline constexpr float INSPEKTOR_MINDESTENS = 240;

// The width of a readable line in the editor at the current text size.
float lesbare_breite();

// The parts of the page beside the editor the author has switched on, and the inspector's width.
struct Schreibplatz {
  bool teile = true;
  bool kapitel = true;
  bool inspektor = true;
  bool vorschau = true;
  float inspektor_breite = 0;  // as shown; the author's width unless the window is too narrow
};

// What of `gewuenscht` is shown in a window `fensterbreite` wide (0: room for everything): first
// the inspector narrows to its least width and then gives way, then the preview, then the parts
// list, then the chapter list.
Schreibplatz schreibplatz(Schreibplatz gewuenscht, float fensterbreite);

}  // namespace app

#pragma once
// What the program does first, while it is still the only thread: the variable the image
// library's start would set in the environment is set (the library itself starts with the
// first image, not before the window), and the environment children get is copied. Later no
// thread writes the environment while another reads it.

namespace app {

void prozess_vorbereiten();

}  // namespace app

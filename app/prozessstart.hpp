#pragma once
// What the program does first, while it is still the only thread: the image library starts
// (its start sets a variable of its own in the environment) and the environment children get
// is copied. Later no thread writes the environment while another reads it.

namespace app {

void prozess_vorbereiten();

}  // namespace app

#pragma once
// Whether a program the build scripts need is on the tool search path.
#include <string>

namespace app {

struct Werkzeugbefund {
  std::string name;
  bool gefunden = false;
  std::string text;  // the full path, else "nicht gefunden"
  bool operator==(const Werkzeugbefund&) const = default;
};

// The first folder of `werkzeug_suchpfad` that holds the program as an executable regular file.
Werkzeugbefund werkzeug_finden(const std::string& name);

}  // namespace app

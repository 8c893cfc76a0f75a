/*
 * Starts the image library behind a once-flag and drains its error buffer into a string without
 * trailing blanks.
 */
#include "kern/io/vips.hpp"

#include <mutex>

namespace kern {

void vips_starten() {
  static std::once_flag einmal;
  std::call_once(einmal, [] { VIPS_INIT("zandorel"); });
}

std::string vips_fehler() {
  std::string text = vips_error_buffer();
  vips_error_clear();
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace kern

/*
 * Rethrows the stored exception to reach its text and prints one line to stderr; fehler must not
 * be null, which std::rethrow_exception does not allow.
 */
#include "app/hintergrund/arbeitsfehler.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <stdexcept>

namespace app {

void arbeitsfehler_melden(std::exception_ptr fehler) {
  try {
    std::rethrow_exception(fehler);
  } catch (const std::exception& e) {
    fmt::print(stderr, "Zandorel: Hintergrundarbeit abgebrochen: {}\n", e.what());
  } catch (...) {
    fmt::print(stderr, "Zandorel: Hintergrundarbeit abgebrochen (unbekannter Fehler)\n");
  }
}

}  // namespace app

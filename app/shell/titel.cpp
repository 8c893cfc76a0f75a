/*
 * Derives the title from the application's state at each call and stores nothing.
 */
#include "app/shell/titel.hpp"

#include <fmt/format.h>

namespace app {

std::string fenstertitel(const Anwendung& a) {
  return fmt::format("{}Zandorel – {}", ungespeichert(a) ? "● " : "", a.band.band_name);
}

}  // namespace app

/*
 * Formats the current second in local time; localtime_r fills a tm of its own, not a shared one.
 */
#include "app/shell/uhrzeit.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>

namespace app {

std::string uhrzeit_jetzt() {
  const std::time_t jetzt = std::time(nullptr);
  std::tm lokal{};
  localtime_r(&jetzt, &lokal);
  return fmt::format("{:%H:%M:%S}", lokal);
}

}  // namespace app

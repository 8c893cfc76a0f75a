/*
 * Provides the private folder and the file names under which concurrent checks write their
 * listings.
 */
#include "kern/codepruefung/pruefordner.hpp"

#include <atomic>
#include <fmt/format.h>
#include <unistd.h>

#include "kern/io/privatordner.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

int thread_nummer() {
  static std::atomic<int> naechste{1};
  // A thread draws its number on its first call and keeps it for life, so the same thread repeats
  // a stem when it checks the same line number again.
  thread_local const int nummer = naechste++;
  return nummer;
}

}  // namespace

std::expected<fs::path, std::string> pruefordner() { return privater_cacheordner("code"); }

std::expected<void, std::string> pruefdatei_schreiben(const fs::path& pfad, std::string_view inhalt) {
  return privat_schreiben(pfad, inhalt);
}

std::string pruefdatei_stamm(std::size_t zeile) {
  return klammern_entfernen(fmt::format("{}-{}-ThreadId{}", ::getpid(), zeile, thread_nummer()));
}

std::string klammern_entfernen(std::string_view text) {
  std::string aus;
  for (char c : text)
    if (c != '(' && c != ')') aus += c;
  return aus;
}

}  // namespace kern

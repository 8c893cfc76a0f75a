/*
 * Keeps one string behind a lock that lets readers in together and a writer in alone.
 */
#include "kern/io/ghostscript_ordner.hpp"

#include <mutex>
#include <shared_mutex>

#include "kern/text/unicode.hpp"

namespace kern {

namespace {

std::shared_mutex sperre;
std::string wert;

}  // namespace

void gs_ordner_setzen(std::string_view ordner) {
  ordner = trimmen(ordner);
  while (!ordner.empty() && ordner.front() == '"') ordner.remove_prefix(1);
  while (!ordner.empty() && ordner.back() == '"') ordner.remove_suffix(1);
  std::unique_lock schreiben(sperre);
  wert = std::string(ordner);
}

std::string gs_ordner() {
  std::shared_lock lesen(sperre);
  // The copy is made while the lock is still held, so callers never share the stored string.
  return wert;
}

}  // namespace kern

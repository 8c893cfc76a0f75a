/*
 * Reports message kinds that have no arm yet, and turns the type list that names them into text.
 */
#include "app/shell/offen.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <string>

namespace app {

namespace {

template <class... Ms>
std::vector<std::string_view> namen(Typliste<Ms...>) {
  // The views point into static strings of the compiler, so they stay valid for the whole run.
  return {artname<Ms>()...};
}

}  // namespace

Aufgabe noch_nicht_behandelt(Anwendung& a, std::string_view art) {
  if (!a.unbehandelt_gemeldet.emplace(art).second) return {};
  a.status = fmt::format("Noch nicht behandelt: {}", art);
  std::fputs(fmt::format("zandorel: Nachricht noch nicht behandelt: {}\n", art).c_str(), stderr);
  return {};
}

std::vector<std::string_view> noch_offene_arten() { return namen(nachrichten::NochOffen{}); }

}  // namespace app

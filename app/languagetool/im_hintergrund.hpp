#pragma once
// One-shot jobs: one function on a worker thread, its outcome turned into exactly one
// message. A worker that ends without a result (it failed inside) still yields its message,
// mapped from "no result".
#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

#include "app/hintergrund/arbeitsfehler.hpp"
#include "app/languagetool/client.hpp"
#include "plattform/oberflaeche/aufgabe.hpp"

namespace app {

template <class N, class Arbeit, class Abbilden>
oberflaeche::Aufgabe<N> im_hintergrund(Arbeit arbeit, Abbilden abbilden) {
  using Ergebnis = std::invoke_result_t<Arbeit&>;
  return oberflaeche::Aufgabe<N>::einmal(
      [a = std::move(arbeit)]() mutable -> std::optional<Ergebnis> {
        try {
          return a();
        } catch (...) {
          arbeitsfehler_melden(std::current_exception());
          return std::nullopt;
        }
      },
      std::move(abbilden));
}

// The usual mapping for jobs whose result is a value or an error text.
template <class T>
std::expected<T, std::string> oder_abgebrochen(std::optional<std::expected<T, std::string>> ergebnis) {
  if (!ergebnis) return std::unexpected(std::string("Abgebrochen"));
  return std::move(*ergebnis);
}

// Waits, then yields `nachricht` whatever happened (the AI server's wake-ups).
template <class N>
oberflaeche::Aufgabe<N> verzoegert(std::chrono::seconds warten, N nachricht) {
  return im_hintergrund<N>([warten] {
    std::this_thread::sleep_for(warten);
    return true;
  },
                           [n = std::move(nachricht)](std::optional<bool>) { return n; });
}

// Two seconds after the local server was started, asks whether it answers; `zu` gets the
// outcome and the attempt number.
template <class N, class Zu>
oberflaeche::Aufgabe<N> languagetool_startprobe(std::string adresse, std::uint32_t versuch, Zu zu) {
  return im_hintergrund<N>(
      [adresse = std::move(adresse)] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        return languagetool_erkennen(adresse);
      },
      [versuch, zu = std::move(zu)](std::optional<std::expected<std::string, std::string>> e) {
        return zu(oder_abgebrochen(std::move(e)), versuch);
      });
}

}  // namespace app

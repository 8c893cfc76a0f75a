/*
 * Defines the messages of the language check as plain structs and joins them in one variant,
 * Sprachnachricht, so that the whole group can be passed on as a single type. Where a message
 * holds hinweis, it is an index into the current list of findings, which the arm must test against
 * the list's size.
 */
#pragma once
// Messages of the LanguageTool check of the text and the 500 ms tick.
#include <cstddef>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/shell/nachricht.hpp"
#include "kern/sprache/hinweise.hpp"

namespace app {

namespace nachrichten {

struct EigenesWortHinzufuegen { std::string wort; };
struct HinweisVerwerfen { std::size_t hinweis; };
struct SprachpruefungSetzen { bool an; };
struct AutomatischPruefenSetzen { bool an; };
struct SpracheSetzen { std::string sprache; };
struct SprachpruefungStarten {};
// Carries the chapter the check was started for, so that the arm can tell a late result from a
// current one.
struct SprachpruefungErgebnis { Ergebnis<std::vector<kern::Sprachhinweis>> ergebnis; std::string kapitel; };
struct Takt { Zeitpunkt jetzt; };
struct HinweisAnspringen { std::size_t hinweis; };
// vorschlag is an index into that finding's own suggestions.
struct HinweisVorschlagUebernehmen { std::size_t hinweis, vorschlag; };
struct WortMerken { std::size_t hinweis; };
struct RegelAusschalten { std::size_t hinweis; };
struct RegelEinschalten { std::string regel; };
struct EigenesWortEntfernen { std::string wort; };

}  // namespace nachrichten

struct Sprachnachricht {
  using Arten = std::variant<
      nachrichten::EigenesWortHinzufuegen, nachrichten::HinweisVerwerfen, nachrichten::SprachpruefungSetzen,
      nachrichten::AutomatischPruefenSetzen, nachrichten::SpracheSetzen, nachrichten::SprachpruefungStarten,
      nachrichten::SprachpruefungErgebnis, nachrichten::Takt, nachrichten::HinweisAnspringen,
      nachrichten::HinweisVorschlagUebernehmen, nachrichten::WortMerken, nachrichten::RegelAusschalten,
      nachrichten::RegelEinschalten, nachrichten::EigenesWortEntfernen>;
  Arten art;
};

namespace nachrichten {
// Leads from a message type to its group through the return type alone; the constraint limits it
// to types that art_von accepts for Sprachnachricht.
template <class T>
  requires art_von<T, Sprachnachricht>
Sprachnachricht bereich_von(std::type_identity<T>);
}  // namespace nachrichten

}  // namespace app

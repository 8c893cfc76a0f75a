#pragma once
// The AI rephrase box beside the editor and the result of the last probe of the AI server.
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace app {

// Which piece of which chapter a request was made for; an answer belongs to the box only when
// this is equal.
struct KiAnfrageKennung {
  std::string ausschnitt;
  std::string kapitel;
  std::size_t von = 0, bis = 0;
  std::size_t von_zeile = 0, von_spalte = 0, bis_zeile = 0, bis_spalte = 0;
  bool operator==(const KiAnfrageKennung&) const = default;
};

namespace ki_box {
struct Wartet {
  bool operator==(const Wartet&) const = default;
};
struct Varianten {
  std::vector<std::string> texte;
  bool operator==(const Varianten&) const = default;
};
struct Fehler {
  std::string text;
  bool operator==(const Fehler&) const = default;
};
}  // namespace ki_box

struct KiBox {
  std::variant<ki_box::Wartet, ki_box::Varianten, ki_box::Fehler> zustand;
  KiAnfrageKennung anfrage;
  bool operator==(const KiBox&) const = default;
};

namespace ki_server {
struct Unbekannt {
  bool operator==(const Unbekannt&) const = default;
};
struct Erreichbar {
  std::vector<std::string> modelle;  // the ids of its model list
  bool operator==(const Erreichbar&) const = default;
};
struct NichtErreichbar {
  std::string text;
  bool operator==(const NichtErreichbar&) const = default;
};
}  // namespace ki_server

using KiServerZustand = std::variant<ki_server::Unbekannt, ki_server::Erreichbar, ki_server::NichtErreichbar>;

}  // namespace app

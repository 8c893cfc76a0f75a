#pragma once
// What the workbench knows of the language checks: the current chapter's check, the LanguageTool
// server, and one chapter's outcome of the whole-book check.
#include <cstdint>
#include <string>
#include <variant>

namespace app {

namespace pruefzustand {
struct NichtGeprueft {
  bool operator==(const NichtGeprueft&) const = default;
};
struct Laeuft {
  bool operator==(const Laeuft&) const = default;
};
struct Geprueft {
  std::uint64_t befunde = 0;
  bool operator==(const Geprueft&) const = default;
};
struct Fehler {
  std::string text;
  bool operator==(const Fehler&) const = default;
};
}  // namespace pruefzustand

using Pruefzustand =
    std::variant<pruefzustand::NichtGeprueft, pruefzustand::Laeuft, pruefzustand::Geprueft, pruefzustand::Fehler>;

namespace lt_zustand {
struct Unbekannt {
  bool operator==(const Unbekannt&) const = default;
};
struct Verbindungstest {
  bool operator==(const Verbindungstest&) const = default;
};
struct Startet {  // a local server was started; its first answer is awaited
  bool operator==(const Startet&) const = default;
};
struct Bereit {
  std::string text;
  bool operator==(const Bereit&) const = default;
};
struct Fehler {
  std::string text;
  bool operator==(const Fehler&) const = default;
};
}  // namespace lt_zustand

using LtZustand = std::variant<lt_zustand::Unbekannt, lt_zustand::Verbindungstest, lt_zustand::Startet,
                               lt_zustand::Bereit, lt_zustand::Fehler>;

struct Kapitelbefund {
  std::string kapitel;
  std::string titel;
  std::uint64_t hinweise = 0;  // findings left after the book's exceptions
};

}  // namespace app

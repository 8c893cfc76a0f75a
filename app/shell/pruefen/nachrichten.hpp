#pragma once
// Messages of the checks of the book, the inspector and the live preview.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "app/hintergrund/vorschau_ergebnisse.hpp"
#include "app/shell/nachricht.hpp"
#include "kern/codepruefung/codeblock.hpp"

namespace app {

namespace nachrichten {

struct CodepruefungStarten {};
struct CodepruefungErgebnis { std::size_t index; kern::CodeErgebnis ergebnis; };
struct CodepruefungFertig {};
struct BuchSprachpruefungStarten {};
// The number of findings left after the exceptions, or the error text of that chapter's request.
struct BuchSprachpruefungMeldung { std::string kapitel; std::string titel; Ergebnis<std::uint64_t> befunde; };
struct BuchSprachpruefungFertig {};
struct DetailsReiterWaehlen { std::uint8_t reiter; };
// True at the start of a drag of the inspector's border, false at its end.
struct InspektorZiehenEnde { bool beginnt; };
struct InspektorZiehen { float x; };
struct SucheMitText { std::string text; };
struct VorschauAktualisieren {};
struct VorschauFertig { Ergebnis<std::shared_ptr<const Satzvorschau>> ergebnis; std::uint64_t generation; };
struct TextvorschauSetzen { bool text; };
struct LinkOeffnen { std::string adresse; };
struct CodestelleZeigen { std::string kapitel; std::size_t zeile; };
struct KapitelSprachpruefen { std::string kapitel; };

}  // namespace nachrichten

struct Pruefnachricht {
  using Arten = std::variant<
      nachrichten::CodepruefungStarten, nachrichten::CodepruefungErgebnis, nachrichten::CodepruefungFertig,
      nachrichten::BuchSprachpruefungStarten, nachrichten::BuchSprachpruefungMeldung,
      nachrichten::BuchSprachpruefungFertig, nachrichten::DetailsReiterWaehlen,
      nachrichten::InspektorZiehenEnde, nachrichten::InspektorZiehen, nachrichten::SucheMitText,
      nachrichten::VorschauAktualisieren, nachrichten::VorschauFertig, nachrichten::TextvorschauSetzen,
      nachrichten::LinkOeffnen, nachrichten::CodestelleZeigen, nachrichten::KapitelSprachpruefen>;
  Arten art;
};

namespace nachrichten {
template <class T>
  requires art_von<T, Pruefnachricht>
Pruefnachricht bereich_von(std::type_identity<T>);
}  // namespace nachrichten

}  // namespace app

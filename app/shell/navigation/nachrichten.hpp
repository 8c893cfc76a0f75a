/*
 * Declares the messages by which the writing page asks for a change, each a plain struct with just
 * the values its arm needs. A Nachricht built from one of them finds the area through bereich_von,
 * wraps the struct in the variant of Navigationsnachricht and keeps it on the heap. A new kind
 * therefore needs its struct, a place in Arten and an arm.
 */
#pragma once
// Messages of the writing page: parts and chapters, the editor, the panels and the page switch.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "app/bereich.hpp"
#include "app/shell/nachricht.hpp"
#include "kern/lib/buch.hpp"
#include "plattform/texteditor/handlung.hpp"

namespace app {

namespace nachrichten {

struct BereichWaehlen { Bereich bereich; };
struct TeilWaehlen { std::string teil; };
struct KapitelWaehlen { std::string kapitel; };
// Signed: negative steps page back and positive ones forward in book order.
struct KapitelBlaettern { std::int32_t schritt; };
struct VerweisFolgen { std::string kapitel; };
struct EditorAktion { texteditor::EditorHandlung aktion; };
// Undo and redo in the open chapter's history.
struct Rueckgaengig {};
struct Wiederholen {};
struct FokusModusUmschalten {};
struct SeitenleistenUmschalten {};
struct DetailsUmschalten {};
struct VorschauUmschalten {};
struct ZeileAnspringen { std::size_t zeile, spalte; };
struct WortzielSetzen { std::size_t ziel; };
struct KapitelStatusSetzen { kern::KapitelStatus status; };
struct BauenStarten {};
struct BuchPruefen {};

}  // namespace nachrichten

// The position in Arten becomes the stelle of a kind's Artkennung, 0 for BereichWaehlen and 4 for
// VerweisFolgen, so reordering the list changes those numbers.
struct Navigationsnachricht {
  using Arten = std::variant<
      nachrichten::BereichWaehlen, nachrichten::TeilWaehlen, nachrichten::KapitelWaehlen,
      nachrichten::KapitelBlaettern, nachrichten::VerweisFolgen, nachrichten::EditorAktion,
      nachrichten::Rueckgaengig, nachrichten::Wiederholen,
      nachrichten::FokusModusUmschalten, nachrichten::SeitenleistenUmschalten, nachrichten::DetailsUmschalten,
      nachrichten::VorschauUmschalten, nachrichten::ZeileAnspringen, nachrichten::WortzielSetzen,
      nachrichten::KapitelStatusSetzen, nachrichten::BauenStarten, nachrichten::BuchPruefen>;
  Arten art;
};

namespace nachrichten {
// Only the return type is used, inside decltype, so no body is needed. It has to stay in this
// namespace, where argument-dependent lookup finds it through the kind's type.
template <class T>
  requires art_von<T, Navigationsnachricht>
Navigationsnachricht bereich_von(std::type_identity<T>);
}  // namespace nachrichten

}  // namespace app

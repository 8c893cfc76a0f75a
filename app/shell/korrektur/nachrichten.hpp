/*
 * Defines the messages for spelling, search and replace, and notes, and gathers them in
 * Korrekturnachricht. Lines and columns count from 0, and a range excludes its end column.
 * bereich_von maps a single message type to the wrapper, so a message missing from Arten does not
 * belong to this group.
 */
#pragma once
// Messages of spelling, search and replace, and the chapter notes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "app/rechtschreibung/pruefer.hpp"
#include "app/shell/nachricht.hpp"
#include "plattform/texteditor/handlung.hpp"

namespace app {

namespace nachrichten {

struct RechtschreibungLaden {};
struct WoerterbuchGeladen { Ergebnis<std::shared_ptr<Rechtschreibpruefer>> ergebnis; };
struct RechtschreibungSetzen { bool an; };
struct WoerterbuchOrdnerSetzen { std::string ordner; };
// True selects scope 2, all volumes; false selects scope 0, the chapter.
struct SucheOeffnen { bool alle_baende; };
struct SuchtextSetzen { std::string text; };
struct ErsatztextSetzen { std::string text; };
struct GrossKleinSetzen { bool an; };
struct GanzeWoerterSetzen { bool an; };
struct RegexSetzen { bool an; };
// 0 chapter, 1 volume, 2 all volumes.
struct SuchbereichSetzen { std::uint8_t umfang; };
struct AlleErsetzenAbbrechen {};
// Counts through the whole hit list; the arm stores it as the current hit only if it is below the
// total.
struct SuchtrefferWaehlen { std::size_t index; };
// Signed: negative steps go backwards, and the arm wraps at both ends.
struct SuchtrefferSpringen { std::int32_t schritt; };
struct ErsetzenEinzeln {};
// Replaces only once an earlier message of this kind has set the confirmation.
struct AlleErsetzen {};
struct NotizenBearbeiten { texteditor::EditorHandlung aktion; };
struct VerweisEinfuegen { std::string kapitel; };
// The word and its place in the text, plus the screen position at which the menu opens.
struct RechtschreibVorschlaege {
  std::string wort;
  std::size_t zeile, von_spalte, bis_spalte;
  std::array<float, 2> position;
  bool lt_hinweis;  // the mark is a LanguageTool finding, not a spelling mark
};
// The range lies within one line; ersatz takes its place.
struct VorschlagEinsetzen { std::string ersatz; std::size_t zeile, von_spalte, bis_spalte; };
struct WortIgnorieren { std::string wort; };

}  // namespace nachrichten

struct Korrekturnachricht {
  using Arten = std::variant<
      nachrichten::RechtschreibungLaden, nachrichten::WoerterbuchGeladen, nachrichten::RechtschreibungSetzen,
      nachrichten::WoerterbuchOrdnerSetzen, nachrichten::SucheOeffnen, nachrichten::SuchtextSetzen,
      nachrichten::ErsatztextSetzen, nachrichten::GrossKleinSetzen, nachrichten::GanzeWoerterSetzen,
      nachrichten::RegexSetzen, nachrichten::SuchbereichSetzen, nachrichten::AlleErsetzenAbbrechen,
      nachrichten::SuchtrefferWaehlen, nachrichten::SuchtrefferSpringen, nachrichten::ErsetzenEinzeln,
      nachrichten::AlleErsetzen, nachrichten::NotizenBearbeiten, nachrichten::VerweisEinfuegen,
      nachrichten::RechtschreibVorschlaege, nachrichten::VorschlagEinsetzen, nachrichten::WortIgnorieren>;
  Arten art;
};

namespace nachrichten {
// Constrained so that it does not compete with the bereich_von of another message group for the
// same type.
template <class T>
  requires art_von<T, Korrekturnachricht>
Korrekturnachricht bereich_von(std::type_identity<T>);
}  // namespace nachrichten

}  // namespace app

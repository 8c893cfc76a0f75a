/*
 * Defines the requests and results of the settings area as plain values and gathers them in one
 * variant. A message travels as the area's single type, and the handler for the alternative it
 * holds changes the state. Some fields are small numbers that stand for a position in a list or a
 * form field known to the handler, so both sides must keep the same order.
 */
#pragma once
// Messages of the settings, shortcuts, tool probe, manual, about dialog and book data.
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "app/installer/werkzeugstand.hpp"
#include "app/shell/nachricht.hpp"

namespace app {

namespace nachrichten {

struct AutospeichernSetzen { bool an; };
struct TagespensumSetzen { std::uint64_t woerter; };
struct WerkzeugePruefen {};
// lauf: the number of the probe that reports; only the newest one counts.
struct WerkzeugeGeprueft { Werkzeugstand stand; std::uint64_t lauf = 0; };
// Sending the tool whose instructions are already shown hides them; another number switches to
// that tool. Without an open settings page nothing happens.
struct AnleitungUmschalten { std::uint8_t werkzeug; };
struct WingetInstallieren { std::string paket; };
struct KuerzelAufnehmen { std::string befehl; };
struct KuerzelZuruecksetzen { std::string befehl; };
// Stores an empty entry, whereas the reset above erases the entry; the two must stay distinct.
struct KuerzelEntfernen { std::string befehl; };
struct HandbuchOeffnen {};
struct UeberDialogOeffnen {};
struct SpendenSeiteOeffnen {};
struct HandbuchVerweis {};
struct SchriftartSetzen { std::string schriftart; };
struct ZeilenabstandSetzen { float wert; };
struct SchreibmaschineSetzen { bool an; };
// Position in the list of style-helper keys; a number past its end is ignored.
struct StilhelferUmschalten { std::uint8_t helfer; };
struct StilhelferAlleAus {};
struct HellSetzen { bool hell; };
struct DesignSetzen { std::string design; };
struct SchriftgroesseSetzen { float wert; };
struct SpaltenbreiteSetzen { float wert; };
struct BuchdatenDialog {};
// The field number runs from 0 for the title to 5 for the print ISBN, and other numbers change
// nothing. With 5, a text of blanks removes the ISBN.
struct BuchdatenFeldSetzen { std::string text; std::uint8_t feld; };
struct BuchdatenSpeichern {};

}  // namespace nachrichten

struct Einstellungsnachricht {
  using Arten = std::variant<
      nachrichten::AutospeichernSetzen, nachrichten::TagespensumSetzen, nachrichten::WerkzeugePruefen,
      nachrichten::WerkzeugeGeprueft, nachrichten::AnleitungUmschalten, nachrichten::WingetInstallieren,
      nachrichten::KuerzelAufnehmen, nachrichten::KuerzelZuruecksetzen, nachrichten::KuerzelEntfernen,
      nachrichten::HandbuchOeffnen, nachrichten::UeberDialogOeffnen, nachrichten::SpendenSeiteOeffnen,
      nachrichten::HandbuchVerweis, nachrichten::SchriftartSetzen, nachrichten::ZeilenabstandSetzen,
      nachrichten::SchreibmaschineSetzen, nachrichten::StilhelferUmschalten, nachrichten::StilhelferAlleAus,
      nachrichten::HellSetzen, nachrichten::DesignSetzen, nachrichten::SchriftgroesseSetzen,
      nachrichten::SpaltenbreiteSetzen, nachrichten::BuchdatenDialog, nachrichten::BuchdatenFeldSetzen,
      nachrichten::BuchdatenSpeichern>;
  Arten art;
};

namespace nachrichten {
template <class T>
  requires art_von<T, Einstellungsnachricht>
Einstellungsnachricht bereich_von(std::type_identity<T>);
}  // namespace nachrichten

}  // namespace app

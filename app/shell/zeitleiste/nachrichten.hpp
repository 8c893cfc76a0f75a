/*
 * Defines what the timeline and the recycle bin can be asked to do, one small struct per kind.
 * Many kinds carry no data because their arms read the choice from the panel's state when the
 * message arrives. The variant gathers the kinds into one area message, and bereich_von leads from
 * a kind back to that area. A new kind therefore needs its struct, an entry in the variant and an
 * arm.
 */
#pragma once
// Messages of the timeline of stored states and the recycle bin.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "app/shell/nachricht.hpp"
#include "kern/speicher/versionen.hpp"
#include "kern/speicher/versionswortzahlen.hpp"

namespace app {

// How the version view sets the chosen version against the current text.
enum class Vergleichsart : std::uint8_t { Aenderungen = 0, GanzerText = 1, Nebeneinander = 2 };

namespace nachrichten {

struct ZeitleisteOeffnen {};
struct PapierkorbOeffnen {};
struct StandWaehlen { std::size_t index; };
struct SitzungUmschalten { std::size_t erster; };
struct AenderungenZeigen { Vergleichsart art; };
struct PapierkorbAnsichtSetzen { bool papierkorb; };
struct StandNameEingabe { std::string text; };
struct StandBenennen {};
struct StandWiederherstellen {};
// Counts only the changed passages of the comparison, not all of them; the arm ignores an index
// beyond these.
struct PassageUebernehmen { std::size_t index; };
struct StandAlsKapitelEinfuegen {};
struct GeloeschtesKapitelZurueckholen { std::string kapitel; };
struct StandKopieren {};
struct StandExportieren {};
// The save dialog's answer; without a path the arm writes nothing.
struct StandDateiSchreiben { std::optional<std::filesystem::path> datei; };
struct AufraeumenFragen {};
struct AufraeumenAbbrechen {};
struct Aufraeumen {};
struct SicherungsordnerZeigen {};
struct PapierkorbEintragWaehlen { std::size_t index; };
struct PapierkorbZurueckholen {};
// Takes two messages for one deletion: the first only sets loeschen_bestaetigen, the second
// deletes.
struct PapierkorbLoeschen {};
// The worker's counts for the volume in `ordner`; none when it failed.
struct WortzahlenVorgezaehlt {
  std::filesystem::path ordner;
  std::shared_ptr<kern::Wortzahlvorrat> vorrat;
};

}  // namespace nachrichten

// Bereichsart reports a kind as its index in this variant, so inserting or moving an entry changes
// the numbers of those behind it.
struct Zeitleistennachricht {
  using Arten = std::variant<
      nachrichten::ZeitleisteOeffnen, nachrichten::PapierkorbOeffnen, nachrichten::StandWaehlen,
      nachrichten::SitzungUmschalten, nachrichten::AenderungenZeigen, nachrichten::PapierkorbAnsichtSetzen,
      nachrichten::StandNameEingabe, nachrichten::StandBenennen, nachrichten::StandWiederherstellen,
      nachrichten::PassageUebernehmen, nachrichten::StandAlsKapitelEinfuegen,
      nachrichten::GeloeschtesKapitelZurueckholen, nachrichten::StandKopieren,
      nachrichten::StandExportieren, nachrichten::StandDateiSchreiben, nachrichten::AufraeumenFragen,
      nachrichten::AufraeumenAbbrechen, nachrichten::Aufraeumen, nachrichten::SicherungsordnerZeigen,
      nachrichten::PapierkorbEintragWaehlen, nachrichten::PapierkorbZurueckholen,
      nachrichten::PapierkorbLoeschen, nachrichten::WortzahlenVorgezaehlt>;
  Arten art;
};

namespace nachrichten {
// Maps a kind to its area through the return type alone; the constraint limits the overload to
// kinds art_von accepts for this area.
template <class T>
  requires art_von<T, Zeitleistennachricht>
Zeitleistennachricht bereich_von(std::type_identity<T>);
}  // namespace nachrichten

}  // namespace app

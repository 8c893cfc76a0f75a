#pragma once
// The state of the timeline panel: the stored versions of the part that holds the panel's
// chapter, the chosen one and its comparison, and the recycle bin; and the grouping of the
// versions into writing sessions.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/shell/zeitleiste/nachrichten.hpp"
#include "kern/diff.hpp"
#include "kern/speicher/aufraeumen.hpp"
#include "kern/speicher/papierkorb.hpp"
#include "kern/speicher/versionen.hpp"

namespace app {

struct Zeitleiste {
  std::optional<std::size_t> auswahl;
  std::optional<std::size_t> papierkorb_auswahl;
  std::string kapitel_id;
  std::string kapitel_titel;
  std::vector<kern::Stand> staende;
  std::string jetzt_text;
  std::string name_eingabe;
  std::vector<kern::PapierkorbEintrag> papierkorb;
  std::optional<std::string> papierkorb_vorschau;
  std::optional<std::string> stand_text;
  // The chapters of the chosen version that the book no longer has: deleted since.
  std::vector<kern::Kapitel> geloeschte_kapitel;
  std::optional<std::vector<kern::Passage>> vergleich;
  std::optional<kern::AufraeumPlan> aufraeum_plan;
  std::set<std::size_t> offene_sitzungen;
  std::uint64_t anzahl_staende = 0;
  std::uint64_t belegt = 0;
  bool ungespeichert = false;
  bool papierkorb_ansicht = false;
  bool loeschen_bestaetigen = false;
  Vergleichsart vergleichsart = Vergleichsart::Aenderungen;
};

// A writing session: the half-open index range [erster, ende) of staende.
struct Sitzung {
  std::size_t erster = 0;
  std::size_t ende = 0;
  bool operator==(const Sitzung&) const = default;
};

// Neighbours less than 30 minutes apart share a session, however long it lasts; equal or
// unordered times never split one.
std::vector<Sitzung> sitzungen_bilden(const std::vector<kern::Stand>& staende);

// The session that holds the index (the index itself when none does).
Sitzung sitzung_von(const std::vector<kern::Stand>& staende, std::size_t index);

}  // namespace app

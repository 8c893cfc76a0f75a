#pragma once
// The state of the timeline panel: the stored versions of the current chapter's part, the
// chosen one and its comparison, and the recycle bin.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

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
  std::optional<std::vector<kern::Passage>> vergleich;
  std::optional<kern::AufraeumPlan> aufraeum_plan;
  std::set<std::size_t> offene_sitzungen;
  std::uint64_t anzahl_staende = 0;
  std::uint64_t belegt = 0;
  bool ungespeichert = false;
  bool papierkorb_ansicht = false;
  bool loeschen_bestaetigen = false;
  bool aenderungen_zeigen = false;
};

}  // namespace app

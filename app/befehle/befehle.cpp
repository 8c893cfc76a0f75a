/*
 * Holds the command table and answers from it which shortcut a command has now, which command a
 * shortcut runs and which request a command stands for. A pressed shortcut is resolved in two
 * steps: `befehl_fuer_kuerzel` finds the id in a map built from the current settings, and
 * `befehl_aktion` turns that id into a request. The id ties table, overrides and requests
 * together, so a new row also needs its request in `befehl_aktion`, or it yields nothing.
 */
#include "app/befehle/befehle.hpp"

#include <map>

namespace app {

// The defaults all differ, so a shared shortcut can only come from an override. The texts are
// literals that live as long as the program, which is why views of them can be handed out freely.
// The number of rows is part of the type and has to match the declaration in the header.
const std::array<Befehl, 28> BEFEHLE = {{
    {"palette", "Befehlspalette", "Strg+K"},
    {"speichern", "Speichern", "Strg+S"},
    {"ordner", "Ordner mit Buchprojekt öffnen", "Strg+O"},
    {"pruefen", "Kapitel auf Sprache prüfen", "Strg+L"},
    {"verlauf", "Zeitleiste: frühere Stände", "Strg+H"},
    {"suche", "Im Kapitel suchen und ersetzen", "Strg+F"},
    {"suche_buch", "In allen Bänden suchen und ersetzen", "Strg+Umschalt+F"},
    {"suche_weiter", "Nächster Suchtreffer", "F3"},
    {"suche_zurueck", "Vorheriger Suchtreffer", "Umschalt+F3"},
    {"einstellungen", "Einstellungen", "Strg+,"},
    {"einstellungen2", "Einstellungen (zweites Kürzel)", "F10"},
    {"handbuch", "Handbuch", "F1"},
    {"vorschau", "Live-Vorschau umschalten", "Strg+P"},
    {"seitenleiste", "Seitenleisten umschalten", "Strg+B"},
    {"inspektor", "Details umschalten", "Strg+I"},
    {"fokus", "Fokus-Modus umschalten", "F11"},
    {"schreibmaschine", "Schreibmaschinen-Modus umschalten", ""},
    {"neues_kapitel", "Neues Kapitel", "Strg+Umschalt+N"},
    {"umbenennen", "Kapitel umbenennen", "F2"},
    {"kapitel_hoch", "Kapitel nach oben schieben", "Alt+Umschalt+ArrowUp"},
    {"kapitel_runter", "Kapitel nach unten schieben", "Alt+Umschalt+ArrowDown"},
    {"kapitel_zurueck", "Vorheriges Kapitel", "Alt+ArrowUp"},
    {"kapitel_weiter", "Nächstes Kapitel", "Alt+ArrowDown"},
    {"bereich1", "Gehe zu Schreiben", "Strg+1"},
    {"bereich2", "Gehe zu Bauen", "Strg+2"},
    {"bereich3", "Gehe zu Prüfen", "Strg+3"},
    {"bereich4", "Gehe zu Zahlen", "Strg+4"},
    {"bereich5", "Gehe zu Cover", "Strg+5"},
}};

// The pointer leads into the table itself and stays valid for the whole run; an unknown id gives
// nullptr.
const Befehl* befehl_finden(std::string_view id) {
  for (const auto& befehl : BEFEHLE)
    if (befehl.id == id) return &befehl;
  return nullptr;
}

std::string tasten_nachschlagen(const Einstellungen& einstellungen, std::string_view id) {
  if (auto it = einstellungen.tasten.find(std::string(id)); it != einstellungen.tasten.end()) return it->second;
  // An id that is neither overridden nor in the table gives the empty text, just like a command
  // without a shortcut.
  const Befehl* befehl = befehl_finden(id);
  return befehl ? std::string(befehl->kuerzel) : std::string();
}

std::string kuerzel_anzeigen(std::string_view kuerzel) {
  if (kuerzel.empty()) return "nicht belegt";
  static constexpr std::pair<std::string_view, std::string_view> ersetzungen[] = {
      {"ArrowUp", "↑"}, {"ArrowDown", "↓"}, {"ArrowLeft", "←"}, {"ArrowRight", "→"}, {"Escape", "Esc"}};
  std::string text(kuerzel);
  // After a replacement the search goes on behind the new text, counted in bytes (three for an
  // arrow), so "Alt+ArrowUp" becomes "Alt+↑".
  for (auto [alt, neu] : ersetzungen)
    for (auto pos = text.find(alt); pos != std::string::npos; pos = text.find(alt, pos + neu.size()))
      text.replace(pos, alt.size(), neu);
  return text;
}

Kuerzelkarte kuerzel_karte(const Einstellungen& einstellungen) {
  Kuerzelkarte karte;
  for (const auto& befehl : BEFEHLE) {
    std::string aktuell = tasten_nachschlagen(einstellungen, befehl.id);
    // Overwriting is what lets the later row win: if "vorschau" is set to "Strg+B", "seitenleiste"
    // comes later with the same text and keeps it.
    if (!aktuell.empty()) karte.insert_or_assign(std::move(aktuell), befehl.id);
  }
  return karte;
}

std::optional<std::string_view> befehl_fuer_kuerzel(const Einstellungen& einstellungen, std::string_view kuerzel) {
  const auto karte = kuerzel_karte(einstellungen);
  auto it = karte.find(kuerzel);
  if (it == karte.end()) return std::nullopt;
  // The view points at the table's literal and not into `karte`, so it outlives the local map.
  return it->second;
}

std::optional<Aktion> befehl_aktion(std::string_view id, bool schreibmaschine) {
  using namespace aktion;
  // Built once, at the first call, as these requests depend on nothing. "schreibmaschine" is left
  // out because its request changes with the current value.
  static const std::map<std::string_view, Aktion> feste = {
      {"palette", BefehlspaletteOeffnen{}},
      {"speichern", Speichern{}},
      {"ordner", OrdnerOeffnen{}},
      {"pruefen", SprachpruefungStarten{}},
      {"verlauf", ZeitleisteOeffnen{}},
      {"suche", SucheOeffnen{false}},
      {"suche_buch", SucheOeffnen{true}},
      {"suche_weiter", SuchtrefferSpringen{+1}},
      {"suche_zurueck", SuchtrefferSpringen{-1}},
      {"einstellungen", EinstellungenOeffnen{}},
      {"einstellungen2", EinstellungenOeffnen{}},
      {"handbuch", HandbuchOeffnen{}},
      {"vorschau", VorschauUmschalten{}},
      {"seitenleiste", SeitenleistenUmschalten{}},
      {"inspektor", DetailsUmschalten{}},
      {"fokus", FokusModusUmschalten{}},
      {"neues_kapitel", NeuesKapitelDialog{}},
      {"umbenennen", UmbenennenDialog{}},
      {"kapitel_hoch", KapitelVerschieben{-1}},
      {"kapitel_runter", KapitelVerschieben{+1}},
      {"kapitel_zurueck", KapitelBlaettern{-1}},
      {"kapitel_weiter", KapitelBlaettern{+1}},
      {"bereich1", BereichWaehlen{Bereich::Schreiben}},
      {"bereich2", BereichWaehlen{Bereich::Bauen}},
      {"bereich3", BereichWaehlen{Bereich::Pruefen}},
      {"bereich4", BereichWaehlen{Bereich::Zahlen}},
      {"bereich5", BereichWaehlen{Bereich::Cover}},
  };
  if (id == "schreibmaschine") return SchreibmaschineSetzen{!schreibmaschine};
  if (auto it = feste.find(id); it != feste.end()) return it->second;
  return std::nullopt;
}

}  // namespace app

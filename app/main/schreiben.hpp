#pragma once
// The page "Schreiben": from left to right the parts list, the chapter list of one part, the
// editor column with the chapter editor, and the details inspector behind its grip.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/editor/inhalt.hpp"
#include "app/design/design.hpp"
#include "app/editor/zaehlung.hpp"
#include "app/main/kapitel_editor.hpp"
#include "app/main/kapitelansicht.hpp"
#include "app/markierung/markierer.hpp"
#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// What the page is built from; it reads the inputs and places the elements handed in.
struct SchreibenEingaben {
  const kern::Buch& buch;
  std::string_view aktueller_teil;
  std::string_view aktuelles_kapitel;
  const EditorInhalt& kapitel_inhalt;
  bool fokus_modus = false;
  bool seitenleisten = true;
  bool inspektor_offen = true;
  bool live_vorschau = false;
  Nachricht neues_kapitel;
  Nachricht neuer_teil;
  oberflaeche::Element<Nachricht> seitenleiste;
  std::uint8_t inspektor_reiter = 0;
  Nachricht griff;
  std::optional<MarkiererEinstellungen> markierer;
  oberflaeche::Element<Nachricht> vorschau;
  Markenhinweis hinweis;
  std::map<std::string, Farbe> kapitel_farben;
  // The kept figures of the book's chapters and of the open one; chapters without are counted.
  const Kapitelzahlen* buchzahlen = nullptr;
  std::optional<Zaehlstand> offene_zahlen = std::nullopt;
  // The editor holds text not yet in the open chapter: the chapter is shown with it.
  bool editor_geaendert = false;
  // The chapters' previews and Details figures; without the state they are read at every build.
  Kapitelansichten ansichten{};
  // The window's width: what stands beside the editor gives way to a readable line (0: room for all).
  float fensterbreite = 0;
};

oberflaeche::Element<Nachricht> schreiben_ansicht(SchreibenEingaben e);

// The page for the application state, as the main view places it.
oberflaeche::Element<Nachricht> schreiben_seite(const Anwendung& a);

}  // namespace app

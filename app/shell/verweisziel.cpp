#include "app/shell/verweisziel.hpp"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "app/editor/inhalt.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/kapitelkennungen.hpp"
#include "kern/speicher/struktur.hpp"

namespace app {

namespace {

std::ptrdiff_t zeilen(std::string_view text) { return std::ranges::count(text, '\n'); }

}  // namespace

std::expected<std::string, std::string> verweisziel(Anwendung& a, std::string_view kapitel_id) {
  editor_zurueckschreiben(a);
  kern::Buch& buch = a.band.offenes_buch;
  const kern::Kapitel* kapitel = kern::kapitel_finden(buch, kapitel_id);
  if (!kapitel) return std::string(kapitel_id);
  const std::string vorher = kapitel->text;
  const std::string titel = kapitel->titel;
  auto id = kern::kennung_erklaeren(buch, kapitel_id);
  if (!id) return id;
  const std::string& nachher = kern::kapitel_finden(buch, kapitel_id)->text;
  if (nachher == vorher) return id;

  const bool offen = kapitel_id == a.navigation.aktuelles_kapitel;
  const CursorStand cursor = cursor_lesen(a.navigation.kapitel_inhalt);
  const std::ptrdiff_t verschoben = zeilen(nachher) - zeilen(vorher);
  teil_geaendert(a, kapitel_id, std::chrono::steady_clock::now());
  if (offen) {
    // The heading above the caret changed: the caret keeps its place in the text below it. Set
    // before the part is cut anew, so that a heading typed above the caret opens its own chapter
    // there with the caret, and the reference is written where the author was typing.
    editor_neu_laden(a);
    const auto zeile = std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(cursor.zeile) + verschoben, 0);
    a.navigation.kapitel_inhalt.schreiben()->puffer.setzen({static_cast<std::size_t>(zeile), cursor.spalte});
  }
  kennungen_nachfuehren(a);
  a.status = fmt::format("„{}“ hat jetzt die Kennung „{}“ in der Überschrift", titel, *id);
  return id;
}

}  // namespace app

#pragma once
// Where a view cell last saw a chapter text: the update step's count of handled messages with
// the text's buffer and length. Only the update step changes the state, so while the count, the
// buffer and the length stay, the text is the one the cell saw and need not be read again; after
// any message the text itself is compared once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

struct Anwendung;

struct Textmarke {
  std::uint64_t aktualisierungen = 0;
  const char* daten = nullptr;
  std::size_t groesse = 0;
  bool operator==(const Textmarke&) const = default;
};

// Whether `text` equals `gesehen`, the copy the cell keeps; when it does, the mark moves to now.
bool wie_gesehen(const Anwendung& a, Textmarke& marke, std::string_view gesehen, const std::string& text);

// The mark of `text` now, for a cell that has just copied it.
Textmarke textmarke(const Anwendung& a, const std::string& text);

}  // namespace app

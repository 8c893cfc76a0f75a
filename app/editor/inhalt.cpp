/*
 * Guards one editor with a borrow count that is checked at run time: a reader raises it, a writer
 * sets it to -1, and a conflicting borrow prints a message and aborts. The count is a plain number
 * without a lock, so the guards of one content belong to one thread. The free functions at the end
 * hold a read guard for the length of the call and return owned values, so their results outlive
 * the guard; calling one while a writer is alive aborts.
 */
#include "app/editor/inhalt.hpp"

#include <cstdio>
#include <cstdlib>

#include "kern/text/unicode.hpp"

namespace app {

namespace {

[[noreturn]] void programmfehler(const char* text) {
  std::fputs(text, stderr);
  std::fputc('\n', stderr);
  std::abort();
}

}  // namespace

EditorInhalt::EditorInhalt(std::string_view text) : editor_(std::make_unique<texteditor::Editor>(text)) {}

// The count stays behind and the new object starts at 0. Guards refer to the content they came
// from, not to the editor, so moving under a live guard would leave it with an empty pointer. A
// moved-from content can still be destroyed or assigned to, but borrowing it aborts.
EditorInhalt::EditorInhalt(EditorInhalt&& anderer) noexcept : editor_(std::move(anderer.editor_)) {
  if (anderer.ausleihen_ != 0) programmfehler("Editor already borrowed");
}

EditorInhalt& EditorInhalt::operator=(EditorInhalt&& anderer) noexcept {
  if (ausleihen_ != 0 || anderer.ausleihen_ != 0) programmfehler("Editor already borrowed");
  editor_ = std::move(anderer.editor_);
  return *this;
}

EditorInhalt::~EditorInhalt() = default;

EditorInhalt::Lesen::Lesen(const EditorInhalt& inhalt) : inhalt_(inhalt) {
  if (inhalt_.ausleihen_ < 0) programmfehler("Editor already mutably borrowed");
  if (!inhalt_.editor_) programmfehler("Editor should always be initialized");
  ++inhalt_.ausleihen_;
}

EditorInhalt::Lesen::~Lesen() { --inhalt_.ausleihen_; }

// Any value but 0 is a conflict here: above 0 there are readers, at -1 another writer.
EditorInhalt::Schreiben::Schreiben(EditorInhalt& inhalt) : inhalt_(inhalt) {
  if (inhalt_.ausleihen_ != 0) programmfehler("Editor already borrowed");
  if (!inhalt_.editor_) programmfehler("Editor should always be initialized");
  inhalt_.ausleihen_ = -1;
}

EditorInhalt::Schreiben::~Schreiben() { inhalt_.ausleihen_ = 0; }

// The walker's read guard lives as long as the walker, so no writer can change the lines between
// two steps.
std::optional<std::pair<std::string, texteditor::Zeilenende>> ZeilenVerbinden::naechste() {
  const auto& zeilen = lesen_->puffer.zeilen();
  if (zeile_ >= zeilen.size()) return std::nullopt;
  const auto& zeile = zeilen[zeile_++];
  return std::pair{zeile.text, zeile.ende};
}

// The buffer joins its lines itself, without a copy of each line on the way: this runs at every keystroke.
std::string editor_text(const EditorInhalt& inhalt) { return inhalt.lesen()->puffer.text(); }

CursorStand cursor_lesen(const EditorInhalt& inhalt) {
  const auto lesen = inhalt.lesen();
  const auto cursor = lesen->puffer.cursor();
  CursorStand stand{cursor.zeile, cursor.spalte, std::nullopt};
  if (const auto& auswahl = lesen->puffer.auswahl()) stand.anker = std::pair{auswahl->anker.zeile, auswahl->anker.spalte};
  return stand;
}

std::pair<std::size_t, std::size_t> cursor_anzeige(const EditorInhalt& inhalt) {
  const auto lesen = inhalt.lesen();
  const auto& zeilen = lesen->puffer.zeilen();
  const texteditor::Position c = lesen->puffer.cursor();
  if (c.zeile >= zeilen.size()) return {c.zeile + 1, 1};
  // The column is a byte offset: in "äb" with the cursor after the "ä" it is 2, the text before it
  // is one character, and the result is column 2. An offset past the line's end would make substr
  // throw.
  return {c.zeile + 1, kern::zeichen_zaehlen(std::string_view(zeilen[c.zeile].text).substr(0, c.spalte)) + 1};
}

// The temporary guard lives until the end of the full expression, so it still holds while the
// result is made.
std::optional<std::string> auswahl_text(const EditorInhalt& inhalt) { return inhalt.lesen()->puffer.auswahl_text(); }

}  // namespace app

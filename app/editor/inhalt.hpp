#pragma once
// The content of one editor: the engine's editor (line buffer and layout) in a cell that the window thread shares
// between the widget (which writes while it lays out and handles input) and the update step's
// readers. Any number of readers or one writer at a time; a conflict is a programming error.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "plattform/texteditor/handlung.hpp"

namespace app {

class EditorInhalt {
 public:
  explicit EditorInhalt(std::string_view text = {});
  EditorInhalt(EditorInhalt&& anderer) noexcept;
  EditorInhalt& operator=(EditorInhalt&& anderer) noexcept;
  ~EditorInhalt();

  class Lesen {
   public:
    explicit Lesen(const EditorInhalt& inhalt);
    Lesen(const Lesen&) = delete;
    Lesen& operator=(const Lesen&) = delete;
    ~Lesen();
    const texteditor::Editor& operator*() const { return *inhalt_.editor_; }
    const texteditor::Editor* operator->() const { return inhalt_.editor_.get(); }

   private:
    const EditorInhalt& inhalt_;
  };

  class Schreiben {
   public:
    explicit Schreiben(EditorInhalt& inhalt);
    Schreiben(const Schreiben&) = delete;
    Schreiben& operator=(const Schreiben&) = delete;
    ~Schreiben();
    texteditor::Editor& operator*() const { return *inhalt_.editor_; }
    texteditor::Editor* operator->() const { return inhalt_.editor_.get(); }

   private:
    EditorInhalt& inhalt_;
  };

  Lesen lesen() const { return Lesen(*this); }
  Schreiben schreiben() { return Schreiben(*this); }

 private:
  std::unique_ptr<texteditor::Editor> editor_;
  // Readers count up; a writer is -1.
  mutable long ausleihen_ = 0;
};

// Walks the lines of a content one at a time: each step an owned copy of the next line's text
// and its ending kind, or none at the end.
class ZeilenVerbinden {
 public:
  explicit ZeilenVerbinden(const EditorInhalt& inhalt) : lesen_(inhalt) {}
  std::optional<std::pair<std::string, texteditor::Zeilenende>> naechste();

 private:
  EditorInhalt::Lesen lesen_;
  std::size_t zeile_ = 0;
};

struct CursorStand {
  std::size_t zeile = 0;
  std::size_t spalte = 0;
  // The selection's anchor (line, column) whenever a selection of any kind exists.
  std::optional<std::pair<std::size_t, std::size_t>> anker;
  bool operator==(const CursorStand&) const = default;
};

std::string editor_text(const EditorInhalt& inhalt);
CursorStand cursor_lesen(const EditorInhalt& inhalt);
// The cursor's line and column counted from 1 as the status rows show them: the column in
// characters (the buffer counts bytes, which after an umlaut names a column nobody can find).
std::pair<std::size_t, std::size_t> cursor_anzeige(const EditorInhalt& inhalt);
std::optional<std::string> auswahl_text(const EditorInhalt& inhalt);

}  // namespace app

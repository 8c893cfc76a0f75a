#pragma once
// The editor of the engine: the line buffer with its layout, and the actions an editor widget
// reports (edits, cursor moves, selections, scrolling) applied to it.
#include <QPointF>
#include <optional>
#include <variant>

#include "plattform/texteditor/anordnung.hpp"
#include "plattform/texteditor/puffer.hpp"

namespace texteditor {

struct Editor {
  explicit Editor(std::string_view text = {}) : puffer(text) {}
  Puffer puffer;
  Anordnung anordnung;
};

namespace handlung {
struct Bewegen { Bewegung bewegung; bool operator==(const Bewegen&) const = default; };
struct Erweitern { Bewegung bewegung; bool operator==(const Erweitern&) const = default; };
struct WortWaehlen { bool operator==(const WortWaehlen&) const = default; };
struct ZeileWaehlen { bool operator==(const ZeileWaehlen&) const = default; };
struct AllesWaehlen { bool operator==(const AllesWaehlen&) const = default; };
struct Aendern { Aenderung aenderung; bool operator==(const Aendern&) const = default; };
// Points are relative to the text origin.
struct Klicken { QPointF punkt; bool operator==(const Klicken&) const = default; };
struct Ziehen { QPointF punkt; bool operator==(const Ziehen&) const = default; };
struct Rollen { long zeilen; bool operator==(const Rollen&) const = default; };
}  // namespace handlung

using EditorHandlung = std::variant<handlung::Bewegen, handlung::Erweitern, handlung::WortWaehlen,
                                    handlung::ZeileWaehlen, handlung::AllesWaehlen, handlung::Aendern,
                                    handlung::Klicken, handlung::Ziehen, handlung::Rollen>;

// Applies the action; for an edit, the lines it replaced (none for actions that leave the text alone).
std::optional<Aenderungsbereich> anwenden(Editor& editor, const EditorHandlung& h);

}  // namespace texteditor

/*
 * Carries out one reported editor action on an editor's buffer and layout. The action's variant
 * type picks the handler: edits, cursor moves and selections go straight to the buffer, a point is
 * first turned into a position by the layout, and scrolling touches the layout alone. Only an edit
 * yields a changed range.
 */
#include "plattform/texteditor/handlung.hpp"

namespace texteditor {

namespace {
// Merges the lambdas into one callable: it inherits each of them, and the using line puts their
// call operators into one overload set for std::visit.
template <class... F>
struct Faelle : F... {
  using F::operator()...;
};
}  // namespace

std::optional<Aenderungsbereich> anwenden(Editor& editor, const EditorHandlung& h) {
  Puffer& p = editor.puffer;
  using Ergebnis = std::optional<Aenderungsbereich>;
  // std::visit needs one return type from all handlers, which is why each spells out Ergebnis.
  return std::visit(Faelle{
                        [&](const handlung::Aendern& a) -> Ergebnis { return p.aendern(a.aenderung); },
                        [&](const handlung::Bewegen& b) -> Ergebnis { p.bewegen(b.bewegung); return {}; },
                        [&](const handlung::Erweitern& b) -> Ergebnis { p.erweitern(b.bewegung); return {}; },
                        [&](const handlung::WortWaehlen&) -> Ergebnis { p.wort_waehlen(); return {}; },
                        [&](const handlung::ZeileWaehlen&) -> Ergebnis { p.zeile_waehlen(); return {}; },
                        [&](const handlung::AllesWaehlen&) -> Ergebnis { p.alles_waehlen(); return {}; },
                        [&](const handlung::Klicken& k) -> Ergebnis {
                          // A click drops the selection, while a drag keeps its anchor.
                          p.setzen(editor.anordnung.position_bei(p, k.punkt));
                          return {};
                        },
                        [&](const handlung::Ziehen& z) -> Ergebnis {
                          p.ziehen(editor.anordnung.position_bei(p, z.punkt));
                          return {};
                        },
                        [&](const handlung::Rollen& r) -> Ergebnis { editor.anordnung.rollen(r.zeilen); return {}; },
                    },
                    h);
}

}  // namespace texteditor

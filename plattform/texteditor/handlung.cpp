#include "plattform/texteditor/handlung.hpp"

namespace texteditor {

namespace {
template <class... F>
struct Faelle : F... {
  using F::operator()...;
};
}  // namespace

void anwenden(Editor& editor, const EditorHandlung& h) {
  Puffer& p = editor.puffer;
  std::visit(Faelle{
                 [&](const handlung::Bewegen& b) { p.bewegen(b.bewegung); },
                 [&](const handlung::Erweitern& b) { p.erweitern(b.bewegung); },
                 [&](const handlung::WortWaehlen&) { p.wort_waehlen(); },
                 [&](const handlung::ZeileWaehlen&) { p.zeile_waehlen(); },
                 [&](const handlung::AllesWaehlen&) { p.alles_waehlen(); },
                 [&](const handlung::Aendern& a) { p.aendern(a.aenderung); },
                 [&](const handlung::Klicken& k) { p.setzen(editor.anordnung.position_bei(p, k.punkt)); },
                 [&](const handlung::Ziehen& z) { p.ziehen(editor.anordnung.position_bei(p, z.punkt)); },
                 [&](const handlung::Rollen& r) { editor.anordnung.rollen(r.zeilen); },
             },
             h);
}

}  // namespace texteditor

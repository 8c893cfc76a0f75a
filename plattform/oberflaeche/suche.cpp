/*
 * Collects the text of an element tree by recursion, a node's own text before that of its
 * children.
 */
#include "plattform/oberflaeche/suche.hpp"

namespace oberflaeche {

std::string knoten_text(const Knoten& k) {
    if (const auto* t = std::get_if<TextDaten>(&k.daten)) return t->text;
    std::string s;
    if (const auto* r = std::get_if<ReichtextDaten>(&k.daten))
        for (const auto& l : r->laeufe) s += l.text;
    return s;
}

std::string alle_texte(const Knoten& k) {
    std::string s = knoten_text(k);
    for (const auto& kind : k.kinder) {
        std::string t = alle_texte(kind);
        // Skipping a subtree without text avoids an empty line between its neighbours.
        if (t.empty()) continue;
        if (!s.empty()) s += '\n';
        s += t;
    }
    return s;
}

}  // namespace oberflaeche

/*
 * Resolves node views against their tree: a view holds an index, and its accessors look up the
 * record in knoten_, then slice the source or follow the child index list.
 */
#include "plattform/typst_syntax/baum.hpp"

namespace typst_syntax {

const Knotendaten& Knoten::daten() const { return baum_->knoten_[index_]; }

Art Knoten::art() const { return daten().art; }
std::size_t Knoten::start() const { return daten().start; }
std::size_t Knoten::laenge() const { return daten().laenge; }
bool Knoten::ist_innen() const { return daten().innen; }
std::size_t Knoten::kinderzahl() const { return daten().kinderzahl; }

std::string_view Knoten::text() const {
  return std::string_view(baum_->quelle_).substr(daten().start, daten().laenge);
}

Knoten Knoten::kind(std::size_t i) const {
  // i is not checked and must be below kinderzahl().
  return {baum_, baum_->kinder_[daten().erstes_kind + i]};
}

Kinderbereich Knoten::kinder() const {
  const std::uint32_t* erstes = baum_->kinder_.data() + daten().erstes_kind;
  return {{baum_, erstes}, {baum_, erstes + daten().kinderzahl}};
}

}  // namespace typst_syntax

#pragma once
// The Typst source of one print variant of a book: the filled template, the cover page (colour
// print only), the sources in book order with the table of contents after the first, and the
// note pages that pad the greyscale print.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "satz/buchbau/mod/satzstil.hpp"
#include "satz/buchbau/pdf/herkunft.hpp"
#include "satz/buchbau/profil.hpp"
#include "satz/buchbau/quelldatei.hpp"

namespace satz {

// Never fails. The cover path names a file of the typesetter's world; pass it only when the
// world holds it. The sources carry the book's numbers already (buch_nummerieren).
std::string buch_typst(const Profil& profil, std::string_view untertitel, std::span<const Quelldatei> quellen,
                       bool grau, const std::optional<std::string>& umschlag, std::size_t notizseiten,
                       const Satzstil& stil);

struct BuchTypst {
  std::string text;
  Herkunft herkunft;  // where each block's lines of `text` came from
};

// The same source, with the file and line each block came from.
BuchTypst buch_typst_mit_herkunft(const Profil& profil, std::string_view untertitel, std::span<const Quelldatei> quellen,
                                  bool grau, const std::optional<std::string>& umschlag, std::size_t notizseiten,
                                  const Satzstil& stil);

}  // namespace satz

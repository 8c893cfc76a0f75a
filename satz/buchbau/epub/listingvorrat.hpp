#pragma once
// The listings of a whole book highlighted in one request to the highlighter, since one
// request per listing would cost a round trip each.
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "satz/buchbau/epub/bloecke_html.hpp"
#include "satz/buchbau/md/satzblock.hpp"

namespace satz {

class Listingvorrat {
 public:
  // Highlights every listing of the block lists.
  explicit Listingvorrat(std::span<const std::vector<Satzblock>* const> bloecke);

  // The renderer for bloecke_html: a listing of the store from it, any other (a listing inside
  // a raw Typst piece, a diagram shown as its source) by codeblock_html.
  Codeblockzeichner zeichner() const;

 private:
  std::map<std::pair<std::string, std::string>, std::string> koerper_;
};

}  // namespace satz

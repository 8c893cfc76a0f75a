#pragma once
// The boxes and title-matter blocks a chapter writer has open, so what it opens it always
// closes, in order: in the print a content bracket each, in the e-book a <div> each. Title
// matter does not nest: opening a block closes the open one, and with it every box opened
// inside it; a box's end closes its box and whatever opened inside it since. Each step answers
// how many open blocks the writer closes first, innermost first.
#include <cstddef>
#include <vector>

namespace satz {

class Verschachtelung {
 public:
  std::size_t kasten_auf();
  // The end of the innermost box the chapter still has open; none when that box is closed
  // already (its title-matter block ended around it).
  std::size_t kasten_zu();
  std::size_t titelei_auf();
  // None when no title-matter block is open.
  std::size_t titelei_zu();
  std::size_t alle_zu();
  bool titelei_offen() const;
  bool kasten_offen() const;

 private:
  struct Offen {
    bool titelei = false;
    std::size_t kasten = 0;  // the box's number, for boxes
  };

  std::size_t schliessen_ab(std::size_t stelle);

  std::vector<Offen> offen_;
  std::vector<std::size_t> kaesten_;  // the chapter's open boxes, by number
  std::size_t naechster_kasten_ = 0;
};

}  // namespace satz

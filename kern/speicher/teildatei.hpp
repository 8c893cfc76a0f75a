#pragma once
// One part file read into a part: its title, the text before the first chapter and the
// chapters cut at the level-2 headings, each with its id and title.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kern/lib/buch.hpp"

namespace kern {

struct Kapitelkopf {
  std::string id;
  std::string titel;
  bool operator==(const Kapitelkopf&) const = default;
};

// The id the heading declares (kopfkennung.hpp) and its title: what follows the id, else the
// words before it, else the id; without an id it is "kap-" and the number, and every word is
// the title. The text is the heading after its "## ".
Kapitelkopf md_kapitelkopf_lesen(std::string_view ueberschrift, std::size_t nummer);

// The first heading of a Typst chapter; its label ("<kap:id>" or "<id>") is the id.
Kapitelkopf typ_kapitelkopf_lesen(std::string_view kapiteltext, std::size_t nummer);

// The id the chapter's heading declares ("[id]" in Markdown, a label in Typst); none for a
// chapter known by its running number.
std::optional<std::string> erklaerte_kennung(const Kapitel& kapitel);

// Whether the chapter's heading declares its id, as the loader reads it; a chapter without a
// heading (a whole part file) declares none.
bool kennung_erklaert(const Kapitel& kapitel);

// The heading line of a Markdown chapter without its "## " groups, trimmed.
std::string_view md_kopftext(std::string_view kapiteltext);

// Pure. The running chapter number is read and advanced by one for every chapter.
Teil teil_datei_lesen(std::string id, std::string datei, std::string_view text, std::size_t& kapitelnummer);

// The same reading with what it saw on the way: where each chapter begins in the text, and
// whether its heading declares its id (otherwise the id was made from the running number).
struct Teilschnitt {
  Teil teil;
  std::vector<std::size_t> anfaenge;
  std::vector<bool> erklaert;
};
Teilschnitt teil_schneiden(std::string id, std::string datei, std::string_view text, std::size_t& kapitelnummer);

}  // namespace kern

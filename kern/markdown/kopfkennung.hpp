#pragma once
// The id a Markdown chapter or part heading declares in brackets. Brackets declare one only in
// the forms "Kapitel [id]: Titel" (also "Kapitel 7 [id]: Titel", "Teil [id]: Titel"),
// "[id]: Titel" (the colon may be left out) and "Titel [id]", and only when they hold an id:
// letters, digits, "-" and "_", blanks around it allowed. In any other heading ("Arrays mit
// a[i] lesen", "Der Operator [] in C++") every word is the title. The loader, the print, the
// e-book, the previews and the outline all read headings through this one reader.
#include <optional>
#include <string_view>

namespace kern {

struct Kopfkennung {
  std::string_view kennung;
  std::string_view vorne;   // the words before the brackets, trimmed: "Kapitel 7", a title, or empty
  std::string_view hinten;  // what follows the brackets and their colons, trimmed
};

// The heading's text after its number signs; `wort` is the word a numbered heading begins
// with ("Kapitel" for chapters, "Teil" for parts).
std::optional<Kopfkennung> kopfkennung_lesen(std::string_view text, std::string_view wort);

}  // namespace kern

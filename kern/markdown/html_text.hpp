#pragma once
// Raw HTML inside chapter Markdown as every reader of it takes it apart: tags of HTML elements,
// comments and character references. The book (print and e-book), the text preview and the
// build's warnings read raw HTML through these, so they agree on what is markup and what text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kern {

struct HtmlTag {
  std::size_t laenge = 0;  // bytes from its "<" through its ">"
  std::string name;        // lower case
  bool schliessend = false;
  bool leer = false;       // written "<name … />"
};

// The tag at the position (a "<" there): a start tag with attributes, or an end tag, of an
// element HTML knows. "<T>", "<String>" and "a < b > c" are text.
std::optional<HtmlTag> html_tag_lesen(std::string_view text, std::size_t stelle);

// The length of the comment that begins at the position ("<!--" through "-->"); none when none
// begins there or it is not closed in the text.
std::optional<std::size_t> html_kommentar_laenge(std::string_view text, std::size_t stelle);

struct Zeichenreferenz {
  std::size_t laenge = 0;
  std::string zeichen;  // UTF-8
};

// The character reference at the position (a "&" there): named as CommonMark knows them
// ("&nbsp;", "&mdash;", "&amp;" …), decimal ("&#8212;") or hexadecimal ("&#x2014;"). A number
// that names no character XML allows reads U+FFFD.
std::optional<Zeichenreferenz> zeichenreferenz_lesen(std::string_view text, std::size_t stelle);

// Whether the element is phrasing content (it stands inside a sentence: b, kbd, span …).
bool ist_satzelement(std::string_view name);

// The text of a piece of HTML as it stands: comments and tags left out, with a blank for the
// tag of an element that is not phrasing content (cells, paragraphs, items stand apart), and
// references decoded. Script, style and template elements have no text.
std::string html_text(std::string_view html);

// What a reader sees of a piece of HTML: html_text with white space runs read as one blank,
// trimmed.
std::string html_klartext(std::string_view html);

// Comments carried from line to line, outside code spans.
class Kommentarstand {
 public:
  // The line without its comments; a comment it leaves open goes on in the next line.
  std::string zeile_lesen(std::string_view zeile);
  bool offen() const { return offen_; }

 private:
  bool offen_ = false;
};

}  // namespace kern

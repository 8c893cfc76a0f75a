#pragma once
// The Markdown parser as an event stream: CommonMark with the strikethrough extension only
// (no tables, footnotes or task lists), every event with its byte range in the source text.
// The live preview, the language check and the other readers of chapter text walk these
// events instead of the parser's own tree.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kern {

enum class MdArt {
  Dokument,
  Absatz,
  Ueberschrift,
  Zitat,
  Liste,
  Listenpunkt,
  Codeblock,
  HtmlBlock,
  Trennlinie,
  Text,
  Code,
  HtmlInline,
  WeicherUmbruch,
  HarterUmbruch,
  Betonung,
  Stark,
  Durchgestrichen,
  Link,
  Bild,
};

// Containers open and close; leaves (text, code, HTML, breaks, rules) are single events.
// A code block opens, carries its content as one text event and closes.
enum class MdPhase { Anfang, Ende, Blatt };

struct MdEreignis {
  MdPhase phase;
  MdArt art;
  // Half-open byte range in the source text, on character boundaries.
  std::size_t von = 0;
  std::size_t bis = 0;
  // Text, code, HTML and code-block content as the parser reads it (escapes and entities
  // resolved); empty for containers.
  std::string inhalt;
  // Link and image: destination and title. Code block: the info string in `info`.
  std::string ziel;
  std::string titel;
  std::string info;
  int ebene = 0;           // heading level
  bool eingezaeunt = false;  // code block with a fence
  bool geordnet = false;     // numbered list
  int startnummer = 0;       // first number of a numbered list
  bool eng = false;          // tight list
};

std::vector<MdEreignis> markdown_ereignisse(std::string_view text);

}  // namespace kern

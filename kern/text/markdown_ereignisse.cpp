#include "kern/text/markdown_ereignisse.hpp"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace kern {
namespace {

// The parser counts lines split at "\n", "\r\n" or a lone "\r", and columns in bytes from 1.
class Zeilenanfaenge {
 public:
  explicit Zeilenanfaenge(std::string_view text) : laenge_(text.size()) {
    anfaenge_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
        anfaenge_.push_back(i + 1);
      }
    }
  }

  // Offset of the byte at 1-based line and column; 0 means "no position".
  std::size_t versatz(int zeile, int spalte) const {
    if (zeile <= 0) return laenge_;
    std::size_t z = std::min<std::size_t>(static_cast<std::size_t>(zeile) - 1, anfaenge_.size() - 1);
    std::size_t s = spalte > 0 ? static_cast<std::size_t>(spalte) - 1 : 0;
    return std::min(anfaenge_[z] + s, laenge_);
  }

 private:
  std::vector<std::size_t> anfaenge_;
  std::size_t laenge_;
};

std::size_t auf_zeichengrenze(std::string_view text, std::size_t i) {
  while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  return i;
}

bool hat_position(cmark_node* knoten) { return cmark_node_get_start_line(knoten) > 0; }

struct Knotenart {
  MdArt art;
  bool behaelter;
};

bool art_bestimmen(cmark_node* knoten, Knotenart& ergebnis) {
  switch (cmark_node_get_type(knoten)) {
    case CMARK_NODE_DOCUMENT: ergebnis = {MdArt::Dokument, true}; return true;
    case CMARK_NODE_PARAGRAPH: ergebnis = {MdArt::Absatz, true}; return true;
    case CMARK_NODE_HEADING: ergebnis = {MdArt::Ueberschrift, true}; return true;
    case CMARK_NODE_BLOCK_QUOTE: ergebnis = {MdArt::Zitat, true}; return true;
    case CMARK_NODE_LIST: ergebnis = {MdArt::Liste, true}; return true;
    case CMARK_NODE_ITEM: ergebnis = {MdArt::Listenpunkt, true}; return true;
    case CMARK_NODE_CODE_BLOCK: ergebnis = {MdArt::Codeblock, true}; return true;
    case CMARK_NODE_HTML_BLOCK: ergebnis = {MdArt::HtmlBlock, false}; return true;
    case CMARK_NODE_THEMATIC_BREAK: ergebnis = {MdArt::Trennlinie, false}; return true;
    case CMARK_NODE_TEXT: ergebnis = {MdArt::Text, false}; return true;
    case CMARK_NODE_CODE: ergebnis = {MdArt::Code, false}; return true;
    case CMARK_NODE_HTML_INLINE: ergebnis = {MdArt::HtmlInline, false}; return true;
    case CMARK_NODE_SOFTBREAK: ergebnis = {MdArt::WeicherUmbruch, false}; return true;
    case CMARK_NODE_LINEBREAK: ergebnis = {MdArt::HarterUmbruch, false}; return true;
    case CMARK_NODE_EMPH: ergebnis = {MdArt::Betonung, true}; return true;
    case CMARK_NODE_STRONG: ergebnis = {MdArt::Stark, true}; return true;
    case CMARK_NODE_LINK: ergebnis = {MdArt::Link, true}; return true;
    case CMARK_NODE_IMAGE: ergebnis = {MdArt::Bild, true}; return true;
    default: break;
  }
  if (std::string_view(cmark_node_get_type_string(knoten)) == "strikethrough") {
    ergebnis = {MdArt::Durchgestrichen, true};
    return true;
  }
  return false;
}

std::string zeichenkette(const char* wert) { return wert ? std::string(wert) : std::string(); }

class Leser {
 public:
  Leser(std::string_view text) : text_(text), zeilen_(text) {}

  std::vector<MdEreignis> lesen(cmark_node* wurzel) {
    std::unique_ptr<cmark_iter, decltype(&cmark_iter_free)> iter(cmark_iter_new(wurzel), cmark_iter_free);
    cmark_event_type ereignis;
    while ((ereignis = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE) {
      cmark_node* knoten = cmark_iter_get_node(iter.get());
      Knotenart art;
      if (!art_bestimmen(knoten, art)) continue;
      if (art.art == MdArt::Codeblock) {
        if (ereignis == CMARK_EVENT_ENTER) codeblock(knoten);
      } else if (!art.behaelter) {
        if (ereignis == CMARK_EVENT_ENTER) blatt(knoten, art.art);
      } else {
        behaelter(knoten, art.art, ereignis == CMARK_EVENT_ENTER ? MdPhase::Anfang : MdPhase::Ende);
      }
    }
    return std::move(ereignisse_);
  }

 private:
  // Byte range of a node from its source position (end column inclusive).
  std::pair<std::size_t, std::size_t> bereich(cmark_node* knoten) const {
    std::size_t von = zeilen_.versatz(cmark_node_get_start_line(knoten), cmark_node_get_start_column(knoten));
    std::size_t bis = zeilen_.versatz(cmark_node_get_end_line(knoten), cmark_node_get_end_column(knoten) + 1);
    if (cmark_node_get_end_column(knoten) == 0) bis = zeilen_.versatz(cmark_node_get_end_line(knoten), 1);
    von = auf_zeichengrenze(text_, von);
    bis = std::max(von, auf_zeichengrenze(text_, bis));
    return {von, bis};
  }

  // Line breaks carry no position of their own: they fill the gap between their neighbours.
  std::pair<std::size_t, std::size_t> umbruch_bereich(cmark_node* knoten) const {
    std::size_t von = 0;
    for (cmark_node* davor = cmark_node_previous(knoten); davor; davor = cmark_node_previous(davor)) {
      if (hat_position(davor)) {
        von = bereich(davor).second;
        break;
      }
    }
    if (von == 0 && cmark_node_parent(knoten)) von = bereich(cmark_node_parent(knoten)).first;
    std::size_t bis = von;
    for (cmark_node* danach = cmark_node_next(knoten); danach; danach = cmark_node_next(danach)) {
      if (hat_position(danach)) {
        bis = bereich(danach).first;
        break;
      }
    }
    if (bis < von) bis = von;
    return {von, bis};
  }

  MdEreignis neu(MdPhase phase, MdArt art, std::pair<std::size_t, std::size_t> b) {
    MdEreignis e{phase, art};
    e.von = b.first;
    e.bis = b.second;
    return e;
  }

  void behaelter(cmark_node* knoten, MdArt art, MdPhase phase) {
    MdEreignis e = neu(phase, art, bereich(knoten));
    if (art == MdArt::Ueberschrift) e.ebene = cmark_node_get_heading_level(knoten);
    if (art == MdArt::Liste) {
      e.geordnet = cmark_node_get_list_type(knoten) == CMARK_ORDERED_LIST;
      e.startnummer = cmark_node_get_list_start(knoten);
      e.eng = cmark_node_get_list_tight(knoten) != 0;
    }
    if (art == MdArt::Link || art == MdArt::Bild) {
      e.ziel = zeichenkette(cmark_node_get_url(knoten));
      e.titel = zeichenkette(cmark_node_get_title(knoten));
    }
    ereignisse_.push_back(std::move(e));
  }

  void blatt(cmark_node* knoten, MdArt art) {
    bool umbruch = art == MdArt::WeicherUmbruch || art == MdArt::HarterUmbruch;
    MdEreignis e = neu(MdPhase::Blatt, art, umbruch && !hat_position(knoten) ? umbruch_bereich(knoten) : bereich(knoten));
    e.inhalt = zeichenkette(cmark_node_get_literal(knoten));
    ereignisse_.push_back(std::move(e));
  }

  // A code block opens, carries its content and closes; the content's range runs from the
  // line after an opening fence to the start of the closing fence.
  void codeblock(cmark_node* knoten) {
    auto ganz = bereich(knoten);
    MdEreignis anfang = neu(MdPhase::Anfang, MdArt::Codeblock, ganz);
    int laenge = 0, versatz = 0;
    char zeichen = 0;
    anfang.eingezaeunt = cmark_node_get_fenced(knoten, &laenge, &versatz, &zeichen) != 0;
    anfang.info = zeichenkette(cmark_node_get_fence_info(knoten));
    auto innen = ganz;
    if (anfang.eingezaeunt) innen = fence_inhalt(ganz);
    MdEreignis inhalt = neu(MdPhase::Blatt, MdArt::Text, innen);
    inhalt.inhalt = zeichenkette(cmark_node_get_literal(knoten));
    MdEreignis ende = anfang;
    ende.phase = MdPhase::Ende;
    ereignisse_.push_back(std::move(anfang));
    ereignisse_.push_back(std::move(inhalt));
    ereignisse_.push_back(std::move(ende));
  }

  std::pair<std::size_t, std::size_t> fence_inhalt(std::pair<std::size_t, std::size_t> ganz) const {
    std::string_view block = text_.substr(ganz.first, ganz.second - ganz.first);
    std::size_t erste = block.find('\n');
    if (erste == std::string_view::npos) return {ganz.second, ganz.second};
    std::size_t von = ganz.first + erste + 1;
    std::size_t bis = ganz.second;
    std::size_t letzte = block.find_last_of('\n');
    std::string_view schluss = block.substr(letzte + 1);
    std::size_t zeichen = schluss.find_first_not_of(' ');
    if (letzte > erste && zeichen != std::string_view::npos && (schluss[zeichen] == '`' || schluss[zeichen] == '~')) {
      bis = ganz.first + letzte + 1;
    }
    return {von, std::max(von, bis)};
  }

  std::string_view text_;
  Zeilenanfaenge zeilen_;
  std::vector<MdEreignis> ereignisse_;
};

cmark_syntax_extension* durchstreichen() {
  static std::once_flag einmal;
  std::call_once(einmal, [] { cmark_gfm_core_extensions_ensure_registered(); });
  return cmark_find_syntax_extension("strikethrough");
}

}  // namespace

std::vector<MdEreignis> markdown_ereignisse(std::string_view text) {
  cmark_syntax_extension* erweiterung = durchstreichen();
  std::unique_ptr<cmark_parser, decltype(&cmark_parser_free)> parser(cmark_parser_new(CMARK_OPT_SOURCEPOS),
                                                                     cmark_parser_free);
  if (erweiterung) cmark_parser_attach_syntax_extension(parser.get(), erweiterung);
  cmark_parser_feed(parser.get(), text.data(), text.size());
  std::unique_ptr<cmark_node, decltype(&cmark_node_free)> wurzel(cmark_parser_finish(parser.get()), cmark_node_free);
  return Leser(text).lesen(wurzel.get());
}

}  // namespace kern

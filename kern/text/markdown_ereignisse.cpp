#include "kern/text/markdown_ereignisse.hpp"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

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

  std::size_t zeilen() const { return anfaenge_.size(); }
  std::size_t anfang(std::size_t zeile) const { return anfaenge_[std::min(zeile - 1, anfaenge_.size() - 1)]; }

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

// The parser places the inlines of a paragraph by their offset in the paragraph's content,
// counted from the column of its first line on every line. That is wrong for lines whose
// content begins elsewhere (lazy continuation lines, lines that begin further left or further
// right), and after a backslash line break it even keeps the line number. So each line's
// content start is found here by matching the line against the paragraph's containers
// (quote markers, list indentation), and an offset beyond a line's end runs on into the next.
class Inlineblock {
 public:
  Inlineblock(cmark_node* block, std::string_view text, const Zeilenanfaenge& zeilen)
      : erste_zeile_(cmark_node_get_start_line(block)), versatz_(cmark_node_get_start_column(block) - 1) {
    // Collected from the inside out and turned round once: inserting each at the front would
    // be quadratic in the nesting depth.
    std::vector<cmark_node*> behaelter;
    for (cmark_node* n = cmark_node_parent(block); n; n = cmark_node_parent(n)) {
      cmark_node_type typ = cmark_node_get_type(n);
      if (typ == CMARK_NODE_BLOCK_QUOTE || typ == CMARK_NODE_ITEM) behaelter.push_back(n);
    }
    std::ranges::reverse(behaelter);
    int letzte = cmark_node_get_end_line(block);
    for (int z = erste_zeile_; z >= 1 && z <= letzte && static_cast<std::size_t>(z) <= zeilen.zeilen(); ++z) {
      auto nummer = static_cast<std::size_t>(z);
      std::size_t anfang = zeilen.anfang(nummer);
      std::size_t ende = nummer < zeilen.zeilen() ? zeilen.anfang(nummer + 1) : text.size();
      std::string_view zeile = text.substr(anfang, ende - anfang);
      std::size_t inhalt = anfang + praefix(zeile, behaelter);
      // Leading blanks of a continuation line are not part of the paragraph's content.
      while (inhalt < ende && (text[inhalt] == ' ' || text[inhalt] == '\t')) ++inhalt;
      if (z == erste_zeile_) inhalt = std::min(anfang + static_cast<std::size_t>(std::max(versatz_, 0)), ende);
      zeilen_.push_back({inhalt, ende});
      summe_.push_back(summe_.back() + (ende - inhalt));
    }
  }

  // The byte offset of a 1-based line and column reported for an inline of this block, or
  // nothing for a line outside it.
  std::optional<std::size_t> versatz(int zeile, int spalte, bool anfang) const {
    if (zeile < erste_zeile_ || static_cast<std::size_t>(zeile - erste_zeile_) >= zeilen_.size()) return std::nullopt;
    const std::size_t i = static_cast<std::size_t>(zeile - erste_zeile_);
    // After a backslash line break (and below link definitions that open the paragraph) the
    // parser counts on through the next lines: the offset runs over the content of the lines
    // from this one until one holds it, found by the content's running length.
    const std::size_t ziel = summe_[i] + static_cast<std::size_t>(std::max(0, spalte - 1 - versatz_));
    const auto von = summe_.begin() + static_cast<std::ptrdiff_t>(i) + 1;
    const auto bis = summe_.begin() + static_cast<std::ptrdiff_t>(zeilen_.size());
    const auto fasst = anfang ? std::upper_bound(von, bis, ziel) : std::lower_bound(von, bis, ziel);
    const std::size_t j = static_cast<std::size_t>(fasst - summe_.begin()) - 1;
    return zeilen_[j].inhalt + (ziel - summe_[j]);
  }

 private:
  struct Zeile {
    std::size_t inhalt;  // where the line's content begins
    std::size_t ende;    // after its line ending
  };

  static std::size_t praefix(std::string_view zeile, const std::vector<cmark_node*>& behaelter) {
    std::size_t pos = 0;
    for (cmark_node* b : behaelter) {
      if (cmark_node_get_type(b) == CMARK_NODE_BLOCK_QUOTE) {
        std::size_t p = pos;
        while (p < zeile.size() && p - pos < 3 && zeile[p] == ' ') ++p;
        if (p >= zeile.size() || zeile[p] != '>') break;
        pos = p + 1;
        if (pos < zeile.size() && (zeile[pos] == ' ' || zeile[pos] == '\t')) ++pos;
      } else {
        // A list item's lines continue at the column of its content.
        cmark_node* kind = cmark_node_first_child(b);
        if (!kind) break;
        auto inhalt = static_cast<std::size_t>(std::max(0, cmark_node_get_start_column(kind) - 1));
        if (inhalt > zeile.size() || zeile.substr(pos, inhalt > pos ? inhalt - pos : 0).find_first_not_of(' ') != std::string_view::npos) break;
        pos = std::max(pos, inhalt);
      }
    }
    return pos;
  }

  int erste_zeile_;
  int versatz_;
  std::vector<Zeile> zeilen_;
  std::vector<std::size_t> summe_{0};  // the content length of the lines before each
};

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
  std::size_t versatz(cmark_node* knoten, int zeile, int spalte, bool anfang) const {
    if (block_ && knoten != block_knoten_) {
      // A backslash line break does not advance the parser's line count: positions on its
      // reported line run on from where that line began, later lines are shifted.
      int wahre_zeile = zeile == rueckstrich_zeile_ ? rueckstrich_basis_ : zeile + zeilenversatz_;
      if (auto v = block_->versatz(wahre_zeile, spalte, anfang)) return std::min(*v, text_.size());
    }
    return zeilen_.versatz(zeile, spalte);
  }

  // Byte range of a node from its source position (end column inclusive).
  std::pair<std::size_t, std::size_t> bereich(cmark_node* knoten) const {
    int end_spalte = cmark_node_get_end_column(knoten);
    std::size_t von = versatz(knoten, cmark_node_get_start_line(knoten), cmark_node_get_start_column(knoten), true);
    std::size_t bis = versatz(knoten, cmark_node_get_end_line(knoten), end_spalte == 0 ? 1 : end_spalte + 1, false);
    von = auf_zeichengrenze(text_, von);
    bis = std::max(von, auf_zeichengrenze(text_, bis));
    return {von, bis};
  }

  // Line breaks carry no position of their own: they run from the end of the inline before
  // them through the line ending.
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
    // The break ends with its line ending; the next line's container markers are not part of it.
    std::size_t umbruch = text_.substr(von, bis - von).find_first_of("\r\n");
    if (umbruch != std::string_view::npos) {
      std::size_t ende = von + umbruch + 1;
      if (text_[ende - 1] == '\r' && ende < bis && text_[ende] == '\n') ++ende;
      bis = ende;
    }
    return {von, bis};
  }

  MdEreignis neu(MdPhase phase, MdArt art, std::pair<std::size_t, std::size_t> b) {
    return MdEreignis{.phase = phase, .art = art, .von = b.first, .bis = b.second, .inhalt = {}, .ziel = {}, .titel = {}, .info = {}};
  }

  void behaelter(cmark_node* knoten, MdArt art, MdPhase phase) {
    bool inlinebehaelter = art == MdArt::Absatz || art == MdArt::Ueberschrift;
    if (inlinebehaelter && phase == MdPhase::Anfang) {
      block_.emplace(knoten, text_, zeilen_);
      block_knoten_ = knoten;
      zeilenversatz_ = 0;
      rueckstrich_zeile_ = 0;
    }
    MdEreignis e = neu(phase, art, bereich(knoten));
    if (inlinebehaelter && phase == MdPhase::Ende) {
      block_.reset();
      block_knoten_ = nullptr;
    }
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
    if (art == MdArt::Text) text_bereich_richten(e);
    if (art == MdArt::HarterUmbruch && e.von < text_.size() && text_[e.von] == '\\') rueckstrich_merken(knoten);
    ereignisse_.push_back(std::move(e));
  }

  void rueckstrich_merken(cmark_node* umbruch) {
    cmark_node* davor = cmark_node_previous(umbruch);
    while (davor && !hat_position(davor)) davor = cmark_node_previous(davor);
    int zeile = davor ? cmark_node_get_end_line(davor) : cmark_node_get_start_line(block_knoten_);
    if (zeile != rueckstrich_zeile_) {
      rueckstrich_basis_ = zeile + zeilenversatz_;
      rueckstrich_zeile_ = zeile;
    }
    ++zeilenversatz_;
  }

  // Two slips of the parser's positions for text: a text that ends a line may take in the line
  // ending, and an unmatched backtick run is placed just after itself.
  void text_bereich_richten(MdEreignis& e) const {
    if (!e.inhalt.ends_with('\n') && !e.inhalt.ends_with('\r')) {
      while (e.bis > e.von && (text_[e.bis - 1] == '\n' || text_[e.bis - 1] == '\r')) --e.bis;
    }
    std::size_t n = e.inhalt.size();
    if (n > 0 && e.inhalt.find_first_not_of('`') == std::string::npos && e.von >= n &&
        text_.substr(e.von - n, n).find_first_not_of('`') == std::string_view::npos &&
        text_.substr(e.von, n) != e.inhalt) {
      e.bis = e.von;
      e.von -= n;
    }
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
  std::optional<Inlineblock> block_;
  cmark_node* block_knoten_ = nullptr;
  int zeilenversatz_ = 0;
  int rueckstrich_zeile_ = 0;
  int rueckstrich_basis_ = 0;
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

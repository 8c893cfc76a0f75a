/*
 * Reads a chapter line by line in one pass and emits a flat list of blocks, in which start and end
 * blocks mark lists and boxes. An open code fence gets the line first, then comments are taken
 * out, then the tests in ausserhalb and ohne_tabelle follow, whose order decides what an ambiguous
 * line is. Paragraph, quote and table lines wait in buffers, so a branch has to flush these before
 * it pushes its own block. ende() writes out what is left and has to be the last call. Much is
 * held as views, so the text must outlive the parse.
 */
#include "satz/buchbau/md/bloecke.hpp"

#include <charconv>
#include <deque>

#include <fmt/format.h>

#include "kern/markdown/code.hpp"
#include "kern/markdown/html_text.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/md/anker.hpp"
#include "satz/buchbau/md/ankervergabe.hpp"
#include "satz/buchbau/md/mermaid_info.hpp"
#include "satz/buchbau/md/muster.hpp"
#include "satz/buchbau/md/roh_html.hpp"
#include "satz/buchbau/md/zeilen.hpp"

namespace satz {

namespace {

constexpr std::string_view umbruch = "<br />";

// Boxes nest no deeper than this: the print engine and the e-book's readers refuse deeper
// structures, so a box opened beyond it is part of the box around it, its title a paragraph.
constexpr std::size_t hoechste_kastentiefe = 16;

// The number an item was written with; digits beyond ASCII, or more than nine, count as 1.
std::uint32_t listennummer(std::string_view ziffern) {
  std::uint32_t zahl = 0;
  // Nine digits fit into 32 bits, 999999999 being below 4294967295; ten may not.
  if (ziffern.size() > 9) return 1;
  const auto [ende, fehler] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), zahl);
  return fehler == std::errc() && ende == ziffern.data() + ziffern.size() ? zahl : 1;
}

// Needs the untrimmed line: two blanks at its end ask for a line break, and trimming would lose
// them.
bool endet_mit_zwei_leerzeichen(std::string_view zeile) { return zeile.size() > 1 && zeile.ends_with("  "); }

std::string_view anfuehrung_entfernen(std::string_view text) {
  while (!text.empty() && text.front() == '"') text.remove_prefix(1);
  while (!text.empty() && text.back() == '"') text.remove_suffix(1);
  return text;
}

// The target of a figure line is its path, up to a blank before a double quote; what follows
// in quotes is the figure's title, as the text preview reads it.
block::Abbildung abbildung(std::string_view alt, std::string_view ziel, std::size_t nummer) {
  std::string_view pfad = ziel;
  std::string_view titel;
  // Starts at 1 because it looks back one character; a quote at the very beginning belongs to the
  // path. In `bild.png "Ein Titel"` the quote at index 9 follows a blank, so the path is
  // "bild.png" and the title "Ein Titel".
  for (std::size_t i = 1; i < ziel.size(); ++i) {
    if (ziel[i] == '"' && (ziel[i - 1] == ' ' || ziel[i - 1] == '\t')) {
      pfad = ziel.substr(0, i);
      titel = anfuehrung_entfernen(kern::trimmen(ziel.substr(i)));
      break;
    }
  }
  return block::Abbildung{std::string(alt), std::string(kern::trimmen(pfad)), std::string(titel), nummer};
}

// The state of one parse; every call of md_bloecke starts afresh.
class Leser {
 public:
  Leser(std::string_view praefix, std::span<const Rubrik> rubriken) : praefix_(praefix), rubriken_(rubriken) {}

  // Counts before dispatching, so line numbers start at 1. The fence is asked first, which keeps a
  // "<!--" inside code as code.
  void zeile(std::string_view zeile) {
    ++zeilennummer_;
    if (zaun_offen_) {
      im_zaun(zeile);
    } else if (kommentar_.offen() || zeile.find("<!--") != std::string_view::npos) {
      ohne_kommentar(zeile);
    } else {
      ausserhalb(zeile);
    }
  }

  // A fence never closed runs to the end of the text and is code, as the window reads it.
  BlockErgebnis ende() && {
    std::optional<std::size_t> offener_zaun;
    if (zaun_offen_) {
      // Does not ask mermaid_info_lesen: an unclosed fence stays a Codeblock even where its info
      // string would make a diagram.
      bloecke_.push_back(block::Codeblock{std::string(zaun_info_), zaun_inhalt()});
      offener_zaun = zaun_anfang_;
    }
    absatz_abschliessen();
    zitat_ausgeben();
    if (aufzaehlung_offen_) bloecke_.push_back(block::ListeEnde{false});
    if (nummeriert_offen_) bloecke_.push_back(block::ListeEnde{true});
    tabelle_ausgeben();
    // Boxes close last, since the paragraphs, lists and tables flushed above lie inside them.
    for (; kastentiefe_ > 0; --kastentiefe_) bloecke_.push_back(block::KastenEnde{});
    return BlockErgebnis{std::move(bloecke_), std::move(inhalt_), false, offener_zaun};
  }

 private:
  void ausserhalb(std::string_view zeile) {
    std::string_view getrimmt = kern::trimmen(zeile);
    if (!getrimmt.empty() && getrimmt.front() == '>') {
      zitatzeile(zeile, getrimmt);
      return;
    }
    // A line without ">" ends the quote, a blank one included.
    zitat_ausgeben();
    if (getrimmt.size() > 2 && getrimmt.starts_with(":::")) {
      schliessen();
      kasten(getrimmt);
    } else if (zaun_.im_code(zeile)) {
      schliessen();
      zaun_offen_ = true;
      // Relies on im_code having accepted the line while no fence was open: the line is then an
      // opening fence, and the optional holds a value.
      zaun_info_ = kern::trimmen(kern::codezaun_erkennen(zeile)->rest);
      zaun_anfang_ = zeilennummer_;
      zaun_zeilen_.clear();
    } else if (getrimmt.empty()) {
      schliessen();
    } else if (ist_html_zeile(getrimmt, !absatz_.empty())) {
      schliessen();
      bloecke_.push_back(block::Html{std::string(getrimmt), zeilennummer_});
    } else if (getrimmt.front() == '-' && md_muster().linie.passt(getrimmt)) {
      schliessen();
      bloecke_.push_back(block::Linie{});
    } else if (getrimmt.front() == '!' && md_muster().abbildung.suchen(getrimmt, 0, treffer_)) {
      schliessen();
      bloecke_.push_back(abbildung(kern::trimmen(treffer_.gruppe(1)), treffer_.gruppe(2), zeilennummer_));
    } else if (getrimmt.front() == '|' && getrimmt.back() == '|') {
      tabellenzeile(getrimmt);
    } else {
      // The line is no table row, so a collected table ends here; ohne_tabelle need not think of
      // it.
      tabelle_ausgeben();
      ohne_tabelle(zeile, getrimmt);
    }
  }

  // Comments never reach an output: a line that holds nothing else is left out as if it were
  // not there, so it neither ends a paragraph nor begins one.
  void ohne_kommentar(std::string_view zeile) {
    const bool war_offen = kommentar_.offen();
    // Views into this string, such as a fence's info string, outlive the call. Appending to a
    // deque leaves its elements in place, whereas a growing vector would move the strings and
    // leave the views dangling.
    const std::string& rest = eigene_zeilen_.emplace_back(kommentar_.zeile_lesen(zeile));
    // Blank lines within an open comment are skipped as well, so they do not end the paragraph
    // around it.
    if (kern::trimmen(rest).empty() && (war_offen || rest.size() != zeile.size())) return;
    ausserhalb(rest);
  }

  void ohne_tabelle(std::string_view zeile, std::string_view getrimmt) {
    const auto& m = md_muster();
    if (getrimmt.front() == '#' && m.ueberschrift.suchen(getrimmt, 0, treffer_)) {
      absatz_abschliessen();
      listen_schliessen();
      ueberschrift(treffer_.gruppe(1).size(), kern::trimmen(treffer_.gruppe(2)));
    } else if ((getrimmt.front() == '-' || getrimmt.front() == '*') && m.aufzaehlung.suchen(zeile, 0, treffer_)) {
      // The 1 only fills the parameter; a bullet has no number of its own.
      listenpunkt(false, treffer_.gruppe(2), 1);
    } else if (getrimmt.find('.') != std::string_view::npos && m.nummeriert.suchen(zeile, 0, treffer_)) {
      listenpunkt(true, treffer_.gruppe(3), listennummer(treffer_.gruppe(2)));
    } else {
      std::string text(getrimmt);
      // Appended after trimming, so the break survives the later joining. Open lists are not
      // closed here: text right below an item becomes an Absatz inside the list.
      if (endet_mit_zwei_leerzeichen(zeile)) text += umbruch;
      absatz_.push_back(std::move(text));
    }
  }

  void im_zaun(std::string_view zeile) {
    // The closing line also goes through zaun_, which then reports the fence as closed; that line
    // is not part of the content.
    zaun_.im_code(zeile);
    if (zaun_.offen()) {
      zaun_zeilen_.push_back(zeile);
      return;
    }
    schliessen();
    zaun_offen_ = false;
    std::string inhalt = zaun_inhalt();
    if (auto unterschrift = mermaid_info_lesen(zaun_info_)) {
      bloecke_.push_back(block::Diagramm{std::move(inhalt), std::move(*unterschrift)});
    } else {
      bloecke_.push_back(block::Codeblock{std::string(zaun_info_), std::move(inhalt)});
    }
  }

  std::string zaun_inhalt() const {
    std::string inhalt;
    // Line breaks stand between lines only, so a fence without lines and one with a single empty
    // line both give an empty string.
    for (std::size_t i = 0; i < zaun_zeilen_.size(); ++i) {
      if (i > 0) inhalt += '\n';
      inhalt.append(zaun_zeilen_[i]);
    }
    return inhalt;
  }

  void zitatzeile(std::string_view zeile, std::string_view getrimmt) {
    schliessen();
    // Takes off one ">" only; any further one stays in the text.
    std::string_view rest = getrimmt.substr(1);
    if (rest.starts_with(' ')) rest.remove_prefix(1);
    rest = kern::trimmen(rest);
    if (rest.empty()) {
      // An empty quote line does not end the quote but becomes a break: "> a", ">", "> b" gives "a
      // <br /> b".
      zitat_.emplace_back(umbruch);
      return;
    }
    std::string text(rest);
    if (endet_mit_zwei_leerzeichen(zeile)) text += umbruch;
    zitat_.push_back(std::move(text));
  }

  void tabellenzeile(std::string_view getrimmt) {
    // Closes paragraph and lists but not the table; schliessen() would turn each row into a table
    // of its own.
    absatz_abschliessen();
    listen_schliessen();
    // A line of a single "|" both begins and ends with it, and gives one empty cell.
    std::string_view innen = getrimmt.size() >= 2 ? getrimmt.substr(1, getrimmt.size() - 2) : std::string_view{};
    std::vector<std::string> zellen;
    std::size_t anfang = 0;
    // Each inner bar separates two cells: "|a|b|" has the inside "a|b" and yields "a" and "b".
    // Blanks around the cells are kept.
    for (std::size_t strich = innen.find('|'); strich != std::string_view::npos; strich = innen.find('|', anfang)) {
      zellen.emplace_back(innen.substr(anfang, strich - anfang));
      anfang = strich + 1;
    }
    zellen.emplace_back(innen.substr(anfang));
    tabelle_.push_back(std::move(zellen));
    tabelle_offen_ = true;
  }

  void listenpunkt(bool nummeriert, std::string_view text, std::uint32_t nummer) {
    absatz_abschliessen();
    bool& andere = nummeriert ? aufzaehlung_offen_ : nummeriert_offen_;
    bool& diese = nummeriert ? nummeriert_offen_ : aufzaehlung_offen_;
    // A change between bullets and numbers ends the old list before the new one begins, so the two
    // kinds never nest.
    if (andere) bloecke_.push_back(block::ListeEnde{!nummeriert});
    // Only the first item's number is passed on: a list written 3., 7. starts at 3 and the 7 is
    // dropped.
    if (!diese) bloecke_.push_back(block::ListeAnfang{nummeriert, nummer});
    bloecke_.push_back(block::Listenpunkt{std::string(kern::trimmen(text))});
    diese = true;
    andere = false;
  }

  void ueberschrift(std::size_t ebene, std::string_view text) {
    // A chapter or part heading begins a page, which no box can hold: it ends every open box.
    if (ebene <= 2) {
      // Only these ends carry a line number: they are forced by a heading, not written as ":::" or
      // caused by the end of the text.
      for (; kastentiefe_ > 0; --kastentiefe_) bloecke_.push_back(block::KastenEnde{zeilennummer_});
      // The surplus boxes went with the box around them. A count left standing would swallow the
      // closing lines of later boxes.
      ueberzaehlige_kaesten_ = 0;
    }
    // The id, the rubric match and the contents entry use the plain text, while the heading block
    // keeps its markup.
    std::string klar = klartext(text);
    std::string anker = anker_.vergeben(fmt::format("{}{}", praefix_, anker_aus_titel(klar)));
    std::optional<std::string> rubrik;
    if (ebene == 3) {
      for (const Rubrik& r : rubriken_) {
        // The first match wins, so where one title is the beginning of another, the order of the
        // rubrics decides.
        if (std::string_view(klar).starts_with(r.titel)) {
          rubrik = r.art;
          break;
        }
      }
    }
    auto stufe = static_cast<std::uint8_t>(ebene);
    // Has to come before the next push, which moves the id away.
    if (ebene <= 2) inhalt_.push_back(Inhaltseintrag{klar, stufe, anker});
    bloecke_.push_back(block::Ueberschrift{std::string(text), std::move(anker), std::move(rubrik), stufe});
  }

  void kasten(std::string_view getrimmt) {
    std::string_view text = kern::trimmen(getrimmt.substr(3));
    while (text.starts_with(':')) text.remove_prefix(1);
    text = kern::trimmen(text);
    if (text.empty()) {
      // Surplus boxes are the innermost, so a closing line counts against them first. With a 17th
      // box opened, the first ":::" lowers this count and the second closes the 16th. With nothing
      // open the line has no effect.
      if (ueberzaehlige_kaesten_ > 0) {
        --ueberzaehlige_kaesten_;
      } else if (kastentiefe_ > 0) {
        bloecke_.push_back(block::KastenEnde{});
        --kastentiefe_;
      }
      return;
    }
    while (text.starts_with('{')) text.remove_prefix(1);
    while (text.ends_with('}')) text.remove_suffix(1);
    while (text.starts_with('.')) text.remove_prefix(1);
    // From `::: {.Hinweis "Gut zu wissen"}` the text `Hinweis "Gut zu wissen"` is left here; the
    // first blank splits it into the kind, later lower-cased, and the title. Without a blank all
    // of it is the kind.
    std::string_view art = text;
    std::string_view titel;
    for (std::size_t i = 0; i < text.size();) {
      kern::Zeichen z = kern::zeichen_lesen(text, i);
      if (kern::ist_leerraum(z.wert)) {
        art = text.substr(0, i);
        titel = anfuehrung_entfernen(kern::trimmen(text.substr(i + z.laenge)));
        break;
      }
      i += z.laenge;
    }
    if (kastentiefe_ >= hoechste_kastentiefe) {
      ++ueberzaehlige_kaesten_;
      if (!titel.empty()) bloecke_.push_back(block::Absatz{std::string(titel)});
      return;
    }
    bloecke_.push_back(block::KastenAnfang{kern::klein(art), std::string(titel)});
    ++kastentiefe_;
  }

  // The lines of the paragraph buffer, each trimmed, joined with one blank.
  void absatz_abschliessen() {
    if (absatz_.empty()) return;
    std::string text;
    for (std::size_t i = 0; i < absatz_.size(); ++i) {
      if (i > 0) text += ' ';
      text.append(kern::trimmen(absatz_[i]));
    }
    bloecke_.push_back(block::Absatz{std::move(text)});
    absatz_.clear();
  }

  void listen_schliessen() {
    // At most one of the two is open, since listenpunkt ends one kind before it starts the other.
    if (aufzaehlung_offen_) bloecke_.push_back(block::ListeEnde{false});
    if (nummeriert_offen_) bloecke_.push_back(block::ListeEnde{true});
    aufzaehlung_offen_ = false;
    nummeriert_offen_ = false;
  }

  void tabelle_ausgeben() {
    if (tabelle_offen_ && !tabelle_.empty()) bloecke_.push_back(block::Tabelle{std::move(tabelle_)});
    // Leaves the buffer empty after the move, ready for the next table's rows.
    tabelle_.clear();
    tabelle_offen_ = false;
  }

  // Closing the open structures: paragraph, lists, table; boxes stay open.
  void schliessen() {
    // The paragraph goes first: its text may stand below a list item, and its block then has to
    // precede the ListeEnde.
    absatz_abschliessen();
    listen_schliessen();
    tabelle_ausgeben();
  }

  void zitat_ausgeben() {
    if (zitat_.empty()) return;
    std::string text;
    for (std::size_t i = 0; i < zitat_.size(); ++i) {
      if (i > 0) text += ' ';
      text += zitat_[i];
    }
    bloecke_.push_back(block::Zitat{std::move(text)});
    zitat_.clear();
  }

  std::string_view praefix_;
  std::span<const Rubrik> rubriken_;
  std::size_t zeilennummer_ = 0;
  std::vector<std::string> absatz_;
  std::vector<std::string> zitat_;
  bool aufzaehlung_offen_ = false;
  bool nummeriert_offen_ = false;
  std::vector<std::vector<std::string>> tabelle_;
  bool tabelle_offen_ = false;
  std::size_t kastentiefe_ = 0;
  std::size_t ueberzaehlige_kaesten_ = 0;  // opened beyond the deepest level, read as their box's text
  kern::Zaunstand zaun_;
  kern::Kommentarstand kommentar_;
  std::deque<std::string> eigene_zeilen_;  // lines with their comments taken out, which views point into
  bool zaun_offen_ = false;
  std::size_t zaun_anfang_ = 0;
  std::string_view zaun_info_;
  // Views into the parsed text itself, because comments are not taken out inside a fence.
  std::vector<std::string_view> zaun_zeilen_;
  Ankervergabe anker_;
  std::vector<Satzblock> bloecke_;
  std::vector<Inhaltseintrag> inhalt_;
  // Shared by the pattern searches, so its groups have to be read before the next one overwrites
  // them.
  kern::Treffer treffer_;
};

}  // namespace

BlockErgebnis md_bloecke(std::string_view text, std::string_view praefix, std::span<const Rubrik> rubriken) {
  Leser leser(praefix, rubriken);
  for (std::string_view zeile : zeilen_teilen(text)) leser.zeile(zeile);
  return std::move(leser).ende();
}

}  // namespace satz

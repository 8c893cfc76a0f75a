/*
 * Cuts lines into blocks in one forward pass, where the first reader that recognises a line takes
 * it and whatever belongs to it. The cut is incremental: version numbers show which lines changed,
 * blocks in front of the change are kept, the middle is read again, and the old blocks behind are
 * taken over once the reading meets one of them. Cutting a whole text goes the same way, starting
 * from an empty Zerlegung. The lists of blocks, beginnings and ends in a Zerlegung run in parallel
 * and must stay equally long.
 */
#include "app/ui/vorschau/bloecke.hpp"

#include <algorithm>
#include <numeric>
#include <optional>

#include "kern/markdown/code.hpp"
#include "kern/markdown/html_text.hpp"
#include "kern/text/unicode.hpp"
#include "kern/text/zeilen.hpp"
#include "satz/buchbau/md/kopftext.hpp"
#include "satz/buchbau/md/mermaid_info.hpp"
#include "satz/buchbau/md/roh_html.hpp"

namespace app {

namespace {

using Zeilen = std::vector<std::string_view>;

std::string_view t(std::string_view zeile) { return kern::trimmen(zeile); }

// Blanks are let through, so "- - -" is a rule just like "---".
bool nur_aus(std::string_view s, char c) {
  return std::all_of(s.begin(), s.end(), [c](char x) { return x == c || x == ' '; });
}

bool ist_trennung(std::string_view g) {
  return g.size() >= 3 && (nur_aus(g, '-') || nur_aus(g, '*') || nur_aus(g, '_'));
}

// Whether the line (as written) opens fenced code, by the reader the book and the checks use.
bool oeffnet_zaun(std::string_view zeile) {
  // A fresh state for each call, so the answer depends on this line alone and not on the fences
  // before it.
  kern::Zaunstand stand;
  return stand.im_code(zeile);
}

// A line that opens a comment it does not close on that line.
bool oeffnet_kommentar(std::string_view g) {
  if (!g.starts_with("<!--")) return false;
  kern::Kommentarstand stand;
  stand.zeile_lesen(g);
  return stand.offen();
}

// "### Titel" gives 3; "#Titel", a lone "#" and seven signs give 0, which means no heading.
std::size_t ueberschrift_ebene(std::string_view g) {
  std::size_t n = 0;
  while (n < g.size() && g[n] == '#') ++n;
  return n >= 1 && n <= 6 && n < g.size() && g[n] == ' ' ? n : 0;
}

bool ist_bildzeile(std::string_view g) {
  return g.starts_with("![") && g.find("](") != std::string_view::npos && g.ends_with(")");
}

std::optional<vorschau::Bild> bild_lesen(std::string_view g, std::size_t zeile) {
  if (!ist_bildzeile(g)) return std::nullopt;
  // In ![Plan](a.png "Titel") the middle is at 6, so the caption is the 4 characters from 2,
  // "Plan". The target starts at 8 and loses the closing bracket, then the title is cut off,
  // leaving "a.png".
  const std::size_t mitte = g.find("](");
  std::string_view ziel = g.substr(mitte + 2, g.size() - mitte - 3);
  if (const std::size_t titel = ziel.find(" \""); titel != std::string_view::npos) ziel = ziel.substr(0, titel);
  ziel = t(ziel);
  // Without a target there is no picture, and the line is read as a paragraph instead.
  if (ziel.empty()) return std::nullopt;
  return vorschau::Bild{zeile, std::string(ziel), std::string(t(g.substr(2, mitte - 2)))};
}

// The size test keeps a lone "|" from counting as both borders, and zellen relies on it when it
// takes 2 off the length.
bool ist_tabellenzeile(std::string_view g) { return g.size() > 1 && g.front() == '|' && g.back() == '|'; }

// The sign to show, and the offset in the trimmed line at which the item's text begins.
struct Marke {
  std::string marke;
  std::size_t textanfang;
};

std::optional<Marke> listenmarke(std::string_view g) {
  if (g.starts_with("- ") || g.starts_with("* ") || g.starts_with("+ ")) return Marke{"\u2022", 2};
  std::size_t n = 0;
  while (n < g.size() && n < 4 && g[n] >= '0' && g[n] <= '9') ++n;
  // "12. Text" gives the sign "12." and the text from offset 4. Four digits, as in "2024. Text",
  // are no list sign but ordinary text.
  if (n >= 1 && n <= 3 && g.substr(n).starts_with(". ")) return Marke{std::string(g.substr(0, n)) + ".", n + 2};
  return std::nullopt;
}

// Must know every kind of line that Leser::block treats as something other than a paragraph; a
// kind missing here would be swallowed by the paragraph above it.
bool beendet_absatz(std::string_view zeile) {
  const std::string_view g = t(zeile);
  return g.empty() || oeffnet_zaun(zeile) || g.starts_with(">") || g.starts_with(":::") || ueberschrift_ebene(g) > 0 ||
         listenmarke(g) || ist_bildzeile(g) || satz::ist_html_zeile(g, true) || oeffnet_kommentar(g) || ist_tabellenzeile(g) || ist_trennung(g);
}

// Needs a line that passed ist_tabellenzeile. "| a | b |" gives "a" and "b", and "||" gives one
// empty cell.
std::vector<std::string> zellen(std::string_view g) {
  std::vector<std::string> z;
  const std::string_view innen = g.substr(1, g.size() - 2);
  std::size_t anfang = 0;
  for (std::size_t i = innen.find('|'); i != std::string_view::npos; i = innen.find('|', anfang)) {
    z.emplace_back(t(innen.substr(anfang, i - anfang)));
    anfang = i + 1;
  }
  z.emplace_back(t(innen.substr(anfang)));
  return z;
}

// An empty cell makes the row an ordinary one, so "| | |" stays in the table as a blank row.
bool ist_trennzeile(const std::vector<std::string>& zeile) {
  return std::all_of(zeile.begin(), zeile.end(), [](const std::string& z) {
    return !z.empty() && z.find_first_not_of(":-") == std::string::npos;
  });
}

// Walks the lines; each reader takes its block's lines and leaves i on the next unread one.
struct Leser {
  Zeilen zeilen;
  // One call of block() adds at most one block. zerlegung_fortschreiben counts on that: it takes
  // the last one and clears the list.
  std::vector<VorschauBlock> bloecke;
  std::size_t i = 0;

  std::string_view g(std::size_t k) const { return t(zeilen[k]); }

  // Up to the line that closes the fence, or to the end: a fence never closed is code to the end.
  void zaun() {
    kern::Zaunstand stand;
    // The opening line goes in first, so that the state knows which fence the later lines have to
    // close.
    stand.im_code(zeilen[i]);
    // Dereferenced without a test, because block() comes here only after oeffnet_zaun accepted the
    // line.
    const std::string_view info = t(kern::codezaun_erkennen(zeilen[i])->rest);
    const std::size_t von = i;
    std::vector<std::string> inhalt;
    std::size_t k = i + 1;
    for (; k < zeilen.size(); ++k) {
      stand.im_code(zeilen[k]);
      if (!stand.offen()) break;
      inhalt.emplace_back(zeilen[k]);
    }
    // With a closing line, k stands on it. Without one, k equals the line count: of 5 lines the
    // block ends at 4 and i becomes 6, so i has to be compared with < and not with !=.
    const std::size_t bis = std::min(k, zeilen.size() - 1);
    i = k + 1;
    if (auto unterschrift = satz::mermaid_info_lesen(info)) {
      std::string quelle;
      for (std::size_t n = 0; n < inhalt.size(); ++n) quelle += (n ? "\n" : "") + inhalt[n];
      bloecke.push_back(vorschau::Diagramm{von, bis, std::move(quelle), std::move(*unterschrift)});
      return;
    }
    // The language ends at the first blank, comma or brace: "cpp {x}" gives "cpp" and "rust,y"
    // gives "rust". With none of them the whole info text is taken.
    const std::size_t ende = info.find_first_of(" \t\r\n\v\f,{");
    bloecke.push_back(vorschau::Code{von, bis, std::string(info.substr(0, ende)), std::move(inhalt)});
  }

  void zitat() {
    const std::size_t von = i;
    std::vector<std::string> inhalt;
    for (; i < zeilen.size() && g(i).starts_with(">"); ++i) {
      std::string_view z = g(i);
      // Signs standing together all go, so ">> x" becomes "x". For a line of nothing but ">" the
      // search finds no position, and the minimum cuts it down to an empty line.
      z.remove_prefix(std::min(z.find_first_not_of('>'), z.size()));
      inhalt.emplace_back(t(z));
    }
    bloecke.push_back(vorschau::Zitat{von, i - 1, std::move(inhalt)});
  }

  void tabelle() {
    const std::size_t von = i;
    std::vector<std::vector<std::string>> reihen;
    for (; i < zeilen.size() && ist_tabellenzeile(g(i)); ++i) {
      auto reihe = zellen(g(i));
      // Separator rows are dropped wherever they stand in the table; the other rows may differ in
      // their number of cells.
      if (!ist_trennzeile(reihe)) reihen.push_back(std::move(reihe));
    }
    bloecke.push_back(vorschau::Tabelle{von, i - 1, std::move(reihen)});
  }

  void absatz() {
    const std::size_t von = i;
    std::string text;
    // The first line is taken untested. It may be one that beendet_absatz stops at, such as
    // "![x]()", and without this step i would never move on.
    do {
      if (!text.empty() && text.back() != '\n') text += ' ';
      text += g(i);
      // Two blanks at the end force a line break, seen only in the untrimmed line. "a  " and "b"
      // give "a\nb", and the test above then adds no blank after the break.
      if (zeilen[i].ends_with("  ")) text += '\n';
      ++i;
    } while (i < zeilen.size() && !beendet_absatz(zeilen[i]));
    // Removes the break that a last line ending in two blanks leaves behind.
    text.resize(kern::rechts_trimmen(text).size());
    bloecke.push_back(vorschau::Absatz{von, i - 1, std::move(text)});
  }

  // A comment over several lines shows nothing, as in the book.
  void kommentar() {
    kern::Kommentarstand stand;
    // The first line is read before the state is asked, as only it opens the comment. A comment
    // never closed takes all lines to the end.
    do stand.zeile_lesen(zeilen[i++]);
    while (stand.offen() && i < zeilen.size());
  }

  // A raw HTML line reads as the print sets it: a page break, title matter as nothing, any
  // other line as its text.
  void html(std::string_view z) {
    if (z == R"(<div class="page-break"></div>)") {
      bloecke.push_back(vorschau::Seitenumbruch{i});
    } else if (!satz::ist_titelei_html(z)) {
      // A line without any text yields no block, yet einzeilig still counts it as read.
      if (std::string text = kern::html_klartext(z); !text.empty()) bloecke.push_back(vorschau::Absatz{i, i, std::move(text)});
    }
  }

  // One-line kinds; false when the line is none of them.
  bool einzeilig() {
    const std::string_view z = g(i);
    if (satz::ist_html_zeile(z, false)) {
      html(z);
    } else if (const std::size_t ebene = ueberschrift_ebene(z)) {
      bloecke.push_back(vorschau::Ueberschrift{ebene, i, satz::kopf_anzeigetext(t(z.substr(ebene)), ebene)});
    } else if (auto bild = bild_lesen(z, i)) {
      bloecke.push_back(std::move(*bild));
    } else {
      return false;
    }
    // Moves on only now, because the blocks above take i as their line number.
    ++i;
    return true;
  }

  bool listenpunkt() {
    const std::string_view z = g(i);
    auto marke = listenmarke(z);
    if (!marke) return false;
    // Measured on the untrimmed line, two characters to a level: an indent of 4 gives depth 2, and
    // 3 gives depth 1.
    const std::size_t einzug = zeilen[i].size() - kern::links_trimmen(zeilen[i]).size();
    bloecke.push_back(vorschau::Listenpunkt{einzug / 2, i, std::move(marke->marke),
                                            std::string(z.substr(marke->textanfang))});
    ++i;
    return true;
  }

  // The order decides. Rules come before list items, or "* * *" would become an item, and fences
  // and open comments come before the one-line kinds. Each branch must move i forward, as the loop
  // in zerlegung_fortschreiben ends only that way.
  void block() {
    const std::string_view z = g(i);
    if (z.empty() || ist_trennung(z) || z.starts_with(":::")) ++i;
    else if (oeffnet_zaun(zeilen[i])) zaun();
    else if (oeffnet_kommentar(z)) kommentar();
    else if (einzeilig()) return;
    else if (z.starts_with(">")) zitat();
    else if (ist_tabellenzeile(z)) tabelle();
    else if (!listenpunkt()) absatz();
  }
};

GeteilterBlock verschoben(const VorschauBlock& block, std::ptrdiff_t um) {
  // Works on a copy, since the block is const and others may still share it. A negative shift
  // wraps around in the unsigned addition and still comes out right: 10 and -2 give 8.
  VorschauBlock b = block;
  std::visit(
      [um](auto& x) {
        if constexpr (requires { x.zeile; }) x.zeile += um;
        if constexpr (requires { x.von; }) x.von += um;
        if constexpr (requires { x.bis; }) x.bis += um;
      },
      b);
  return std::make_shared<const VorschauBlock>(std::move(b));
}

std::size_t plus(std::size_t zeile, std::ptrdiff_t um) {
  return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(zeile) + um);
}

std::size_t gleicher_anfang(const std::vector<std::uint64_t>& alt, const std::vector<std::uint64_t>& neu) {
  const std::size_t n = std::min(alt.size(), neu.size());
  std::size_t p = 0;
  while (p < n && alt[p] == neu[p]) ++p;
  return p;
}

std::size_t gleiches_ende(const std::vector<std::uint64_t>& alt, const std::vector<std::uint64_t>& neu,
                          std::size_t anfang) {
  // Lines already counted at the front are left out, so the two runs never overlap. With old 7 7
  // and new 7 7 7 the front takes 2 and the end gets 0.
  const std::size_t n = std::min(alt.size(), neu.size()) - anfang;
  std::size_t s = 0;
  while (s < n && alt[alt.size() - 1 - s] == neu[neu.size() - 1 - s]) ++s;
  return s;
}

}  // namespace

std::vector<VorschauBlock> vorschau_bloecke(std::string_view text) {
  const Zeilen zeilen = kern::zeilen_teilen(text);
  std::vector<std::uint64_t> fassungen(zeilen.size());
  // Counting from 1 gives each line a version of its own; as the Zerlegung is empty, none matches
  // and all lines are read.
  std::iota(fassungen.begin(), fassungen.end(), 1);
  Zerlegung z;
  zerlegung_fortschreiben(z, zeilen, fassungen);
  std::vector<VorschauBlock> bloecke;
  bloecke.reserve(z.bloecke.size());
  for (const auto& b : z.bloecke) bloecke.push_back(*b);
  return bloecke;
}

std::vector<GeteilterBlock> geteilt(std::vector<VorschauBlock> bloecke) {
  std::vector<GeteilterBlock> g;
  g.reserve(bloecke.size());
  for (auto& b : bloecke) g.push_back(std::make_shared<const VorschauBlock>(std::move(b)));
  return g;
}

void zerlegung_fortschreiben(Zerlegung& z, const std::vector<std::string_view>& zeilen,
                             const std::vector<std::uint64_t>& fassungen) {
  const std::size_t vorn = gleicher_anfang(z.fassungen, fassungen);
  // Nothing changed: z keeps its very blocks, so their addresses stay valid as keys elsewhere.
  if (vorn == z.fassungen.size() && vorn == fassungen.size()) return;
  const std::size_t hinten = gleiches_ende(z.fassungen, fassungen, vorn);
  const std::size_t neu_ende = fassungen.size() - hinten;
  const auto um = static_cast<std::ptrdiff_t>(fassungen.size()) - static_cast<std::ptrdiff_t>(z.fassungen.size());

  // A block reads at most up to the line after it (a paragraph looks at the line that ends it).
  std::size_t behalten = 0;
  while (behalten < z.bloecke.size() && z.enden[behalten] < vorn) ++behalten;
  const auto vorne = [behalten](const auto& v) {
    return std::decay_t<decltype(v)>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(behalten));
  };
  Zerlegung neu{.fassungen = fassungen, .bloecke = vorne(z.bloecke), .anfaenge = vorne(z.anfaenge), .enden = vorne(z.enden)};
  // Resumes right after the last kept block, so lines that made no block, such as empty ones, are
  // simply read again.
  Leser l{.zeilen = zeilen, .bloecke = {}, .i = behalten ? z.enden[behalten - 1] : 0};
  std::size_t alt = behalten;
  while (l.i < l.zeilen.size()) {
    // Before neu_ende an equal beginning proves nothing, as changed lines may follow. In the
    // example above an old block begun at 6 is met at 7. If the edit opened a fence, the reading
    // runs past old beginnings until one fits again or the lines end.
    if (l.i >= neu_ende) {
      while (alt < z.bloecke.size() && plus(z.anfaenge[alt], um) < l.i) ++alt;
      if (alt < z.bloecke.size() && plus(z.anfaenge[alt], um) == l.i) break;
    }
    const std::size_t anfang = l.i;
    l.block();
    // Empty lines, rules and comments leave no block and so no entry in the lists.
    if (l.bloecke.empty()) continue;
    neu.bloecke.push_back(std::make_shared<const VorschauBlock>(std::move(l.bloecke.back())));
    l.bloecke.clear();
    neu.anfaenge.push_back(anfang);
    neu.enden.push_back(l.i);
  }
  // Reading stopped early only where the old blocks from `alt` on read the same lines.
  for (std::size_t b = l.i < l.zeilen.size() ? alt : z.bloecke.size(); b < z.bloecke.size(); ++b) {
    // With an unchanged line count the same block is shared and keeps its address, under which
    // Blockvorrat finds its hash; a moved block is a new object and gets hashed anew.
    neu.bloecke.push_back(um == 0 ? z.bloecke[b] : verschoben(*z.bloecke[b], um));
    neu.anfaenge.push_back(plus(z.anfaenge[b], um));
    neu.enden.push_back(plus(z.enden[b], um));
  }
  // Replaced only at the end, since the old blocks and positions are read up to here.
  z = std::move(neu);
}

void zerlegung_fortschreiben(Zerlegung& z, const texteditor::Puffer& puffer) {
  std::vector<std::string_view> zeilen;
  std::vector<std::uint64_t> fassungen;
  zeilen.reserve(puffer.zeilen().size());
  fassungen.reserve(puffer.zeilen().size());
  for (const auto& zeile : puffer.zeilen()) {
    // These views point into the buffer and are needed only during the call; the blocks hold their
    // own copies of the text.
    zeilen.push_back(zeile.text);
    fassungen.push_back(zeile.fassung);
  }
  zerlegung_fortschreiben(z, zeilen, fassungen);
}

}  // namespace app

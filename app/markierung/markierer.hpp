#pragma once
// The chapter editor's line-by-line highlighter: marks Markdown or Typst syntax, code blocks,
// comments, unknown words and language-check findings, one line at a time and in order, and
// keeps each line's start state so that marking can restart at the first changed line.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/rechtschreibung/pruefer.hpp"
#include "plattform/oberflaeche/farbe.hpp"

namespace app {

enum class MarkenArt : std::uint8_t {
  Kommentartext = 0, Ueberschrift = 1, Fett = 2, Kursiv = 3, Verweis = 4, TypstCode = 5,
  Code = 6, Zeichen = 7, UnbekanntesWort = 8, Befund = 9,
};

struct Marke {
  std::size_t von = 0;
  std::size_t bis = 0;
  oberflaeche::Farbe farbe;
  bool ist_befund = false;
  bool operator==(const Marke&) const = default;
};

// Per line the marks of that line; the highlighter writes, the editor reads for drawing and
// hover lookups, each under the lock.
struct Markenliste {
  std::mutex sperre;
  std::vector<std::vector<Marke>> zeilen;
};
using ZeilenMarken = Markenliste;
using StilMarken = Markenliste;

// A language-check finding: from (erste_zeile, start) to (letzte_zeile, ende), end exclusive.
struct Befundbereich {
  std::size_t erste_zeile = 0;
  std::size_t start = 0;
  std::size_t letzte_zeile = 0;
  std::size_t ende = 0;
};

struct MarkiererEinstellungen {
  std::shared_ptr<const Woertermenge> eigene_woerter;
  std::shared_ptr<const std::vector<Befundbereich>> befunde;
  std::shared_ptr<ZeilenMarken> marken;
  std::shared_ptr<const std::vector<std::uint8_t>> stil_arten;
  std::shared_ptr<StilMarken> stil_marken;
  std::uint64_t stand = 0;
  std::shared_ptr<Rechtschreibpruefer> pruefer;
  bool typst = false;
  // Settings count as the same exactly when their revision is the same.
  bool operator==(const MarkiererEinstellungen& andere) const { return stand == andere.stand; }
};

struct ZeilenZustand {
  enum class Art : std::uint8_t { Normal, Kommentar, Codeblock, TypstAusdruck };
  Art art = Art::Normal;
  char zeichen = 0;         // the fence character of a code block
  std::size_t anzahl = 0;   // fence length of a code block, open parentheses of an expression
  bool operator==(const ZeilenZustand&) const = default;
};

struct Spanne {
  std::size_t von = 0;
  std::size_t bis = 0;
  MarkenArt art = MarkenArt::Kommentartext;
  bool operator==(const Spanne&) const = default;
};

class Markierer {
 public:
  explicit Markierer(MarkiererEinstellungen einstellungen);

  void update(MarkiererEinstellungen einstellungen);
  void zeile_geaendert(std::size_t zeile);
  std::vector<Spanne> zeile_markieren(std::string_view text);
  std::size_t aktuelle_zeile() const { return aktuelle_zeile_; }
  const ZeilenZustand& zustand() const { return zustand_; }
  const MarkiererEinstellungen& einstellungen() const { return einstellungen_; }

 private:
  // Each pass marks one line and answers whether findings may mark it too (not on fence and
  // code-block lines, nor inside a block comment).
  bool markdown_zeile(std::string_view text, std::uint8_t* arten);
  bool typst_zeile(std::string_view text, std::uint8_t* arten);
  void typst_markup(std::string_view text, std::uint8_t* arten);
  void befunde_setzen(std::size_t zeile, std::string_view text, std::vector<std::uint8_t>& arten) const;
  // The line's style-helper marks (from prosa_) and its unknown-word and finding marks.
  std::vector<Marke> stil_marken_bilden(std::string_view text) const;
  std::vector<Marke> zeilen_marken_bilden(const std::vector<Spanne>& spannen) const;
  // The spell check's answer, remembered per word for the current settings.
  bool wort_bekannt(std::string_view wort);
  bool gemerkt_uebernehmen(std::size_t zeile, std::string_view text, std::vector<Spanne>& spannen);

  // What marking a line gave, so that a line whose text and start state are as before (the
  // lines below an edit) is not checked and searched again. Valid for one set of settings and
  // one design, whose colours the marks carry.
  struct Gemerkt {
    std::string text;
    ZeilenZustand anfang, ende;
    std::vector<Spanne> spannen;
    std::vector<Marke> stil, marken;
    const void* farben = nullptr;
    bool hell = false;
  };
  std::vector<std::optional<Gemerkt>> gemerkt_;
  std::unordered_map<std::string, bool, TextHash, std::equal_to<>> bekannt_;

  std::vector<ZeilenZustand> zustaende_;
  std::vector<std::uint8_t> prosa_;
  ZeilenZustand zustand_;
  MarkiererEinstellungen einstellungen_;
  std::size_t aktuelle_zeile_ = 0;
};

struct Schriftwahl {
  std::vector<std::string> familien;  // tried in order
  bool fett = false;
  bool kursiv = false;
  bool operator==(const Schriftwahl&) const = default;
};

struct Textformat {
  std::optional<Schriftwahl> schrift;
  std::optional<oberflaeche::Farbe> farbe;
  bool operator==(const Textformat&) const = default;
};

// The look of a kind, from the current design and editor font at the moment of the call.
Textformat markierung_format(MarkenArt art);

}  // namespace app

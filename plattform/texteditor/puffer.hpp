#pragma once
// The editor's line buffer: each line's text with its own ending, the cursor as line and byte
// column, and an anchored selection. Endings are kept per line so that an edit never rewrites
// the bytes of lines it does not touch.
#include <cstddef>
#include <cstdint>
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace texteditor {

enum class Zeilenende : std::uint8_t { Lf, CrLf, Cr, LfCr, Keins };

std::string_view zeilenende_text(Zeilenende ende);

// A number no line's text had before: a line gets one when it is made and whenever its text
// changes, so that a reader who kept it knows the line unchanged without reading its text.
std::uint64_t neue_fassung();

struct Zeile {
  std::string text;
  Zeilenende ende = Zeilenende::Keins;
  std::uint64_t fassung = neue_fassung();
};

struct Position {
  std::size_t zeile = 0;
  std::size_t spalte = 0;
  auto operator<=>(const Position&) const = default;
};

enum class AuswahlArt : std::uint8_t { Zeichen, Woerter, Zeilen };

struct Auswahl {
  AuswahlArt art = AuswahlArt::Zeichen;
  Position anker;
  bool operator==(const Auswahl&) const = default;
};

enum class Bewegung : std::uint8_t {
  Links, Rechts, Hoch, Runter, WortLinks, WortRechts, Zeilenanfang, Zeilenende,
  SeiteHoch, SeiteRunter, Textanfang, Textende,
};

namespace aenderung {
struct Tippen { char32_t zeichen; bool operator==(const Tippen&) const = default; };
struct Text { std::string text; bool operator==(const Text&) const = default; };
struct Umbruch { bool operator==(const Umbruch&) const = default; };
struct Ruecktaste { bool operator==(const Ruecktaste&) const = default; };
struct Entfernen { bool operator==(const Entfernen&) const = default; };
}  // namespace aenderung

using Aenderung = std::variant<aenderung::Tippen, aenderung::Text, aenderung::Umbruch,
                               aenderung::Ruecktaste, aenderung::Entfernen>;

// The lines an edit replaced: from line `ab` on, all lines but the last `hinten`, which are the
// same lines before and after it.
struct Aenderungsbereich {
  std::size_t ab = 0;
  std::size_t hinten = 0;
  bool operator==(const Aenderungsbereich&) const = default;
};

class Puffer {
 public:
  // Splits the text at LF, CR LF, CR and LF CR; the last line has no ending, so a text that
  // ends with a break ends with an empty line.
  explicit Puffer(std::string_view text = {});

  const std::vector<Zeile>& zeilen() const { return zeilen_; }
  Position cursor() const { return cursor_; }
  const std::optional<Auswahl>& auswahl() const { return auswahl_; }
  std::string text() const;

  // The selected range in text order, none without a selection.
  std::optional<std::pair<Position, Position>> auswahl_bereich() const;
  std::optional<std::string> auswahl_text() const;

  void bewegen(Bewegung bewegung);
  void erweitern(Bewegung bewegung);
  void wort_waehlen();
  void zeile_waehlen();
  void alles_waehlen();
  // Places the cursor; a column inside a character moves to that character's start.
  void setzen(Position ziel);
  void ziehen(Position ziel);
  // Applies an edit and returns the lines it replaced. An inserted text takes the line endings of
  // the line it goes into, as a line break does, whatever endings it came with.
  Aenderungsbereich aendern(const Aenderung& aenderung);
  // The lines the edit would replace, as [first, end): all others stay as they are.
  std::pair<std::size_t, std::size_t> betroffene_zeilen(const Aenderung& aenderung) const;
  // Puts `zeilen` in place of the `anzahl` lines from line `ab` on, byte for byte, and hands the
  // lines taken out back in `zeilen`; the selection goes, the cursor stays where it still can.
  // The lines must leave a valid text (at least one line, the last one without an ending).
  Aenderungsbereich zeilen_tauschen(std::size_t ab, std::size_t anzahl, std::vector<Zeile>& zeilen);

  // What changed since the layout last asked (and forgets it), all edits since then in one range.
  std::optional<Aenderungsbereich> aenderung_abholen() { return std::exchange(geaendert_, std::nullopt); }

  // Counts the edits made to this buffer, so that a view can tell an edit from none.
  std::uint64_t bearbeitungen() const { return bearbeitungen_; }

  // The lines that one page motion moves; the layout sets it from the visible height.
  void seitenzeilen_setzen(std::size_t zeilen) { seitenzeilen_ = zeilen == 0 ? 1 : zeilen; }

 private:
  Position geklemmt(Position p) const;
  Position ziel_von(Bewegung bewegung) const;
  Position zeichen_links(Position p) const;
  Position zeichen_rechts(Position p) const;
  Position wort_links(Position p) const;
  Position wort_rechts(Position p) const;
  Position senkrecht(long zeilen) const;
  Position textende() const;
  std::size_t entfernen(Position von, Position bis);
  Position einfuegen(Position an, std::string_view text);
  Zeilenende neues_ende(std::size_t zeile) const;
  std::size_t auswahl_loeschen();
  // Adds the edit's lines to what the layout will ask for.
  Aenderungsbereich vermerken(Aenderungsbereich bereich);

  std::vector<Zeile> zeilen_;
  Position cursor_;
  std::optional<Auswahl> auswahl_;
  // The character column that vertical motions keep across shorter lines.
  std::optional<std::size_t> wunsch_spalte_;
  std::size_t seitenzeilen_ = 20;
  std::uint64_t bearbeitungen_ = 0;
  // From a fresh buffer on, every line counts as changed.
  std::optional<Aenderungsbereich> geaendert_ = Aenderungsbereich{};
};

}  // namespace texteditor

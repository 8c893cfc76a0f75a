/*
 * Keeps a text as a list of lines, each with its own ending, and moves, selects and edits by line
 * and byte column. There is at least one line, and the last has no ending; the index arithmetic
 * relies on both. A motion computes its target from the old cursor before storing the new one. An
 * edit first deletes the selection, then inserts or removes at the cursor, and reports the
 * replaced lines, which also pile up until the layout fetches them. Columns stay on character
 * starts by going through the character helpers or the clamp.
 */
#include "plattform/texteditor/puffer.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <iterator>

#include "plattform/texteditor/zeichen.hpp"

namespace texteditor {

std::string_view zeilenende_text(Zeilenende ende) {
  switch (ende) {
    case Zeilenende::Lf: return "\n";
    case Zeilenende::CrLf: return "\r\n";
    case Zeilenende::Cr: return "\r";
    case Zeilenende::LfCr: return "\n\r";
    case Zeilenende::Keins: break;
  }
  // A line without an ending that another line follows was joined by a plain line feed.
  return "\n";
}

std::uint64_t neue_fassung() {
  // The counter is shared by all buffers and atomic, so two threads never get the same number. The
  // first number handed out is 1.
  static std::atomic<std::uint64_t> zaehler{0};
  return ++zaehler;
}

namespace {

std::vector<Zeile> zerlegen(std::string_view text) {
  std::vector<Zeile> zeilen;
  std::size_t anfang = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\n' && c != '\r') continue;
    // A break character followed by its counterpart counts as one ending, matched greedily from
    // the left: "\n\r\n" gives LfCr and then Lf, while "\n\n" gives two Lf.
    const bool paar = i + 1 < text.size() && text[i + 1] == (c == '\n' ? '\r' : '\n');
    const Zeilenende ende = c == '\n' ? (paar ? Zeilenende::LfCr : Zeilenende::Lf)
                                      : (paar ? Zeilenende::CrLf : Zeilenende::Cr);
    zeilen.push_back({std::string(text.substr(anfang, i - anfang)), ende});
    if (paar) ++i;
    anfang = i + 1;
  }
  // Runs even when nothing is left, so an empty text yields one empty line and "a\n" yields "a"
  // and an empty line.
  zeilen.push_back({std::string(text.substr(anfang)), Zeilenende::Keins});
  return zeilen;
}

}  // namespace

Puffer::Puffer(std::string_view text) : zeilen_(zerlegen(text)) {}

std::string Puffer::text() const {
  std::string ergebnis;
  std::size_t laenge = 0;
  // Two bytes is the longest ending, so this sum is an upper bound and the appends below need no
  // reallocation.
  for (const Zeile& z : zeilen_) laenge += z.text.size() + 2;
  ergebnis.reserve(laenge);
  for (std::size_t i = 0; i < zeilen_.size(); ++i) {
    ergebnis += zeilen_[i].text;
    if (i + 1 < zeilen_.size()) ergebnis += zeilenende_text(zeilen_[i].ende);
  }
  return ergebnis;
}

namespace {

// The run of one character class around byte i (the character before i at the line's end).
std::pair<std::size_t, std::size_t> wortlauf(std::string_view text, std::size_t i) {
  if (text.empty()) return {0, 0};
  // At the line's end there is no character to classify, so the last one stands in: for "foo bar"
  // and i = 7, mitte is 6 and the run is {4, 7}.
  std::size_t mitte = i >= text.size() ? voriges_zeichen(text, text.size()) : i;
  const Zeichenklasse klasse = zeichenklasse(text, mitte);
  std::size_t von = mitte;
  std::size_t bis = mitte;
  while (von > 0 && zeichenklasse(text, voriges_zeichen(text, von)) == klasse) von = voriges_zeichen(text, von);
  while (bis < text.size() && zeichenklasse(text, bis) == klasse) bis = naechstes_zeichen(text, bis);
  return {von, bis};
}

}  // namespace

std::optional<std::pair<Position, Position>> Puffer::auswahl_bereich() const {
  // The anchor may lie after the cursor, so both ends are sorted first. The stored anchor and
  // cursor stay as they are; growing to words or lines happens anew on each call, which lets a
  // word selection follow the cursor in either direction.
  if (!auswahl_) return std::nullopt;
  Position von = std::min(auswahl_->anker, cursor_);
  Position bis = std::max(auswahl_->anker, cursor_);
  // Word and line selections grow from anchor and cursor to the whole words or lines.
  if (auswahl_->art == AuswahlArt::Woerter) {
    von.spalte = wortlauf(zeilen_[von.zeile].text, von.spalte).first;
    bis.spalte = wortlauf(zeilen_[bis.zeile].text, bis.spalte).second;
  } else if (auswahl_->art == AuswahlArt::Zeilen) {
    von.spalte = 0;
    bis.spalte = zeilen_[bis.zeile].text.size();
  }
  // An anchor on the cursor, or a word or line selection on an empty line, counts as no selection.
  if (von == bis) return std::nullopt;
  return std::pair{von, bis};
}

std::optional<std::string> Puffer::auswahl_text() const {
  const auto bereich = auswahl_bereich();
  if (!bereich) return std::nullopt;
  const auto [von, bis] = *bereich;
  if (von.zeile == bis.zeile) return zeilen_[von.zeile].text.substr(von.spalte, bis.spalte - von.spalte);
  std::string ergebnis = zeilen_[von.zeile].text.substr(von.spalte);
  ergebnis += zeilenende_text(zeilen_[von.zeile].ende);
  for (std::size_t z = von.zeile + 1; z < bis.zeile; ++z) {
    ergebnis += zeilen_[z].text;
    ergebnis += zeilenende_text(zeilen_[z].ende);
  }
  ergebnis += zeilen_[bis.zeile].text.substr(0, bis.spalte);
  return ergebnis;
}

Position Puffer::geklemmt(Position p) const {
  // The line must be clamped first, because the column's limit is the length of the line finally
  // chosen.
  p.zeile = std::min(p.zeile, zeilen_.size() - 1);
  const std::string& text = zeilen_[p.zeile].text;
  p.spalte = zeichenanfang(text, std::min(p.spalte, text.size()));
  return p;
}

Position Puffer::textende() const { return {zeilen_.size() - 1, zeilen_.back().text.size()}; }

Position Puffer::zeichen_links(Position p) const {
  if (p.spalte > 0) return {p.zeile, voriges_zeichen(zeilen_[p.zeile].text, p.spalte)};
  if (p.zeile == 0) return p;
  return {p.zeile - 1, zeilen_[p.zeile - 1].text.size()};
}

Position Puffer::zeichen_rechts(Position p) const {
  const std::string& text = zeilen_[p.zeile].text;
  if (p.spalte < text.size()) return {p.zeile, naechstes_zeichen(text, p.spalte)};
  if (p.zeile + 1 >= zeilen_.size()) return p;
  return {p.zeile + 1, 0};
}

// Skips blanks to the left, then the run of one class before them: in "foo  bar" column 8 goes to
// 5, and 5 goes to 0. At column 0 it steps to the end of the previous line.
Position Puffer::wort_links(Position p) const {
  if (p.spalte == 0) return zeichen_links(p);
  const std::string& text = zeilen_[p.zeile].text;
  std::size_t i = p.spalte;
  while (i > 0 && zeichenklasse(text, voriges_zeichen(text, i)) == Zeichenklasse::Leer) i = voriges_zeichen(text, i);
  if (i == 0) return {p.zeile, 0};
  const Zeichenklasse klasse = zeichenklasse(text, voriges_zeichen(text, i));
  while (i > 0 && zeichenklasse(text, voriges_zeichen(text, i)) == klasse) i = voriges_zeichen(text, i);
  return {p.zeile, i};
}

// Skips the run under the cursor, then the blanks after it, so it lands on the start of the next
// run: in "foo  bar" column 0 goes to 5. At the line's end it steps to the next line.
Position Puffer::wort_rechts(Position p) const {
  const std::string& text = zeilen_[p.zeile].text;
  if (p.spalte >= text.size()) return zeichen_rechts(p);
  std::size_t i = p.spalte;
  const Zeichenklasse klasse = zeichenklasse(text, i);
  while (i < text.size() && zeichenklasse(text, i) == klasse) i = naechstes_zeichen(text, i);
  while (i < text.size() && zeichenklasse(text, i) == Zeichenklasse::Leer) i = naechstes_zeichen(text, i);
  return {p.zeile, i};
}

// Moving up from the first line goes to the text's start and moving down from the last to its end.
// A longer move that would overshoot from elsewhere stops at the first or last line and keeps its
// column.
Position Puffer::senkrecht(long zeilen) const {
  if (zeilen < 0 && cursor_.zeile == 0) return {0, 0};
  if (zeilen > 0 && cursor_.zeile + 1 >= zeilen_.size()) return textende();
  const long ziel = std::clamp(static_cast<long>(cursor_.zeile) + zeilen, 0L, static_cast<long>(zeilen_.size()) - 1);
  // The column is counted in characters, not bytes, since lines with multi-byte characters would
  // otherwise shift the cursor sideways.
  const std::size_t spalte = wunsch_spalte_.value_or(zeichen_bis(zeilen_[cursor_.zeile].text, cursor_.spalte));
  const auto z = static_cast<std::size_t>(ziel);
  return {z, bytes_fuer_zeichen(zeilen_[z].text, spalte)};
}

Position Puffer::ziel_von(Bewegung bewegung) const {
  const auto seite = static_cast<long>(seitenzeilen_);
  switch (bewegung) {
    case Bewegung::Links: return zeichen_links(cursor_);
    case Bewegung::Rechts: return zeichen_rechts(cursor_);
    case Bewegung::Hoch: return senkrecht(-1);
    case Bewegung::Runter: return senkrecht(1);
    case Bewegung::WortLinks: return wort_links(cursor_);
    case Bewegung::WortRechts: return wort_rechts(cursor_);
    case Bewegung::Zeilenanfang: return {cursor_.zeile, 0};
    case Bewegung::Zeilenende: return {cursor_.zeile, zeilen_[cursor_.zeile].text.size()};
    case Bewegung::SeiteHoch: return senkrecht(-seite);
    case Bewegung::SeiteRunter: return senkrecht(seite);
    case Bewegung::Textanfang: return {0, 0};
    case Bewegung::Textende: return textende();
  }
  return cursor_;
}

namespace {
bool ist_senkrecht(Bewegung b) {
  return b == Bewegung::Hoch || b == Bewegung::Runter || b == Bewegung::SeiteHoch || b == Bewegung::SeiteRunter;
}
}  // namespace

void Puffer::bewegen(Bewegung bewegung) {
  const auto bereich = auswahl_bereich();
  Position ziel;
  // With a selection, left and right only collapse it to its start or end instead of moving one
  // character further.
  if (bereich && bewegung == Bewegung::Links) ziel = bereich->first;
  else if (bereich && bewegung == Bewegung::Rechts) ziel = bereich->second;
  else ziel = ziel_von(bewegung);
  // Must run while cursor_ is still the old one. From column 5 of the first line, up goes to
  // column 0 but stores 5, so the next down aims for column 5 again.
  if (ist_senkrecht(bewegung) && !wunsch_spalte_) wunsch_spalte_ = zeichen_bis(zeilen_[cursor_.zeile].text, cursor_.spalte);
  if (!ist_senkrecht(bewegung)) wunsch_spalte_.reset();
  auswahl_.reset();
  cursor_ = ziel;
}

void Puffer::erweitern(Bewegung bewegung) {
  // The anchor is the cursor before the move. An existing selection keeps its kind, so a word
  // selection goes on growing by whole words.
  if (!auswahl_) auswahl_ = Auswahl{AuswahlArt::Zeichen, cursor_};
  const Position ziel = ziel_von(bewegung);
  if (ist_senkrecht(bewegung) && !wunsch_spalte_) wunsch_spalte_ = zeichen_bis(zeilen_[cursor_.zeile].text, cursor_.spalte);
  if (!ist_senkrecht(bewegung)) wunsch_spalte_.reset();
  cursor_ = ziel;
}

void Puffer::wort_waehlen() {
  wunsch_spalte_.reset();
  // The cursor does not move; auswahl_bereich finds the word around it.
  auswahl_ = Auswahl{AuswahlArt::Woerter, cursor_};
}

void Puffer::zeile_waehlen() {
  wunsch_spalte_.reset();
  auswahl_ = Auswahl{AuswahlArt::Zeilen, cursor_};
}

void Puffer::alles_waehlen() {
  wunsch_spalte_.reset();
  auswahl_ = Auswahl{AuswahlArt::Zeichen, {0, 0}};
  cursor_ = textende();
}

void Puffer::setzen(Position ziel) {
  wunsch_spalte_.reset();
  auswahl_.reset();
  cursor_ = geklemmt(ziel);
}

void Puffer::ziehen(Position ziel) {
  if (!auswahl_) auswahl_ = Auswahl{AuswahlArt::Zeichen, cursor_};
  wunsch_spalte_.reset();
  cursor_ = geklemmt(ziel);
}

// Expects von not after bis. Joins what precedes von with what follows bis, and drops the lines in
// between.
std::size_t Puffer::entfernen(Position von, Position bis) {
  Zeile& erste = zeilen_[von.zeile];
  const Zeile& letzte = zeilen_[bis.zeile];
  // Both references may name the same line, so the new text is built in full before it is
  // assigned. They are used only before the erase, which can shift the lines.
  erste.text = erste.text.substr(0, von.spalte) + letzte.text.substr(bis.spalte);
  // The joined line takes the last line's ending, so a deletion reaching the text's end still
  // leaves the final line without one.
  erste.ende = letzte.ende;
  erste.fassung = neue_fassung();
  zeilen_.erase(zeilen_.begin() + static_cast<long>(von.zeile) + 1, zeilen_.begin() + static_cast<long>(bis.zeile) + 1);
  cursor_ = von;
  return von.zeile;
}

Position Puffer::einfuegen(Position an, std::string_view text) {
  std::vector<Zeile> teile = zerlegen(text);
  const Zeilenende ende_hier = neues_ende(an.zeile);
  for (std::size_t i = 0; i + 1 < teile.size(); ++i) teile[i].ende = ende_hier;
  Zeile& zeile = zeilen_[an.zeile];
  zeile.fassung = neue_fassung();
  if (teile.size() == 1) {
    zeile.text.insert(an.spalte, teile.front().text);
    return {an.zeile, an.spalte + teile.front().text.size()};
  }
  // The tail and its ending are saved before the line is cut. Inserting "x\ny" between "ab" and
  // "cd" leaves "abx" and "ycd".
  Zeile rest{zeile.text.substr(an.spalte), zeile.ende};
  zeile.text = zeile.text.substr(0, an.spalte) + teile.front().text;
  zeile.ende = teile.front().ende;
  // Taken before the tail is appended, so it points just behind the inserted text, not behind the
  // tail.
  const Position ende{an.zeile + teile.size() - 1, teile.back().text.size()};
  teile.back().text += rest.text;
  teile.back().ende = rest.ende;
  zeilen_.insert(zeilen_.begin() + static_cast<long>(an.zeile) + 1, std::make_move_iterator(teile.begin() + 1),
                 std::make_move_iterator(teile.end()));
  return ende;
}

Zeilenende Puffer::neues_ende(std::size_t zeile) const {
  if (zeilen_[zeile].ende != Zeilenende::Keins) return zeilen_[zeile].ende;
  // The last line has no ending of its own, so it borrows its predecessor's; a break at the end of
  // a CR LF text is CR LF again.
  if (zeile > 0 && zeilen_[zeile - 1].ende != Zeilenende::Keins) return zeilen_[zeile - 1].ende;
  return Zeilenende::Lf;
}

std::size_t Puffer::auswahl_loeschen() {
  const auto bereich = auswahl_bereich();
  auswahl_.reset();
  if (!bereich) return cursor_.zeile;
  return entfernen(bereich->first, bereich->second);
}

Aenderungsbereich Puffer::aendern(const Aenderung& aenderung) {
  wunsch_spalte_.reset();
  ++bearbeitungen_;
  // Asked before the deletion, which clears the selection. With one, backspace and delete have
  // done their work by removing it and must not take another character.
  const bool hatte_auswahl = auswahl_bereich().has_value();
  std::size_t erste = auswahl_loeschen();
  if (const auto* tippen = std::get_if<aenderung::Tippen>(&aenderung)) {
    std::string zeichen;
    utf8_anhaengen(zeichen, tippen->zeichen);
    cursor_ = einfuegen(cursor_, zeichen);
  } else if (const auto* text = std::get_if<aenderung::Text>(&aenderung)) {
    cursor_ = einfuegen(cursor_, text->text);
  } else if (std::holds_alternative<aenderung::Umbruch>(aenderung)) {
    cursor_ = einfuegen(cursor_, zeilenende_text(neues_ende(cursor_.zeile)));
  } else if (!hatte_auswahl && std::holds_alternative<aenderung::Ruecktaste>(aenderung)) {
    erste = entfernen(zeichen_links(cursor_), cursor_);
  } else if (!hatte_auswahl && std::holds_alternative<aenderung::Entfernen>(aenderung)) {
    erste = entfernen(cursor_, zeichen_rechts(cursor_));
  }
  erste = std::min(erste, cursor_.zeile);
  return vermerken({erste, zeilen_.size() - 1 - std::max(erste, cursor_.zeile)});
}

Aenderungsbereich Puffer::vermerken(Aenderungsbereich bereich) {
  // Taking both minimums covers both edits: {2, 5} and {4, 3} become {2, 3}. Counting hinten from
  // the end keeps it valid when lines are added or removed.
  geaendert_ = geaendert_ ? Aenderungsbereich{std::min(geaendert_->ab, bereich.ab), std::min(geaendert_->hinten, bereich.hinten)}
                          : bereich;
  return bereich;
}

std::pair<std::size_t, std::size_t> Puffer::betroffene_zeilen(const Aenderung& aenderung) const {
  if (const auto bereich = auswahl_bereich()) return {bereich->first.zeile, bereich->second.zeile + 1};
  // At column 0 backspace joins with the line above, so that line is included too.
  if (std::holds_alternative<aenderung::Ruecktaste>(aenderung)) return {zeichen_links(cursor_).zeile, cursor_.zeile + 1};
  if (std::holds_alternative<aenderung::Entfernen>(aenderung)) return {cursor_.zeile, zeichen_rechts(cursor_).zeile + 1};
  return {cursor_.zeile, cursor_.zeile + 1};
}

Aenderungsbereich Puffer::zeilen_tauschen(std::size_t ab, std::size_t anzahl, std::vector<Zeile>& zeilen) {
  assert(ab + anzahl <= zeilen_.size() && zeilen_.size() - anzahl + zeilen.size() > 0);
  wunsch_spalte_.reset();
  auswahl_.reset();
  ++bearbeitungen_;
  // Kept now because zeilen holds the removed lines afterwards. Swapping those back in at ab with
  // this count undoes the exchange, and each line brings its old fassung along.
  const std::size_t neu = zeilen.size();
  const auto anfang = zeilen_.begin() + static_cast<long>(ab);
  if (anzahl == neu) {
    std::swap_ranges(anfang, anfang + static_cast<long>(anzahl), zeilen.begin());
  } else {
    std::vector<Zeile> alt(std::make_move_iterator(anfang), std::make_move_iterator(anfang + static_cast<long>(anzahl)));
    zeilen_.erase(anfang, anfang + static_cast<long>(anzahl));
    // begin() is fetched again because the erase invalidated anfang.
    zeilen_.insert(zeilen_.begin() + static_cast<long>(ab), std::make_move_iterator(zeilen.begin()),
                   std::make_move_iterator(zeilen.end()));
    zeilen = std::move(alt);
  }
  assert(zeilen_.back().ende == Zeilenende::Keins);
  cursor_ = geklemmt(cursor_);
  return vermerken({ab, zeilen_.size() - ab - neu});
}

}  // namespace texteditor

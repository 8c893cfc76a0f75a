/*
 * Draws parsed Markdown blocks as one scrolling sheet of pressable blocks. With a store of drawn
 * blocks, a list receives row keys and a builder and asks for rows as needed; without one, the
 * blocks are built at once into a column. Both routes meet in block_element(), which finds the
 * block's line and marking and has a visitor choose content and padding by block type. Reuse rests
 * on keys made of content, marking, outside results and design, so whatever else comes to change a
 * block's look must enter them too.
 */
#include "app/ui/vorschau/markdown_vorschau.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "app/ui/zusatz/bausteine.hpp"
#include "app/design/design.hpp"
#include "app/design/optik.hpp"
#include "app/ui/vorschau/beschriftung.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/ui/vorschau/inline.hpp"
#include "kern/text/unicode.hpp"
#include "plattform/oberflaeche/bausteine.hpp"
#include "plattform/oberflaeche/liste.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace v = vorschau;
namespace n = nachrichten;
using oberflaeche::Ausrichtung;
using oberflaeche::Innenabstand;

using DiagrammQuelle = std::function<std::optional<DiagrammErgebnis>(std::string_view)>;

const Designfarben& farben() { return aktuelle_farben(); }

// Does the same as inline_text(), but leaves the line height to the caller: captions and header
// cells use 1.3, quotes and body cells 1.5.
El reich(std::span<const char32_t> cp, float groesse, float zeilenhoehe, Farbe farbe) {
  std::vector<Textstueck> stuecke;
  md_inline_lesen(cp, false, false, farbe, stuecke, groesse);
  return reichtext(std::move(stuecke)).groesse(groesse).zeilenhoehe(zeilenhoehe);
}
El reich(std::string_view t, float groesse, float zeilenhoehe, Farbe farbe) {
  return reich(text_zu_codepunkten(t), groesse, zeilenhoehe, farbe);
}

El unterschrift(const std::string& t) {
  return behaelter(reich(t, 12, 1.3f, farben().text_leise)).breite(fuellen()).ausrichtung_x(Ausrichtung::Mitte);
}

// An empty caption adds no row, so no gap of 6 is left under the content.
El mit_unterschrift(El inhalt, const std::string& t) {
  std::vector<El> teile{std::move(inhalt)};
  if (!t.empty()) teile.push_back(unterschrift(t));
  return spalte(std::move(teile)).abstand(6);
}

El ueberschrift(const v::Ueberschrift& b) {
  const auto& f = farben();
  // A level outside 1 to 4 takes the smallest size and the quiet colour.
  switch (b.ebene) {
    case 1: return inline_text(b.text, f.akzent, 22);
    case 2: return inline_text(b.text, f.text, 18);
    case 3: return inline_text(b.text, f.text, 15);
    case 4: return inline_text(b.text, f.text, 14);
    default: return inline_text(b.text, f.text_leise, 13);
  }
}

// Line breaks stand between the lines and not after the last, so the text has as many rows as
// there are lines. An empty list gives an empty text.
std::string verbunden(const std::vector<std::string>& zeilen) {
  std::string s;
  for (std::size_t i = 0; i < zeilen.size(); ++i) s += (i ? "\n" : "") + zeilen[i];
  return s;
}

// Counts decimal digits by dividing: 120 goes to 12 and then 1, which gives 3. Zero counts as one
// digit.
std::size_t stellen(std::size_t n) {
  std::size_t d = 1;
  for (; n >= 10; n /= 10) ++d;
  return d;
}

// Line numbers and code are two separate texts side by side. They stay level because both are
// monospaced at size 12 and the code does not wrap; a change to one of them has to be made to the
// other. An empty block shows the number 1 beside nothing, while the header counts 0.
El code(const v::Code& b) {
  const auto& f = farben();
  const std::size_t n = b.zeilen.size();
  El kopf = zeile({beschriftung(b.codesprache.empty() ? "CODE" : kern::gross(b.codesprache), 10, f.akzent), platz_fuellen(),
                   beschriftung(fmt::format("{} Zeilen", n), 10, f.text_leise)})
                .ausrichtung_y(Ausrichtung::Mitte);
  El nummern = beschriftung(verbunden(zeilennummern_texte(n, stellen(n))), 12, f.text_leise).mono();
  El inhalt = beschriftung(verbunden(b.zeilen), 12, f.text).mono().ohne_umbruch();
  El kasten = behaelter(spalte({std::move(kopf), zeile({std::move(nummern), std::move(inhalt)}).abstand(12)}).abstand(6))
                  .innenabstand(10)
                  .optik(optik_eingelassen);
  // Since long lines do not wrap, the box scrolls sideways instead.
  return rollbereich(std::move(kasten)).waagrecht().balken(4, 0, 4).hoehe(schrumpfen());
}

El zitat(const v::Zitat& b) {
  std::vector<El> zeilen;
  // The lines are read one by one, so emphasis opened in one line cannot close in the next.
  for (const std::string& z : b.zeilen) zeilen.push_back(reich(z, 12, 1.5f, farben().text));
  return behaelter(spalte(std::move(zeilen)).abstand(3)).innenabstand({4, 12});
}

El listenpunkt(const v::Listenpunkt& b) {
  // The indent grows by 18 per level, so depth 2 starts at 36. The marker has a fixed width of 22,
  // which lets the texts of one level begin at the same place whatever their markers are.
  return zeile({platz_breite(fest(static_cast<float>(b.tiefe) * 18)),
                beschriftung(b.marke, 13, farben().akzent).breite(fest(22)), inline_text(b.text, farben().text, 13)})
      .abstand(4)
      .ausrichtung_y(Ausrichtung::Anfang);
}

El bild(const v::Bild& b, const std::optional<std::filesystem::path>& ordner) {
  // The file is looked up whenever the block is drawn. A path that gives no file is replaced by a
  // message naming it, and the caption stays below either way.
  El inhalt = [&] {
    if (auto datei = bild_datei_im_ordner(ordner, b.pfad)) return behaelter(bild_datei(*datei)).max_breite(640);
    return beschriftung(fmt::format("Bild nicht gefunden: {}", b.pfad), 12, farben().gefahr);
  }();
  return mit_unterschrift(std::move(inhalt), b.unterschrift);
}

// The header row's pieces bold and upright in the family of the font setting.
El kopfzelle(const std::string& t) {
  std::vector<Textstueck> stuecke;
  md_inline_lesen(text_zu_codepunkten(t), false, false, farben().text, stuecke, 12);
  for (Textstueck& s : stuecke) {
    // The whole font is replaced, so code leaves Mono and emphasis loses its slant here, while
    // colour, size, underline, strike-through and highlight of the piece remain.
    const Textstueck muster = textstueck({}, true, false, farben().text, 12);
    s.schrift = muster.schrift;
  }
  return reichtext(std::move(stuecke)).groesse(12).zeilenhoehe(1.3f);
}

El tabelle(const v::Tabelle& b) {
  // The widest row sets the number of columns, with at least one: rows of 2, 3 and 1 cells give
  // three columns.
  std::size_t spalten = 1;
  for (const auto& r : b.zeilen) spalten = std::max(spalten, r.size());
  std::vector<El> reihen;
  for (std::size_t i = 0; i < b.zeilen.size(); ++i) {
    std::vector<El> zellen;
    for (std::size_t s = 0; s < spalten; ++s) {
      // Cells missing from a short row are drawn empty. Each row then divides its width into the
      // same number of shares, which keeps the columns under one another. The empty string is a
      // named variable because t refers to it.
      const std::string leer;
      const std::string& t = s < b.zeilen[i].size() ? b.zeilen[i][s] : leer;
      zellen.push_back(behaelter(i == 0 ? kopfzelle(t) : reich(t, 12, 1.5f, farben().text)).breite(anteil(1)));
    }
    reihen.push_back(behaelter(zeile(std::move(zellen)).abstand(10)).innenabstand({5, 8}));
    reihen.push_back(trennlinie());
  }
  return behaelter(spalte(std::move(reihen)).abstand(0)).innenabstand({2, 0}).optik(optik_eingelassen);
}

El seitenumbruch() {
  return zeile({trennlinie(), beschriftung("Seitenumbruch", 10, farben().text_leise), trennlinie()})
      .abstand(8)
      .ausrichtung_y(Ausrichtung::Mitte);
}

// A block's content with the padding its type wants; block_knopf() applies the padding to the
// button around it.
struct Zeichnung {
  El inhalt;
  Innenabstand innen;
};

// The visitor over the block types. It needs an overload for each type the variant can hold, or
// std::visit does not compile. It keeps a reference to the inputs and so must not outlive them.
struct Zeichner {
  const MarkdownVorschau& e;
  Zeichnung operator()(const v::Ueberschrift& b) const { return {ueberschrift(b), {4, 8}}; }
  Zeichnung operator()(const v::Code& b) const { return {code(b), {2, 4}}; }
  Zeichnung operator()(const v::Diagramm& b) const {
    // An empty std::function throws when called, so it is tested first; without one the diagram is
    // drawn as if its result were still pending.
    return {mit_unterschrift(mermaid_block(b.quelle, e.diagramm ? e.diagramm(b.quelle) : std::nullopt), b.unterschrift),
            {6, 8}};
  }
  Zeichnung operator()(const v::Zitat& b) const { return {zitat(b), {2, 4}}; }
  Zeichnung operator()(const v::Absatz& b) const { return {inline_text(b.text, farben().text, 13), {4, 8}}; }
  Zeichnung operator()(const v::Listenpunkt& b) const { return {listenpunkt(b), {3, 6}}; }
  Zeichnung operator()(const v::Bild& b) const { return {bild(b, e.bild_ordner), {6, 8}}; }
  Zeichnung operator()(const v::Tabelle& b) const { return {tabelle(b), {2, 4}}; }
  Zeichnung operator()(const v::Seitenumbruch&) const { return {seitenumbruch(), {4, 8}}; }
};

// Where a block stands in the source: the line reported when it is pressed, and whether the cursor
// is in it.
struct Lage {
  std::size_t zeile;
  bool markiert;
};

template <class B>
Lage lage(const B& b, const std::optional<std::size_t>& cursor) {
  if constexpr (requires { b.von; })
    return {b.von, cursor && *cursor >= b.von && *cursor <= b.bis};
  else
    return {b.zeile, cursor && *cursor == b.zeile};
}

// The message is made here, while the block is drawn, and not at the press. A drawn block that is
// reused therefore keeps the line it was built with.
El block_knopf(const VorschauBlock& block, const Lage& l, const MarkdownVorschau& e) {
  Zeichnung z = std::visit(Zeichner{e}, block);
  return knopf(std::move(z.inhalt))
      .breite(fuellen())
      .innenabstand(z.innen)
      .optik(optik_umrandet(l.markiert))
      .bei_druck_vielleicht(e.klick_nachricht ? e.klick_nachricht(l.zeile) : std::nullopt);
}

El kopfzeile() {
  const Farbe leise = farben().text_leise;
  return zeile({beschriftung("Live-Vorschau", 10, leise), beschriftung("•", 10, leise),
                beschriftung("Klick auf Text springt in den Editor", 11, leise)})
      .abstand(8)
      .innenabstand({8, 16})
      .ausrichtung_y(Ausrichtung::Mitte);
}

// What a diagram's or a figure's looks follow beside its text: the rendered result, the file.
std::uint64_t ausser_text(const MarkdownVorschau& e, const VorschauBlock& b) {
  if (const auto* d = std::get_if<v::Diagramm>(&b)) {
    const auto ergebnis = e.diagramm ? e.diagramm(d->quelle) : std::nullopt;
    // A pending diagram counts as 1. Once the result arrives, the value becomes a hash of the
    // error text or of the result's address, and the changed key has the block drawn again.
    if (!ergebnis) return 1;
    if (!*ergebnis) return std::hash<std::string>{}(ergebnis->error());
    return std::hash<const void*>{}(ergebnis->value().get());
  }
  if (const auto* bild = std::get_if<v::Bild>(&b)) {
    const auto datei = bild_datei_im_ordner(e.bild_ordner, bild->pfad);
    std::error_code fehler;
    if (!datei) return 1;
    // A file replaced by one of another size or time gives another value. The overloads with an
    // error code do not throw if the file disappears after the check above.
    return std::filesystem::file_size(*datei, fehler) * 31 +
           static_cast<std::uint64_t>(std::filesystem::last_write_time(*datei, fehler).time_since_epoch().count());
  }
  // The looks of the other block types follow from their text alone.
  return 0;
}

// The design family, its brightness and the font setting: a block drawn in one is not kept
// for another.
std::uint64_t aussehen() {
  const Darstellung& d = darstellung();
  // Packs the three settings into the top 24 bits: brightness from bit 40, family from 48, font
  // from 56. Font 1, family 2 and brightness 1 give 0x010201 shifted left by 40. Family and font
  // must stay below 256, or they run into the next field or out of the number.
  return (static_cast<std::uint64_t>(d.schriftart) << 16 | static_cast<std::uint64_t>(d.familie) << 8 | d.hell) << 40;
}

El block_element(const MarkdownVorschau& e, const VorschauBlock& b, std::uint64_t zusatz) {
  const Lage l = std::visit([&](const auto& x) { return lage(x, e.cursor_zeile); }, b);
  if (!e.vorrat) return block_knopf(b, l, e);
  // The builder refers to this function's parameters and locals, so it has to run before the
  // function returns.
  return e.vorrat->holen(b, l.markiert, zusatz ^ aussehen(), [&] { return block_knopf(b, l, e); });
}

El bloecke_spalte(const MarkdownVorschau& e) {
  std::vector<El> knoepfe;
  knoepfe.reserve(e.bloecke.size());
  // The 0 has no effect on this route: markdown_vorschau() comes here only without a store, and
  // block_element() then leaves the extra value unused.
  for (const GeteilterBlock& b : e.bloecke) knoepfe.push_back(block_element(e, *b, 0));
  return spalte(std::move(knoepfe)).abstand(10).breite(fuellen());
}

// What the list's builder needs after bloecke_liste() has returned. The entry of zusaetze at an
// index belongs to the block at the same index.
struct Reihen {
  MarkdownVorschau e;
  std::vector<std::uint64_t> zusaetze;
};

// The row keys of the block list: the block, its marking, what it shows beside its text, and the
// design it is drawn in.
std::vector<std::uint64_t> reihen_schluessel(const Reihen& r) {
  const std::uint64_t design = aussehen();
  std::vector<std::uint64_t> schluessel;
  schluessel.reserve(r.e.bloecke.size());
  for (std::size_t i = 0; i < r.e.bloecke.size(); ++i) {
    const GeteilterBlock& b = r.e.bloecke[i];
    const Lage l = std::visit([&](const auto& x) { return lage(x, r.e.cursor_zeile); }, *b);
    // Unsigned overflow wraps, which is fine for a key. Multiplying by an odd number keeps
    // different values apart and spreads small ones, such as an extra value of 0 or 1, over the
    // high bits. The marking changes the sum by one, so moving the cursor to another block changes
    // the keys of the two blocks concerned.
    const std::uint64_t inhalt = r.e.vorrat->inhalt(b) * 0x100000001b3ull + (l.markiert ? 1 : 0);
    schluessel.push_back(inhalt ^ (r.zusaetze[i] * 0x9e3779b97f4a7c15ull) ^ design);
  }
  return schluessel;
}

// Only the blocks in sight are built and laid out; the rows' builder keeps the inputs.
El bloecke_liste(MarkdownVorschau e) {
  // Comes before the keys and the rows use the store, and before the inputs are moved away on the
  // next line.
  e.vorrat->neuer_durchgang();
  auto reihen = std::make_shared<Reihen>(Reihen{std::move(e), {}});
  // Has to be complete before reihen_schluessel() reads it by index.
  for (const GeteilterBlock& b : reihen->e.bloecke) reihen->zusaetze.push_back(ausser_text(reihen->e, *b));
  oberflaeche::ListenDaten daten{
      .schluessel = reihen_schluessel(*reihen),
      .bauen = [reihen](std::size_t i) { return block_element(reihen->e, *reihen->e.bloecke[i], reihen->zusaetze[i]).k; },
      .abstand = 10};
  // A block that stayed shared stands on the same lines: with the same key its row is as it was.
  for (std::size_t i = 0; i < daten.schluessel.size(); ++i)
    daten.fassungen.push_back(daten.schluessel[i] ^ std::hash<const void*>{}(reihen->e.bloecke[i].get()));
  return eigenes<oberflaeche::Liste>(std::move(daten)).breite(fuellen());
}

}  // namespace

El markdown_vorschau(MarkdownVorschau e) {
  // Read before the inputs may be moved into the list; afterwards e is no longer to be relied on.
  const bool mit_kopf = e.mit_kopf;
  El bloecke = e.vorrat ? bloecke_liste(std::move(e)) : bloecke_spalte(e);
  // The sheet fills the width up to 860 and is centred by the surface around it when there is more
  // room.
  El blatt = behaelter(std::move(bloecke)).breite(fuellen()).max_breite(860);
  El flaeche = behaelter(rollbereich(std::move(blatt)).id("text-vorschau").balken(10, 0, 10))
                   .breite(fuellen())
                   .hoehe(fuellen())
                   .innenabstand({10, 20})
                   .ausrichtung_x(Ausrichtung::Mitte);
  std::vector<El> teile;
  if (mit_kopf) teile.push_back(kopfzeile());
  teile.push_back(std::move(flaeche));
  return behaelter(spalte(std::move(teile)).abstand(0)).breite(fuellen()).hoehe(fuellen()).optik(optik_hintergrund);
}

MarkdownVorschau live_vorschau_eingaben(std::vector<GeteilterBlock> bloecke, std::size_t cursor_zeile,
                                        std::filesystem::path bild_ordner, DiagrammQuelle diagramm) {
  // The store stays null here and in handbuch_eingaben(); a caller that wants the list of visible
  // rows sets it afterwards.
  return {.bloecke = std::move(bloecke),
          .cursor_zeile = cursor_zeile,
          .bild_ordner = std::move(bild_ordner),
          .mit_kopf = true,
          .klick_nachricht = [](std::size_t z) -> std::optional<Nachricht> { return Nachricht(n::ZeileAnspringen{z, 0}); },
          .diagramm = std::move(diagramm)};
}

MarkdownVorschau handbuch_eingaben(std::vector<VorschauBlock> bloecke, DiagrammQuelle diagramm) {
  // Without a folder an image block shows the message that its file was not found, followed by its
  // caption.
  return {.bloecke = geteilt(std::move(bloecke)),
          .cursor_zeile = std::nullopt,
          .bild_ordner = std::nullopt,
          .klick_nachricht = {},
          .diagramm = std::move(diagramm)};
}

std::vector<std::string> zeilennummern_texte(std::size_t n, std::size_t w) {
  std::vector<std::string> texte;
  // The width is passed as an argument of the format: for n = 10 and w = 2 the first entry is " 1"
  // and the last "10".
  for (std::size_t i = 1; i <= std::max<std::size_t>(n, 1); ++i) texte.push_back(fmt::format("{:>{}}", i, w));
  return texte;
}

std::optional<std::filesystem::path> bild_datei_im_ordner(const std::optional<std::filesystem::path>& ordner,
                                                          std::string_view pfad) {
  if (!ordner) return std::nullopt;
  const std::filesystem::path relativ(pfad);
  // Joining an absolute path to the folder would replace the folder, and on Windows a drive name
  // without a slash has a similar effect, so both are refused beforehand.
  if (relativ.empty() || relativ.has_root_path() || relativ.has_root_name()) return std::nullopt;
  // The path is compared part by part: "a/../b.png" is refused even though it would end up inside,
  // while a file name such as "a..b.png" passes.
  for (const auto& teil : relativ)
    if (teil == "..") return std::nullopt;
  const std::filesystem::path datei = *ordner / relativ;
  std::error_code fehler;
  // Directories and missing files count as no file, and a failing query gives false instead of
  // throwing.
  if (!std::filesystem::is_regular_file(datei, fehler)) return std::nullopt;
  return datei;
}

}  // namespace app

#include "satz/buchbau/md/nummern.hpp"

#include <fmt/format.h>

#include "kern/markdown/code.hpp"
#include "kern/markdown/format.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/markdown/ueberschriften.hpp"
#include "kern/speicher/teildatei.hpp"
#include "kern/text/maskieren.hpp"
#include "kern/text/unicode.hpp"
#include "kern/typstquelle/gliederung.hpp"
#include "kern/typstquelle/prosa.hpp"
#include "satz/buchbau/md/anker.hpp"

namespace satz {

namespace {

// Leading blanks and case do not matter: "  TEIL 2" counts as numbered, "Anhang" does not.
// Chapters of a part that fails this test never advance the running chapter count.
bool ist_nummeriert(const kern::Teil& teil) { return kern::klein(kern::links_trimmen(teil.titel)).starts_with("teil"); }

// The first level-1 heading of a part's preamble, as the Markdown or Typst reader gives it.
struct Teilkopf {
  std::string text;  // Typst: the title, the label taken out
  // The id that references name; without it the part enters neither map.
  std::optional<std::string> schluessel;
};

// Headings of other levels before the first level-1 heading are passed over; a preamble without a
// level-1 heading gives nothing.
std::optional<Teilkopf> teilkopf(const kern::Teil& teil) {
  if (kern::ist_typst(teil.datei)) {
    for (const auto& kopf : kern::typst_kapitel_teilen(teil.vorspann)) {
      if (kopf.ebene != 1) continue;
      kern::TitelUndLabel gelesen = kern::titel_und_label(kopf.text);
      return Teilkopf{std::move(gelesen.titel), std::move(gelesen.label)};
    }
    return std::nullopt;
  }
  for (const auto& kopf : kern::ueberschriften_im_text(teil.vorspann)) {
    if (kopf.ebene != 1) continue;
    auto schluessel = teilkopf_kennung(kopf.titel);
    return Teilkopf{kopf.titel, schluessel ? std::optional<std::string>(*schluessel) : std::nullopt};
  }
  return std::nullopt;
}

// How a heading without a number reads where a reference names it.
std::string teil_anzeigetitel(const kern::Teil& teil, const Teilkopf& kopf) {
  return kern::ist_typst(teil.datei) ? kopf.text : kopf_anzeigetext(kopf.text, 1);
}

// A Typst chapter, or one that does not begin with its heading, goes by its stored title;
// otherwise the title is taken from the Markdown heading itself.
std::string kapitel_anzeigetitel(const kern::Kapitel& kapitel) {
  if (kern::kapitel_ist_typst(kapitel) || !kern::hat_kapitelueberschrift(kapitel)) return kapitel.titel;
  return kopf_anzeigetext(kern::md_kopftext(kapitel.text), 2);
}

// A title in running text: in quotes, and in Typst as a string literal ended by ";" so the text
// after it cannot read as a field or a call.
std::string titel_verweis(std::string_view titel, Verweisform form) {
  // Inside a string literal Markdown marks would print as plain characters, so the Typst form
  // takes the title's klartext. The quotes „…“ go in before the literal is made and so belong to
  // its content.
  const std::string zitiert = fmt::format("„{}“", form == Verweisform::Typst ? klartext(titel) : std::string(titel));
  if (form == Verweisform::Markdown) return zitiert;
  return fmt::format("#{};", kern::typst_zeichenkette(zitiert));
}

// The number typed into the chapter's own heading. Without such a heading there is none, and
// buch_nummern then refers to the chapter by title.
std::optional<std::uint32_t> autornummer(const kern::Kapitel& kapitel) {
  if (!kern::hat_kapitelueberschrift(kapitel)) return std::nullopt;
  if (kern::kapitel_ist_typst(kapitel)) return kapitel_autornummer(kern::typ_kapitelkopf_lesen(kapitel.text, 0).titel, true);
  return kapitel_autornummer(kern::md_kopftext(kapitel.text), false);
}

bool ist_kennungszeichen(char32_t c) { return kern::ist_alphanumerisch(c) || c == '-' || c == '_'; }

// Returns the position it was given when no id character stands there, so the id is then empty. A
// full stop ends an id: in "@kap:intro." it stays in the text.
std::size_t kennung_ende(std::string_view text, std::size_t stelle) {
  while (stelle < text.size()) {
    kern::Zeichen z = kern::zeichen_lesen(text, stelle);
    if (!ist_kennungszeichen(z.wert)) break;
    stelle += z.laenge;
  }
  return stelle;
}

std::string beide_marken(std::string_view text, const Buchnummern& n) {
  return verweise_ersetzen(verweise_ersetzen(text, "@kap:", n.kapitel, n.kapiteltitel), "@teil:", n.teile, n.teiltitel);
}

bool hat_ziel(const Buchnummern& n, bool kapitel, std::string_view id) {
  return kapitel ? n.kapitel.contains(id) || n.kapiteltitel.contains(id) : n.teile.contains(id) || n.teiltitel.contains(id);
}

void verweise_suchen(std::string_view text, std::size_t zeile, const Buchnummern& n, std::vector<Leerverweis>& leer) {
  for (std::size_t treffer = text.find('@'); treffer != std::string_view::npos; treffer = text.find('@', treffer + 1)) {
    const std::string_view ab = text.substr(treffer);
    const bool kapitel = ab.starts_with("@kap:");
    if (!kapitel && !ab.starts_with("@teil:")) continue;
    // 5 and 6 are the lengths of "@kap:" and "@teil:". In "siehe @kap:x." the "@" is at 6, the id
    // runs from 11 to 12, and an unknown id is recorded as "@kap:x", without the full stop.
    const std::size_t anfang = treffer + (kapitel ? 5 : 6);
    const std::size_t ende = kennung_ende(text, anfang);
    if (!hat_ziel(n, kapitel, text.substr(anfang, ende - anfang))) {
      leer.push_back({zeile, std::string(text.substr(treffer, ende - treffer))});
    }
  }
}

// The escaped references of raw Typst, the backslash included.
std::string typst_verweise_einsetzen(std::string_view text, const Buchnummern& n) {
  std::string aus;
  std::size_t stelle = 0;
  while (true) {
    std::size_t treffer = text.find("\\@", stelle);
    if (treffer == std::string_view::npos) break;
    std::string_view ab = text.substr(treffer + 1);
    const bool kapitel = ab.starts_with("@kap:");
    if (!kapitel && !ab.starts_with("@teil:")) {
      // An escaped "@" that starts no reference is copied with its backslash, and the search goes
      // on behind it.
      aus.append(text.substr(stelle, treffer + 2 - stelle));
      stelle = treffer + 2;
      continue;
    }
    std::size_t marke = kapitel ? 5 : 6;
    std::size_t ende = kennung_ende(text, treffer + 1 + marke);
    // Copying stops before the backslash, which drops it. For "\@kap:a b" with a as 3, ende is 7,
    // the piece handed on is "@kap:a", and the result is "3 b".
    aus.append(text.substr(stelle, treffer - stelle));
    aus += verweise_ersetzen(text.substr(treffer + 1, ende - treffer - 1), ab.substr(0, marke),
                             kapitel ? n.kapitel : n.teile, kapitel ? n.kapiteltitel : n.teiltitel, Verweisform::Typst);
    stelle = ende;
  }
  aus.append(text.substr(stelle));
  return aus;
}

// Visitor over the blocks of one source. It counts level-2 headings as it goes, so a single
// instance must see all blocks of the source in order, and the next source needs a new one.
class Einsetzer {
 public:
  Einsetzer(std::vector<Inhaltseintrag>& inhalt, const Buchnummern& n, const Kapitelnummern& eigene, bool aus_typst)
      : inhalt_(inhalt), n_(n), eigene_(eigene), aus_typst_(aus_typst) {}

  void operator()(block::Absatz& b) const { b.text = verweise_einsetzen(b.text, n_); }
  void operator()(block::Listenpunkt& b) const { b.text = verweise_einsetzen(b.text, n_); }
  void operator()(block::Zitat& b) const { b.text = verweise_einsetzen(b.text, n_); }
  void operator()(block::Abbildung& b) const { b.alt = verweise_einsetzen(b.alt, n_); }
  void operator()(block::Diagramm& b) const { b.unterschrift = verweise_einsetzen(b.unterschrift, n_); }
  void operator()(block::KastenAnfang& b) const { b.titel = verweise_einsetzen(b.titel, n_); }
  void operator()(block::Typst& b) const { b.quelle = typst_verweise_einsetzen(b.quelle, n_); }
  void operator()(block::Tabelle& b) const {
    for (auto& zeile : b.zeilen)
      for (auto& zelle : zeile) zelle = verweise_einsetzen(zelle, n_);
  }
  // Not const, because it advances the chapter counter. Visited through a const Einsetzer,
  // headings would fall to the catch-all overload below and silently keep their text.
  void operator()(block::Ueberschrift& b) {
    std::optional<std::string> kopf;
    if (b.ebene == 2) kopf = kapitelkopf_drucktext(b.text, naechste_nummer(), aus_typst_);
    // The part's id is read from the heading as written, so this must come before b.text is
    // replaced. Typst part headings keep their text.
    if (b.ebene == 1 && !aus_typst_) kopf = teilkopf_drucktext(b.text, teilnummer(b.text));
    b.text = verweise_einsetzen(kopf ? *kopf : b.text, n_);
    // Runs last, so the table of contents gets the finished heading, with its number and resolved
    // references; the anchor ties the two together.
    for (Inhaltseintrag& eintrag : inhalt_) {
      if (eintrag.anker == b.anker) eintrag.titel = klartext(b.text);
    }
  }
  void operator()(auto&) const {}

 private:
  // The level-2 headings of a source are its chapters, in order.
  std::optional<std::uint32_t> naechste_nummer() {
    // The counter moves for every level-2 heading, also for one without a number; headings beyond
    // the end of the list get none.
    std::size_t kapitel = kapitel_++;
    return kapitel < eigene_.size() ? eigene_[kapitel] : std::nullopt;
  }

  // None for a heading without an id and for a part that is known by title only.
  std::optional<std::uint32_t> teilnummer(std::string_view text) const {
    auto schluessel = teilkopf_kennung(text);
    if (!schluessel) return std::nullopt;
    auto nummer = n_.teile.find(*schluessel);
    return nummer == n_.teile.end() ? std::nullopt : std::optional(nummer->second);
  }

  std::vector<Inhaltseintrag>& inhalt_;
  const Buchnummern& n_;
  const Kapitelnummern& eigene_;
  bool aus_typst_;
  std::size_t kapitel_ = 0;
};

// Each source read as one part file, with the running chapter number of the whole book.
std::vector<kern::Teil> teile_lesen(std::span<const Quelldatei> quellen) {
  // Order and length follow quellen; buch_nummerieren relies on that when it pairs source i with
  // n.kapitel[i].
  std::vector<kern::Teil> teile;
  std::size_t kapitelnummer = 1;
  for (std::size_t i = 0; i < quellen.size(); ++i) {
    teile.push_back(kern::teil_datei_lesen(fmt::format("teil-{}", i + 1), quellen[i].datei, quellen[i].text,
                                           kapitelnummer));
  }
  return teile;
}

// A later chapter or part of the same id wins, whether it has a number or a title.
template <class Wert, class Andere>
void ziel_eintragen(std::map<std::string, Wert, std::less<>>& karte, Andere& andere, const std::string& id, Wert wert) {
  // verweise_ersetzen asks the number map first, so a number left over from an earlier entry would
  // hide the title of a later one.
  andere.erase(id);
  karte.insert_or_assign(id, std::move(wert));
}

}  // namespace

Nummerierung buch_nummern(std::span<const kern::Teil> teile) {
  Nummerierung n;
  std::uint32_t kapitel = 1;
  std::uint32_t teil_zuletzt = 0;
  for (const kern::Teil& teil : teile) {
    const bool nummeriert = ist_nummeriert(teil);
    if (auto kopf = teilkopf(teil); kopf && nummeriert) {
      auto nummer = teil_autornummer(kopf->text, kern::ist_typst(teil.datei));
      // A typed number wins; otherwise a part with an id takes the last number plus one, so after
      // a typed 3 the next becomes 4. A numbered part with neither leaves the count as it is, and
      // one without an id moves it but gets no map entry.
      if (!nummer && kopf->schluessel) nummer = teil_zuletzt + 1;
      if (nummer) teil_zuletzt = *nummer;
      if (nummer && kopf->schluessel) ziel_eintragen(n.karten.teile, n.karten.teiltitel, *kopf->schluessel, *nummer);
    } else if (kopf && kopf->schluessel) {
      ziel_eintragen(n.karten.teiltitel, n.karten.teile, *kopf->schluessel, teil_anzeigetitel(teil, *kopf));
    }
    Kapitelnummern eigene;
    for (const kern::Kapitel& k : teil.kapitel) {
      std::optional<std::uint32_t> nummer = autornummer(k);
      if (nummeriert && kern::hat_kapitelueberschrift(k)) {
        if (!nummer) nummer = kapitel;
        // The count runs on across parts and continues from typed numbers: chapters with none, 7
        // and none typed get 1, 7 and 8.
        kapitel = *nummer + 1;
        ziel_eintragen(n.karten.kapitel, n.karten.kapiteltitel, k.id, *nummer);
      } else {
        // A number typed here still goes into eigene for the heading, but references show the
        // title.
        ziel_eintragen(n.karten.kapiteltitel, n.karten.kapitel, k.id, kapitel_anzeigetitel(k));
      }
      // Pushed even when empty, since Einsetzer finds a chapter's number by its position.
      eigene.push_back(nummer);
    }
    n.kapitel.push_back(std::move(eigene));
  }
  return n;
}

std::string verweise_ersetzen(std::string_view text, std::string_view marke, const Nummernkarte& karte,
                              const Titelkarte& titel, Verweisform form) {
  // Text put in is not searched again in this pass, because the search resumes behind the id in
  // the source text. With a as 3, "Kapitel @kap:a." becomes "Kapitel 3.".
  std::string aus;
  aus.reserve(text.size());
  std::size_t stelle = 0;
  while (true) {
    std::size_t treffer = text.find(marke, stelle);
    if (treffer == std::string_view::npos) break;
    aus.append(text.substr(stelle, treffer - stelle));
    std::size_t anfang = treffer + marke.size();
    std::size_t ende = kennung_ende(text, anfang);
    const std::string_view id = text.substr(anfang, ende - anfang);
    if (auto nummer = karte.find(id); nummer != karte.end()) aus += std::to_string(nummer->second);
    else if (auto name = titel.find(id); name != titel.end()) aus += titel_verweis(name->second, form);
    else aus += "??";
    stelle = ende;
  }
  aus.append(text.substr(stelle));
  return aus;
}

std::string verweise_einsetzen(std::string_view text, const Buchnummern& nummern) {
  if (text.find('@') == std::string_view::npos) return std::string(text);
  std::string aus;
  // Both callbacks append to the same string, so code spans land unchanged between the replaced
  // pieces.
  kern::codespannen_teilen(
      text, [&](std::string_view stueck) { aus += beide_marken(stueck, nummern); },
      [&](std::string_view code) { aus.append(code); });
  return aus;
}

void nummern_einsetzen(std::vector<Satzblock>& bloecke, std::vector<Inhaltseintrag>& inhalt,
                       const Buchnummern& nummern, const Kapitelnummern& eigene, bool aus_typst) {
  Einsetzer einsetzer(inhalt, nummern, eigene, aus_typst);
  for (Satzblock& b : bloecke) std::visit(einsetzer, b);
}

Buchnummern buch_nummerieren(std::span<Quelldatei> quellen) {
  // All maps are complete before the first block changes.
  Nummerierung n = buch_nummern(teile_lesen(quellen));
  for (std::size_t i = 0; i < quellen.size(); ++i) {
    nummern_einsetzen(quellen[i].bloecke, quellen[i].inhalt, n.karten, n.kapitel[i], quellen[i].aus_typst);
  }
  // n.karten is a member, so a plain return would copy the maps. The loop above reads them by
  // reference and must be done by now.
  return std::move(n.karten);
}

std::vector<Leerverweis> leere_verweise(std::string_view text, const Buchnummern& nummern) {
  std::vector<Leerverweis> leer;
  std::size_t zeile = 0;
  kern::zeilen_mit_codestatus(text, [&](const kern::Textzeile& z) {
    if (!z.im_code) {
      kern::codespannen_teilen(
          z.text, [&](std::string_view stueck) { verweise_suchen(stueck, zeile, nummern, leer); }, [](std::string_view) {});
    }
    // Lines inside fenced code count too, or later references would be reported at too low a line.
    ++zeile;
  });
  return leer;
}

}  // namespace satz

/*
 * Keeps one cell with the text, outline and code line count of the chapter last asked for. A call
 * with the same text and kind returns the cell as it is; otherwise the cell is rebuilt, with a
 * higher fassung, before it is returned. The spell-checking members that do not depend on the text
 * survive the rebuild.
 */
#include "app/main/kapiteltext_holen.hpp"

#include "app/shell/textmarke.hpp"
#include "kern/markdown/code.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/markdown/ueberschriften.hpp"
#include "kern/text/unicode.hpp"
#include "kern/typstquelle/gliederung.hpp"
#include "kern/typstquelle/prosa.hpp"

namespace app {

namespace {

// Both kinds of source end up as the same title, level and line; for Typst the title is first
// split from its label.
std::vector<Gliederungseintrag> gliederung_lesen(const std::string& text, bool typst) {
  std::vector<Gliederungseintrag> eintraege;
  if (typst) {
    for (const kern::Gliederungspunkt& p : kern::typst_kapitel_teilen(text))
      eintraege.push_back({kern::titel_und_label(p.text).titel, p.ebene, p.zeile});
  } else {
    for (const kern::UeberschriftZeile& u : kern::ueberschriften_im_text(text))
      eintraege.push_back({u.titel, u.ebene, u.zeile});
  }
  return eintraege;
}

// Backtick fence lines are left out, tilde fences and the code between count.
std::size_t codezeilen(std::string_view text) {
  std::size_t n = 0;
  kern::zeilen_mit_codestatus(text, [&](const kern::Textzeile& z) {
    // Trimming first leaves out indented backtick fences as well. A backtick fence around two
    // lines of code gives 2.
    if (z.im_code && !kern::links_trimmen(z.text).starts_with("```")) ++n;
  });
  return n;
}

}  // namespace

Kapiteltextspeicher& kapiteltext_holen(const Anwendung& a, const kern::Kapitel& k) {
  Kapiteltextspeicher& s = a.kapiteltext_cache;
  const bool typst = kern::kapitel_ist_typst(k);
  // The kind is compared too, since the same text yields another outline when read as Typst.
  if (s.text && s.typst == typst && wie_gesehen(a, s.marke, *s.text, k.text)) return s;
  // The new cell is built completely before it replaces s, because it takes over fassung and the
  // moved members from it. unbekannt starts empty, as unknown words belong to the old text.
  Kapiteltextspeicher neu{.text = k.text,
                          .marke = textmarke(a, k.text),
                          .fassung = s.fassung + 1,
                          .typst = typst,
                          .gliederung = {},
                          .pruefer = std::move(s.pruefer),
                          .woerter = std::move(s.woerter),
                          .unbekannt = std::nullopt,
                          .vorschlaege = std::move(s.vorschlaege)};
  s = std::move(neu);
  s.gliederung = gliederung_lesen(k.text, typst);
  s.codezeilen = codezeilen(k.text);
  return s;
}

}  // namespace app

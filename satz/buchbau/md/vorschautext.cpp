/*
 * Rewrites a chapter line by line: fenced code is copied as it stands, and in other lines the
 * heading is rewritten first and the references after it. The fence state and the note whether a
 * "## " heading has come yet carry over from line to line, so the lines must be taken once each
 * and in order.
 */
#include "satz/buchbau/md/vorschautext.hpp"

#include <fmt/format.h>

#include "kern/markdown/code.hpp"
#include "kern/speicher/teildatei.hpp"
#include "kern/text/unicode.hpp"

namespace satz {

namespace {

struct Zeile {
  std::string_view inhalt;
  std::string_view ende;  // every carriage return and line feed at the end
};

Zeile zeile_teilen(std::string_view stueck) {
  // "a\r\n" splits into "a" and "\r\n"; a line of nothing but breaks has no match and gets an
  // empty `inhalt`.
  const std::size_t ende = stueck.find_last_not_of("\r\n");
  const std::size_t laenge = ende == std::string_view::npos ? 0 : ende + 1;
  return {stueck.substr(0, laenge), stueck.substr(laenge)};
}

// The chapter's own heading takes the number given; any other takes its declared id's.
class Koepfe {
 public:
  Koepfe(const Buchnummern& nummern, std::optional<std::uint32_t> nummer)
      : kapitel_(nummern.kapitel), teile_(nummern.teile), nummer_(nummer) {}

  std::optional<std::string> umschreiben(std::string_view inhalt) {
    // The blank belongs to the test: "### " does not match here, nor does "## " match the "# "
    // test below.
    if (inhalt.starts_with("## ")) {
      const std::string_view text = kern::md_kopftext(inhalt);
      auto nummer = erster_ ? nummer_ : std::nullopt;
      // The given number serves the first "## " heading only. Later ones, and a first one without
      // a number, are looked up by their declared id.
      if (!nummer) nummer = nachschlagen(kapitel_, kern::md_kapitelkopf_lesen(text, 0).id);
      erster_ = false;
      if (auto kopf = kapitelkopf_drucktext(text, nummer)) return "## " + *kopf;
      return std::nullopt;
    }
    if (inhalt.starts_with("# ")) {
      const std::string_view text = kern::trimmen(inhalt.substr(2));
      auto schluessel = teilkopf_kennung(text);
      if (auto kopf = teilkopf_drucktext(text, schluessel ? nachschlagen(teile_, *schluessel) : std::nullopt)) {
        return "# " + *kopf;
      }
    }
    return std::nullopt;
  }

 private:
  static std::optional<std::uint32_t> nachschlagen(const Nummernkarte& karte, std::string_view id) {
    auto treffer = karte.find(id);
    return treffer == karte.end() ? std::nullopt : std::optional(treffer->second);
  }

  const Nummernkarte& kapitel_;
  const Nummernkarte& teile_;
  std::optional<std::uint32_t> nummer_;
  bool erster_ = true;
};

std::string zeile_umschreiben(const Zeile& z, Koepfe& koepfe, const Buchnummern& n, Verweisform form) {
  const std::string zeile = koepfe.umschreiben(z.inhalt).value_or(std::string(z.inhalt));
  // Part references are replaced in the result of the chapter pass, so one line can hold both
  // kinds.
  std::string aus = verweise_ersetzen(verweise_ersetzen(zeile, "@kap:", n.kapitel, n.kapiteltitel, form), "@teil:",
                                      n.teile, n.teiltitel, form);
  aus.append(z.ende);
  return aus;
}

}  // namespace

std::string pandoc_markdown(std::string_view text, const Buchnummern& nummern, std::optional<std::uint32_t> nummer,
                            bool typst) {
  std::string aus;
  aus.reserve(text.size());
  kern::Zaunstand zaun;
  Koepfe koepfe(nummern, nummer);
  const Verweisform form = typst ? Verweisform::Typst : Verweisform::Markdown;
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    const std::size_t lf = text.find('\n', anfang);
    // The piece keeps its line feed; a last line without one runs to the end of the text.
    const std::size_t ende = lf == std::string_view::npos ? text.size() : lf + 1;
    const std::string_view stueck = text.substr(anfang, ende - anfang);
    const Zeile z = zeile_teilen(stueck);
    // Every line has to pass through `zaun`, fences included, because it tracks where code begins
    // and ends.
    if (zaun.im_code(z.inhalt)) aus.append(stueck);
    else aus += zeile_umschreiben(z, koepfe, nummern, form);
    anfang = ende;
  }
  return aus;
}

}  // namespace satz

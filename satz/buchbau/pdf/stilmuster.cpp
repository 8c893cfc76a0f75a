/*
 * Sets a fixed sample chapter through the same template and block functions as a real book, so the
 * preview follows changes to either. The profile is a constant built for the sample; only the
 * style and the colour choice vary between calls.
 */
#include "satz/buchbau/pdf/stilmuster.hpp"

#include "satz/buchbau/hervorhebung/thema.hpp"
#include "satz/buchbau/md/bloecke.hpp"
#include "satz/buchbau/pdf/typst_bloecke.hpp"
#include "satz/buchbau/pdf/vorlage.hpp"
#include "satz/buchbau/profil.hpp"

namespace satz {

// The rubric heading begins with the title of the one rubric in musterprofil, so the two have to
// be renamed together.
const std::string_view stilmuster_kapitel =
    "## Kapitel 1: Muster\n"
    "\n"
    "Fließtext mit **fett**, *kursiv* und `Code im Text`. Ein zweiter Satz, damit der Absatz etwas "
    "länger wird und man den Blocksatz sieht.\n"
    "\n"
    "### Ein Abschnitt\n"
    "\n"
    "### Bughunter: Eine Rubrik\n"
    "\n"
    "#### Ein Unterabschnitt\n"
    "\n"
    "> Ein Zitat über mehrere Wörter, damit man den Kasten und die Schrift sieht.\n"
    "\n"
    "```dart\n"
    "void main() {\n"
    "  print('Hallo Tessamund');\n"
    "}\n"
    "```\n"
    "\n"
    "| Spalte A | Spalte B |\n"
    "|---|---|\n"
    "| eins | zwei |\n"
    "\n"
    "::: tipp\n"
    "Ein Tipp im Kasten.\n"
    ":::\n"
    "\n"
    "::: warnung\n"
    "Eine Warnung.\n"
    ":::\n";

namespace {

// Without it the sample's chapter heading would open a fresh page, as in the book.
constexpr std::string_view kopfregel =
    "\n#show heading.where(level: 2): it => block(sticky: true, width: 100%, below: 12.45pt, h2text(it.body))\n";

// Built on the first call and shared afterwards. The page leaves a text area of 138 by 210 mm: 170
// less 16 on both sides, and 240 less 14 and 16.
const Profil& musterprofil() {
  static const Profil profil = [] {
    Profil p;
    p.titel = "Muster";
    p.ausgabe.clear();
    p.format_mm = {170, 240};
    p.raender_mm = {.innen = 16, .aussen = 16, .oben = 14, .unten = 16};
    p.rubriken = {{.titel = "Bughunter", .art = "bughunter"}};
    return p;
  }();
  return profil;
}

Bytes als_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace

std::pair<std::string, std::map<std::string, Bytes>> stilmuster_setzen(const Satzstil& stil, bool farbig) {
  const Profil& profil = musterprofil();
  const BlockErgebnis bloecke = md_bloecke(stilmuster_kapitel, "m_", profil.rubriken);
  std::string quelle = vorlage_fuellen(profil, !farbig, "", stil);
  // Has to follow the template, which defines `h2text`, and in Typst the later show rule gets the
  // heading first. It passes on only the heading's body, so an earlier rule for level 2 finds no
  // heading left to match.
  quelle += kopfregel;
  quelle += bloecke_typst(bloecke.bloecke, 38);
  std::map<std::string, Bytes> dateien;
  // The theme takes `farbig` as it is, while the template asks for grey and gets the opposite;
  // both must describe the same print.
  dateien.emplace("tessamund.tmTheme", als_bytes(hervorhebung_thema(farbig)));
  return {std::move(quelle), std::move(dateien)};
}

}  // namespace satz

// The characters that fit a code line, against the book template in the real engine: a line of
// exactly that length prints on one line, one character more wraps with its continuation mark.
#include "satz/buchbau/pdf/codespalte.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/io/prozess.hpp"
#include "plattform/typst_dienst/kompilieren.hpp"
#include "satz/buchbau/hervorhebung/thema.hpp"
#include "satz/buchbau/md/bloecke.hpp"
#include "satz/buchbau/pdf/typst_bloecke.hpp"
#include "satz/buchbau/pdf/vorlage.hpp"

namespace {

using namespace satz;

struct Fall {
  float breite_mm;
  bool zeilennummern;
  std::vector<std::pair<const char*, const char*>> codeblock;  // style fields of the code block
  std::uint64_t zeichen;
};

Profil profil(const Fall& f) {
  Profil p;
  p.titel = "Codespalte";
  p.format_mm = {f.breite_mm, 235};
  p.raender_mm = {22, 18, 20, 22};
  p.zeilennummern = f.zeilennummern;
  return p;
}

// The fields are set on a default Satzstil, so a case names only what departs from the defaults.
Satzstil stil(const Fall& f) {
  Satzstil s;
  for (const auto& [feld, wert] : f.codeblock) stil_setzen(s, "codeblock", feld, wert);
  return s;
}

// Words of three letters, so the engine may break anywhere; never ends in a blank.
std::string codezeile(std::uint64_t laenge, char buchstabe) {
  std::string zeile;
  while (zeile.size() < laenge) zeile += (zeile.size() % 4 == 3) ? ' ' : buchstabe;
  // With eight characters the loop yields "aaa aaa" and a closing blank, which becomes q: "aaa
  // aaaq". The length must be at least 1, since back() needs a character.
  if (zeile.back() == ' ') zeile.back() = 'q';
  return zeile;
}

// With -layout a wrapped line stays split over two lines of text, so searching for the whole line
// fails. If the tool cannot be run, the test is marked failed and the text is empty.
std::string pdf_text(const typst_dienst::Bytes& pdf) {
  testhilfe::TempOrdner ordner;
  testhilfe::datei_schreiben(ordner / "code.pdf", std::string(pdf.begin(), pdf.end()));
  auto lauf = kern::ausfuehren({"/usr/bin/pdftotext", {"-layout", (ordner / "code.pdf").string(), "-"}}, std::chrono::seconds(60));
  EXPECT_TRUE(lauf && lauf->erfolg());
  return lauf ? lauf->ausgabe : std::string();
}

// Counts occurrences that do not overlap. The part must not be empty, or the search would never
// advance.
std::size_t zaehle(std::string_view text, std::string_view teil) {
  std::size_t n = 0;
  for (auto i = text.find(teil); i != std::string_view::npos; i = text.find(teil, i + teil.size())) ++n;
  return n;
}

TEST(Codespalte, ZeichenPassenGenauInDieSpalteDesBuchs) {
  // At 170 mm the line numbers cost four characters, 62 against 66. In the last case the style's
  // "nein" overrules the profile's true, so the count is again the 58 of the first case.
  const std::vector<Fall> faelle = {
      {155, false, {}, 58},
      {170, true, {}, 62},
      {170, false, {}, 66},
      {155, false, {{"groesse", "10"}, {"innen", "4"}}, 52},
      {155, true, {{"zeilennummern", "nein"}}, 58},
  };
  const std::string thema = hervorhebung_thema(true);
  // The job keeps only a pointer to this map, so it has to outlive every compilation in the loop.
  const std::map<std::string, typst_dienst::Bytes> dateien = {{"tessamund.tmTheme", {thema.begin(), thema.end()}}};
  for (const auto& fall : faelle) {
    const Profil p = profil(fall);
    const Satzstil s = stil(fall);
    const std::uint64_t n = code_zeichen(p, s);
    EXPECT_EQ(n, fall.zeichen) << fall.breite_mm;
    const std::string passt = codezeile(n, 'a'), zu_lang = codezeile(n + 1, 'b');
    const std::string md = fmt::format("## Code\n\n```rust\n{}\n```\n\n```rust\n{}\n```\n", passt, zu_lang);
    typst_dienst::Kompilierauftrag auftrag;
    auftrag.text = vorlage_fuellen(p, false, "", s) + "\n" + bloecke_typst(md_bloecke(md, "s1_", {}).bloecke, 38);
    auftrag.dateien = &dateien;
    auto k = typst_dienst::kompilieren(typst_dienst::dienst(), typst_dienst::Bahn::Probe, auftrag);
    ASSERT_TRUE(k && k->erfolg) << (k ? "" : k.error());
    const std::string text = pdf_text(k->pdf);
    EXPECT_NE(text.find(passt), std::string::npos) << fall.breite_mm << "\n" << text;
    EXPECT_EQ(text.find(zu_lang), std::string::npos) << fall.breite_mm << "\n" << text;
    // Exactly one mark in the whole document means the fitting line did not wrap and the longer
    // one wrapped once.
    EXPECT_EQ(zaehle(text, "↪"), 1u) << fall.breite_mm << "\n" << text;
  }
}

TEST(Codespalte, UnbrauchbareWerteGebenMindestensEinZeichen) {
  // A page this narrow leaves no room for code, yet the count stops at 1 instead of reaching zero
  // or wrapping round as an unsigned number.
  Fall schmal{40, true, {}, 0};
  EXPECT_EQ(code_zeichen(profil(schmal), {}), 1u);
  Satzstil winzig;
  stil_setzen(winzig, "codeblock", "groesse", "0.00001");
  EXPECT_GE(code_zeichen(profil({170, false, {}, 0}), winzig), 1000u);
}

}  // namespace

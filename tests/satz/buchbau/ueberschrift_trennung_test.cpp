// Headings of every level set whole words in the real engine on a narrow page, while the body
// text beside them is hyphenated.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/io/prozess.hpp"
#include "plattform/typst_dienst/kompilieren.hpp"
#include "satz/buchbau/hervorhebung/thema.hpp"
#include "satz/buchbau/md/bloecke.hpp"
#include "satz/buchbau/pdf/typst_bloecke.hpp"
#include "satz/buchbau/pdf/vorlage.hpp"

namespace {

using namespace satz;

// Round trip through a file, because pdftotext reads from disk; the "-" sends the extracted text
// to standard output, where the caller gets it as ausgabe. A failed run records a test failure but
// does not stop the test; without a result the text is empty.
std::string pdf_text(const typst_dienst::Bytes& pdf) {
  testhilfe::TempOrdner ordner;
  testhilfe::datei_schreiben(ordner / "satz.pdf", std::string(pdf.begin(), pdf.end()));
  auto lauf = kern::ausfuehren({"/usr/bin/pdftotext", {(ordner / "satz.pdf").string(), "-"}}, std::chrono::seconds(60));
  EXPECT_TRUE(lauf && lauf->erfolg());
  return lauf ? lauf->ausgabe : std::string();
}

// Counts matches that do not overlap by searching on after the last hit. The word must not be
// empty: an empty one would match at the same place forever.
std::size_t zaehle(std::string_view text, std::string_view wort) {
  std::size_t n = 0;
  for (auto i = text.find(wort); i != std::string_view::npos; i = text.find(wort, i + wort.size())) ++n;
  return n;
}

TEST(Ueberschriften, WerdenImDruckNichtGetrennt) {
  Profil p;
  p.titel = "Trennung";
  p.format_mm = {130, 200};
  // The margins of 22 and 18 mm at the sides leave 90 mm of the 130 mm for text, narrow enough
  // that the long heading has to wrap.
  p.raender_mm = {22, 18, 20, 22};
  const std::vector<std::string> woerter = {"Vernetzung", "verteilter", "Rechnersysteme", "Netzwerkprotokolle"};
  std::string kopf = "Grundlagen der";
  for (const std::string& wort : woerter) kopf += " " + wort;
  std::string absatz;
  for (int i = 0; i < 12; ++i) absatz += "Die Datenübertragungsgeschwindigkeit ";
  std::string md;
  for (const char* ebene : {"#", "##", "###", "####"}) md += fmt::format("{} {}\n\n{}\n\n", ebene, kopf, absatz);
  typst_dienst::Kompilierauftrag auftrag;
  auftrag.text = vorlage_fuellen(p, false, "", {}) + "\n" + bloecke_typst(md_bloecke(md, "t1_", {}).bloecke, 38);
  const std::string thema = hervorhebung_thema(true);
  const std::map<std::string, typst_dienst::Bytes> dateien = {{"tessamund.tmTheme", {thema.begin(), thema.end()}}};
  // The job holds only a pointer to this map, so the map has to outlive the compile call.
  auftrag.dateien = &dateien;
  auto k = typst_dienst::kompilieren(typst_dienst::dienst(), typst_dienst::Bahn::Probe, auftrag);
  ASSERT_TRUE(k) << k.error();
  ASSERT_TRUE(k->erfolg) << (k->fehler.empty() ? "" : k->fehler.front().nachricht);
  const std::string text = pdf_text(k->pdf);
  // The words stand only in the headings, one heading per level, so four whole hits mean that no
  // level broke them. A word split at a line end would not match.
  for (const std::string& wort : woerter) EXPECT_EQ(zaehle(text, wort), 4u) << wort << "\n" << text;
  // The counterpart: fewer than 48 whole hits show that body text was broken, so the check above
  // does not pass merely because hyphenation is off.
  EXPECT_LT(zaehle(text, "Datenübertragungsgeschwindigkeit"), 4u * 12u) << text;
}

}  // namespace

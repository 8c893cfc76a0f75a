// The sample series built as the workbench builds it, at a narrower trim with line numbers: in
// both prints a listing line of exactly the characters that fit prints on one line, and a line
// one character longer wraps.
#include <gtest/gtest.h>

#include "gemeinsam/pruefwerkzeuge.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "satz/buchbau/pdf/codespalte.hpp"
#include "satz/buchbau/setzen.hpp"

namespace {

using namespace satz;
namespace fs = std::filesystem;

// Words of three letters, so the engine may break anywhere; never ends in a blank.
std::string codezeile(std::uint64_t laenge, char buchstabe) {
  std::string zeile;
  while (zeile.size() < laenge) zeile += (zeile.size() % 4 == 3) ? ' ' : buchstabe;
  if (zeile.back() == ' ') zeile.back() = 'q';
  return zeile;
}

TEST(CodespalteImBuch, GrenzeDerPruefungIstWasInBeidenDruckenPasst) {
  testhilfe::TempOrdner t;
  const fs::path reihe = t / "reihe";
  fs::copy(fs::path(ZANDOREL_TESTDATEN) / "reihe", reihe, fs::copy_options::recursive);
  auto profil = profil_laden(reihe);
  ASSERT_TRUE(profil) << profil.error();
  profil->format_mm = {155, 235};
  profil->zeilennummern = true;
  const Satzstil stil;
  const std::uint64_t n = code_zeichen(*profil, stil);
  EXPECT_EQ(n, 57u);  // 155 mm less 15.9 and 18 mm of margins, the inset and the numbers' column
  const std::string passt = codezeile(n, 'a'), zu_lang = codezeile(n + 1, 'b');
  const fs::path kapitel = reihe / profil->baende[0].ordner / "kapitel-1.md";
  testhilfe::datei_schreiben(kapitel, testhilfe::datei_lesen(kapitel) + "\n\n```rust\n" + passt + "\n" + zu_lang + "\n```\n");

  const Satzauftrag auftrag{std::nullopt, std::nullopt, reihe, reihe / profil->baende[0].ordner, *profil, profil->baende[0], stil};
  auto ergebnis = buch_setzen(auftrag, [](std::string_view) {});
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  for (const char* druck : {"build/grundlagen-print-sw.pdf", "build/grundlagen-print-farbe.pdf"}) {
    const std::string text = testhilfe::ausgabe_von("pdftotext", {"-layout", (reihe / druck).string(), "-"});
    EXPECT_NE(text.find(passt), std::string::npos) << druck;
    EXPECT_EQ(text.find(zu_lang), std::string::npos) << druck;
    EXPECT_NE(text.find(zu_lang.substr(0, zu_lang.rfind(' '))), std::string::npos) << druck;
  }
}

}  // namespace

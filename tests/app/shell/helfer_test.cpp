// The shell's small shared functions.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/shell/ansicht_schluessel.hpp"
#include "app/shell/gs_installationen.hpp"
#include "app/shell/kuerzel_belegt.hpp"
#include "app/shell/pixel.hpp"
#include "app/shell/prozess.hpp"
#include "app/shell/texthilfen.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace {

// Checks small helpers one by one, with fixed inputs and worked results; the tests share no state.
// Two of them reach outside the program: the Ghostscript search looks through a temporary folder
// tree, and the process test starts a real shell and takes about three seconds.
TEST(Texthilfen, ZeichenStattBytes) {
  // In UTF-8 ö takes two bytes, so a cut after three bytes would split it; three characters are
  // four bytes here.
  EXPECT_EQ(app::zeichen_zu_text("Größe", 3), "Grö");
  EXPECT_EQ(app::zeichen_zu_text("ab", 5), "ab");
  std::string ziel = "#";
  // Each character is appended twice, which turns the short form a1f into aa11ff.
  app::zeichen_anhaengen("a1f", ziel);
  EXPECT_EQ(ziel, "#aa11ff");
  const std::uint8_t bytes[] = {0x00, 0x0f, 0xab};
  EXPECT_EQ(app::liste_formatieren(bytes), "000fab");
}

TEST(Texthilfen, ListingsZaehlenNurAmZeilenanfang) {
  kern::Teil t;
  t.datei = "teil-1.typ";
  t.kapitel.push_back(kern::kapitel_neu("k", "K", "teil-1.typ",
                                        "```rust\nfn main() {}\n```\n  ```rusty\n```\ntext ```rust\n```dart\n```flutter\n"));
  // Counted are "```rust" and the indented "```rusty": leading blanks are skipped and the start of
  // the language name is enough. "text ```rust" does not count.
  EXPECT_EQ(app::kapitel_summe({t}, app::Listingsprache::Rust), 2u);
  EXPECT_EQ(app::kapitel_summe({t}, app::Listingsprache::DartFlutter), 2u);
  const auto abzug = app::kapitel_abzug({t});
  ASSERT_EQ(abzug.size(), 1u);
  EXPECT_TRUE(abzug[0].typst);
  EXPECT_EQ(abzug[0].id, "k");
}

TEST(Kuerzel, BelegtNurVonEinemAnderenBefehl) {
  app::Einstellungen e = app::einstellungen_standard();
  EXPECT_TRUE(app::kuerzel_belegt(e, "fokus", "Strg+S", "speichern"));
  EXPECT_FALSE(app::kuerzel_belegt(e, "speichern", "Strg+S", "speichern"));
  // An empty entry frees the shortcut, so another command may take it.
  e.tasten["speichern"] = "";
  EXPECT_FALSE(app::kuerzel_belegt(e, "fokus", "Strg+S", "speichern"));
}

TEST(Pixel, GrauNachRec709MitStufen) {
  const std::vector<std::uint8_t> rgba = {255, 0, 0, 7, 10, 200, 30, 255};
  const auto grau = app::graustufen_pixel(rgba, std::nullopt);
  // The second pixel gives 0.2126·10 + 0.7152·200 + 0.0722·30 ≈ 147. Alpha, 7 and 255, passes
  // through unchanged.
  EXPECT_EQ(grau, (std::vector<std::uint8_t>{54, 54, 54, 7, 147, 147, 147, 255}));
  const auto vier = app::graustufen_pixel(rgba, 4);
  // Four levels lie 85 apart: 54 rounds to 85 and 147 to 170.
  EXPECT_EQ(vier, (std::vector<std::uint8_t>{85, 85, 85, 7, 170, 170, 170, 255}));
}

TEST(Ansichtsschluessel, GleicheEingabenGleicherSchluessel) {
  const std::set<std::string> a = {"x", "y"}, b = {"xy"};
  const std::vector<std::array<std::uint64_t, 4>> z = {{1, 2, 3, 4}};
  const std::vector<std::uint8_t> arten = {1};
  // Holds pointers to the set and the vectors, so they must outlive it; the first may be null.
  app::Ansichtseingaben e{nullptr, &a, &z, 1, 0, &arten};
  const auto k = app::ansicht_schluessel(e);
  EXPECT_EQ(k, app::ansicht_schluessel(e));
  auto f = e;
  f.texte = &b;  // the separator keeps {"x","y"} apart from {"xy"}
  EXPECT_NE(k, app::ansicht_schluessel(f));
  f = e;
  f.hell = 0;
  EXPECT_NE(k, app::ansicht_schluessel(f));
}

TEST(Ghostscript, WindowsInstallationen64BitZuerst) {
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "gs/gs10.02/bin/gswin32c.exe", "");
  testhilfe::datei_schreiben(tmp / "gs/gs10.02/bin/gswin64c.exe", "");
  // A folder that does not exist is passed over, and the 64-bit program wins although both are
  // there.
  EXPECT_EQ(app::gs_in_installationen({tmp / "fehlt", tmp / "gs"}), tmp / "gs/gs10.02/bin/gswin64c.exe");
  EXPECT_EQ(app::gs_in_installationen({tmp / "fehlt"}), std::nullopt);
}

TEST(Prozess, StursterProzessEndetNachDreiSekunden) {
  auto kind = kern::prozess_starten({"sh", {"-c", "trap '' TERM; sleep 30"}, {}});
  ASSERT_TRUE(kind);
  // Gives the shell time to set its trap; a TERM before that would end it at once and miss the
  // lower limit.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto beginn = std::chrono::steady_clock::now();
  EXPECT_TRUE(app::prozess_beenden(*kind).has_value());
  const auto dauer = std::chrono::steady_clock::now() - beginn;
  // The limits enclose the three seconds of grace. The shell's sleep lasts 30, so an end within
  // six shows that it was forced.
  EXPECT_GE(dauer, std::chrono::milliseconds(2900));
  EXPECT_LT(dauer, std::chrono::seconds(6));
}

}  // namespace

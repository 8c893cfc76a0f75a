#include <gtest/gtest.h>

#include <chrono>
#include <vips/vips.h>

#include "kern/cover/farbvorschlag.hpp"
#include "png.hpp"

using namespace kern;

using testhilfe::Pixel;
using testhilfe::png;

TEST(Farbvorschlag, SchwarzUndWeiss) {
  auto schwarz = farben_aus_bild(png(20, 30, [](int, int) { return Pixel{0, 0, 0, 255}; }));
  ASSERT_TRUE(schwarz) << schwarz.error();
  EXPECT_EQ(*schwarz, (Farbvorschlag{"#000000", "#f2f2f2", "#d86464", "#0f0a0a", "#000000", 0.9f, 0.5f}));
  auto weiss = farben_aus_bild(png(10, 10, [](int, int) { return Pixel{255, 255, 255, 255}; }));
  ASSERT_TRUE(weiss);
  EXPECT_EQ(*weiss, (Farbvorschlag{"#ffffff", "#1a1a1a", "#8f2424", "#efe7e7", "#ffffff", 0.9f, 0.5f}));
}

TEST(Farbvorschlag, FehlerTexte) {
  EXPECT_EQ(farben_aus_bild(png(4, 4, [](int, int) { return Pixel{10, 200, 10, 127}; })).error(), "Bild ist durchsichtig");
  EXPECT_TRUE(farben_aus_bild(png(4, 4, [](int, int) { return Pixel{10, 200, 10, 128}; })));
  auto kein_bild = farben_aus_bild("kein Bild");
  ASSERT_FALSE(kein_bild);
  EXPECT_TRUE(kein_bild.error().starts_with("Bild nicht lesbar: ")) << kein_bild.error();
}

TEST(Farbvorschlag, LinkerRandZaehltDreifach) {
  // Blue fills the left 10 %, red the rest: 3 × 10 = 30 against 90 → red; at 30 % blue wins.
  auto streifen = [](int anteil) {
    return png(100, 100, [anteil](int x, int) { return x < anteil ? Pixel{20, 40, 200, 255} : Pixel{200, 30, 30, 255}; });
  };
  EXPECT_EQ(farben_aus_bild(streifen(10))->hintergrund.substr(0, 3), "#c8");
  // 1,200 blue pixels on the left edge against 3,000 red ones elsewhere, the rest transparent.
  auto rand = png(100, 100, [](int x, int y) {
    if (x < 12) return Pixel{20, 40, 200, 255};
    return (y * 88 + (x - 12)) < 3000 ? Pixel{200, 30, 30, 255} : Pixel{0, 0, 0, 0};
  });
  EXPECT_EQ(farben_aus_bild(rand)->hintergrund, "#1428c8");
}

TEST(Farbvorschlag, HslUmrechnung) {
  EXPECT_EQ(hsl_hex({0, 0.6f, 0.62f}), "#d86464");
  EXPECT_EQ(hsl_hex({120, 1, 0.5f}), "#00ff00");
  EXPECT_EQ(hsl_hex({-120, 1, 0.5f}), "#0000ff");
  EXPECT_NEAR(leuchtdichte({0, 0, 1}), 1.0f, 1e-6);
  auto anteile = farbanteile({Farbfach{255 * 2, 0, 0, 2}, Farbfach{}, Farbfach{0, 0, 255 * 6, 6}}, 8);
  ASSERT_EQ(anteile.size(), 2u);
  EXPECT_FLOAT_EQ(anteile[0].farbe.h, 0);
  EXPECT_FLOAT_EQ(anteile[1].farbe.h, 240);
  EXPECT_DOUBLE_EQ(anteile[1].anteil, 0.75);
}

// A small file may claim a huge image: 24,000 × 24,000 pixels of one colour pack into 300 KB but
// take 549 MiB decoded and minutes to reduce. The limit refuses them from the header.
TEST(Farbvorschlag, BildUeberDerSpeichergrenze) {
  VIPS_INIT("test");
  VipsImage* schwarz = nullptr;
  ASSERT_EQ(vips_black(&schwarz, 24000, 24000, nullptr), 0);
  void* puffer = nullptr;
  size_t groesse = 0;
  ASSERT_EQ(vips_pngsave_buffer(schwarz, &puffer, &groesse, "bitdepth", 1, "compression", 1, nullptr), 0);
  const std::string bytes(static_cast<char*>(puffer), groesse);
  g_free(puffer);
  g_object_unref(schwarz);
  const auto beginn = std::chrono::steady_clock::now();
  auto vorschlag = farben_aus_bild(bytes);
  EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(5));
  ASSERT_FALSE(vorschlag);
  EXPECT_EQ(vorschlag.error(), "Bild nicht lesbar: 24000 × 24000 Pixel brauchen entpackt mehr als 512 MiB");
}

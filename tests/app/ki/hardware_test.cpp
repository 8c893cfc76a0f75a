// Reading the hardware probe's sources: main memory and the cards nvidia-smi names.
#include <gtest/gtest.h>

#include "app/ki/hardware.hpp"

namespace {

TEST(Hardware, ArbeitsspeicherAusMeminfo) {
  // The value in kB is divided by 1024 twice: 32768000 / 1024 / 1024 = 31.25 GB. The line is found
  // by its label, not by its position.
  EXPECT_FLOAT_EQ(*app::arbeitsspeicher_lesen("MemFree: 1 kB\nMemTotal:       32768000 kB\n"), 31.25f);
  EXPECT_EQ(app::arbeitsspeicher_lesen("MemTotal: viel\n"), std::nullopt);
  EXPECT_EQ(app::arbeitsspeicher_lesen("MemFree: 1 kB\n"), std::nullopt);
}

TEST(Hardware, DieNvidiaKarteMitDemMeistenSpeicherGewinnt) {
  // Lines without a comma or without a number are skipped. The two largest cards tie at 24576 /
  // 1024 = 24 GB, and the later one wins, with the blanks around its name trimmed.
  const auto karte = app::nvidia_auswerten("Klein, 4096\nohne Komma\nKaputt, x\nGross A, 24576\n Gross B , 24576\n");
  ASSERT_TRUE(karte);
  EXPECT_EQ(karte->name, "Gross B");
  EXPECT_FLOAT_EQ(karte->speicher_gb, 24.0f);
  EXPECT_EQ(app::nvidia_auswerten("Null, 0\n"), std::nullopt);
}

TEST(Hardware, DieserRechnerHatArbeitsspeicher) {
  const auto h = app::hardware_erkennen();
  ASSERT_TRUE(h);
  EXPECT_GT(h->arbeitsspeicher_gb, 0.1f);
  EXPECT_FALSE(h->gemeinsamer_speicher);
}

}  // namespace

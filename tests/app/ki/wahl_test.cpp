/*
 * Checks which model is recommended for a given amount of memory, how the hardware is described in
 * words and how a model is looked up by its id. Two helpers build the hardware description with or
 * without a graphics card, and a table of named cases runs through one parameterised test. Nothing
 * is read from the machine itself.
 */
#include "app/ki/wahl.hpp"

#include <gtest/gtest.h>

namespace {

// The main memory defaults to a generous 64 GB, so a small recommendation in a card case comes
// from the card and not from a lack of main memory.
app::Hardware mit_karte(float vram, float ram = 64) { return {app::Grafikkarte{"Karte", vram}, std::nullopt, ram, false}; }
app::Hardware ohne_karte(float ram, bool gemeinsam = false) { return {std::nullopt, std::nullopt, ram, gemeinsam}; }

struct Fall {
  const char* name;
  app::Hardware hardware;
  std::optional<std::string> empfohlen;
};

class ModellEmpfehlen : public ::testing::TestWithParam<Fall> {};

TEST_P(ModellEmpfehlen, NachSpeicher) {
  const auto m = app::modell_empfehlen(GetParam().hardware);
  // Comparing optional ids lets one line cover both outcomes: no recommendation has to match a
  // case that expects nullopt.
  EXPECT_EQ(m ? std::optional(m->id) : std::nullopt, GetParam().empfohlen);
}

// A usable card decides alone: 8 GB on the card gives no model even with 64 GB of main memory. A
// card with 0 GB counts as none, and the 16 GB of main memory decide. The step from mistral-nemo
// to mistral-small lies above 16 and at or below 16.9 GB. Shared memory has limits of its own: 25
// GB is enough for mistral-small, 14 GB for nothing. The case names become test names, so they
// have to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ModellEmpfehlen,
    ::testing::Values(Fall{"karte_24gb", mit_karte(24564.0f / 1024.0f), "qwen-27b"},
                      Fall{"karte_16gb", mit_karte(16384.0f / 1024.0f), "mistral-nemo"},
                      Fall{"karte_17gb", mit_karte(16.9f), "mistral-small"},
                      Fall{"karte_8gb_viel_ram", mit_karte(8, 64), std::nullopt},
                      Fall{"karte_null_faellt_auf_ram", mit_karte(0, 16), "mistral-nemo"},
                      Fall{"ram_16gb", ohne_karte(16), "mistral-nemo"},
                      Fall{"ram_12gb", ohne_karte(12), std::nullopt},
                      Fall{"gemeinsam_32gb", ohne_karte(32, true), "qwen-27b"},
                      Fall{"gemeinsam_25gb", ohne_karte(25, true), "mistral-small"},
                      Fall{"gemeinsam_14gb_nicht_nach_ram", ohne_karte(14, true), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HardwareText, Beschreibung) {
  // Sizes are shown as whole numbers: 31.25 becomes 31, 31.6 becomes 32 and 23.988281 becomes 24.
  // The exact half 16.5 becomes 16.
  EXPECT_EQ(app::hardware_text(ohne_karte(31.25f)),
            "31 GB Arbeitsspeicher, keine nutzbare Grafikkarte erkannt (Modelle laufen auf der CPU)");
  EXPECT_EQ(app::hardware_text(ohne_karte(16.5f, true)), "16 GB Arbeitsspeicher (Apple Silicon, gemeinsam mit der GPU genutzt)");
  EXPECT_EQ(app::hardware_text(mit_karte(23.988281f, 31.6f)), "32 GB Arbeitsspeicher, Karte mit 24 GB Videospeicher");
  auto h = ohne_karte(8);
  // The hint is appended as a sentence of its own, so a full stop goes in before it.
  h.grafik_hinweis = "Eine NVIDIA-Karte steckt im Rechner, ist aber nicht nutzbar (Treiber/nvidia-smi fehlt).";
  EXPECT_EQ(app::hardware_text(h),
            "8 GB Arbeitsspeicher, keine nutzbare Grafikkarte erkannt (Modelle laufen auf der CPU). Eine NVIDIA-Karte "
            "steckt im Rechner, ist aber nicht nutzbar (Treiber/nvidia-smi fehlt).");
}

TEST(ModellFinden, GenauUndGrossKlein) {
  EXPECT_EQ(app::modell_finden("mistral-nemo")->name, "Mistral Nemo (12B)");
  EXPECT_EQ(app::ki_modelle().front().id, "mistral-nemo");
  // The lookup is case-sensitive, and an empty id matches no model.
  EXPECT_FALSE(app::modell_finden("Mistral-Nemo"));
  EXPECT_FALSE(app::modell_finden(""));
}

}  // namespace

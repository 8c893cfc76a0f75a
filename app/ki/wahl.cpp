/*
 * Turns the hardware probe's result into a sentence for the user and a model recommendation. A
 * graphics card takes precedence over shared memory, and the processor alone comes last.
 */
#include "app/ki/wahl.hpp"

#include <fmt/format.h>

#include <cmath>

namespace app {

namespace {

// Whole gigabytes, an exact half to the even neighbour.
long ganz(float gb) { return std::lrint(gb); }

}  // namespace

std::string hardware_text(const Hardware& h) {
  std::string text = fmt::format("{} GB Arbeitsspeicher", ganz(h.arbeitsspeicher_gb));
  if (h.grafikkarte) {
    text = fmt::format("{}, {} mit {} GB Videospeicher", text, h.grafikkarte->name, ganz(h.grafikkarte->speicher_gb));
  } else if (h.gemeinsamer_speicher) {
    text = fmt::format("{} (Apple Silicon, gemeinsam mit der GPU genutzt)", text);
  } else {
    text = fmt::format("{}, keine nutzbare Grafikkarte erkannt (Modelle laufen auf der CPU)", text);
  }
  if (h.grafik_hinweis) text += fmt::format(". {}", *h.grafik_hinweis);
  return text;
}

// For "mistral-nemo" this is about 7.48 + 2.5 = 9.98.
float modell_bedarf(const KiModell& m) { return static_cast<float>(m.groesse) / 1e9f + 2.5f; }

float grafikspeicher(const Hardware& h) {
  if (h.grafikkarte) return h.grafikkarte->speicher_gb;
  if (h.gemeinsamer_speicher) return 0.7f * h.arbeitsspeicher_gb;
  return 0.0f;
}

std::optional<KiModell> modell_empfehlen(const Hardware& h) {
  const float grafik = grafikspeicher(h);
  if (grafik != 0.0f) {
    // Ordered from largest to smallest, so the first fit is the largest. With 24 GB "qwen-27b"
    // fits (about 19.06); with 16 GB "mistral-small" (about 16.83) does not, and "mistral-nemo" is
    // taken. Each id must exist in ki_modelle, as the result is used unchecked.
    for (const char* id : {"qwen-27b", "mistral-small", "mistral-nemo"}) {
      auto m = modell_finden(id);
      if (grafik >= modell_bedarf(*m)) return m;
    }
    return std::nullopt;
  }
  auto nemo = modell_finden("mistral-nemo");
  // Without graphics memory only the smallest model is considered, from about 12.98 GB of main
  // memory.
  if (h.arbeitsspeicher_gb >= static_cast<float>(nemo->groesse) / 1e9f + 5.5f) return nemo;
  return std::nullopt;
}

}  // namespace app

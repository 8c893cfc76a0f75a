/*
 * Finds main memory and one graphics card on Linux. hardware_erkennen reads /proc/meminfo, asks
 * nvidia-smi for NVIDIA cards and walks /sys/class/drm for AMD ones, then keeps the card with more
 * memory. The kernel's view also tells whether an NVIDIA card is present that nvidia-smi did not
 * report, which becomes the hint. Sizes are floats in units of 1024³ bytes.
 */
#include "app/ki/hardware.hpp"

#include <charconv>
#include <chrono>
#include <string>
#include <system_error>

#include "kern/io/datei.hpp"
#include "kern/io/prozess.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kleine_datei = 1 << 20;

// Reads the number at the start of the text and ignores what follows it. Leading white space is
// not skipped, so callers trim first; an empty text or a number out of range gives nothing.
template <class T>
std::optional<T> zahl_lesen(std::string_view text) {
  T wert{};
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  if (fehler != std::errc() || ende == text.data()) return std::nullopt;
  return wert;
}

std::string_view erstes_wort(std::string_view text) {
  text = kern::links_trimmen(text);
  std::size_t ende = 0;
  while (ende < text.size() && !kern::ist_leerraum(static_cast<unsigned char>(text[ende]))) ++ende;
  return text.substr(0, ende);
}

std::optional<Grafikkarte> nvidia_finden() {
  const auto programm = kern::programm_suchen("nvidia-smi", kern::suchpfad());
  if (!programm) return std::nullopt;
  // "nounits" leaves the memory as a bare number of MiB, the form nvidia_auswerten expects.
  auto lauf = kern::ausfuehren({*programm, {"--query-gpu=name,memory.total", "--format=csv,noheader,nounits"}},
                               std::chrono::seconds(20));
  if (!lauf || !lauf->erfolg()) return std::nullopt;
  return nvidia_auswerten(lauf->ausgabe);
}

// For NVIDIA just the presence is noted, as name and size come from nvidia-smi.
struct KernelKarten {
  std::optional<Grafikkarte> amd;
  bool nvidia = false;
};

void amd_pruefen(const fs::path& geraet, KernelKarten& k) {
  const auto text = datei_text_lesen(geraet, "mem_info_vram_total");
  if (!text) return;
  const auto bytes = zahl_lesen<double>(*text);
  if (!bytes) return;
  const double gb = *bytes * (1.0 / 1024) * (1.0 / 1024) * (1.0 / 1024);
  // 8589934592 bytes are 8.0 and count; 536870912 bytes are 0.5 and the card is passed over.
  if (static_cast<float>(gb) < 2.0f) return;
  // Strictly more memory is needed to replace a card, so the first one found wins a tie.
  if (k.amd && !(static_cast<float>(gb) > k.amd->speicher_gb)) return;
  auto name = datei_text_lesen(geraet, "product_name");
  k.amd = Grafikkarte{name && !name->empty() ? *name : "AMD-Grafikkarte", static_cast<float>(gb)};
}

KernelKarten kernel_karten() {
  KernelKarten k;
  std::error_code fehler;
  // The error_code forms do not throw for a missing or unreadable folder; the loop just ends with
  // the cards found so far.
  for (fs::directory_iterator it("/sys/class/drm", fehler), ende; !fehler && it != ende; it.increment(fehler)) {
    const std::string name = it->path().filename().string();
    // "card0" is a card, while "card0-DP-1" is one of its connectors and would lead to the wrong
    // folder.
    if (!name.starts_with("card") || name.find('-') != std::string::npos) continue;
    const fs::path geraet = it->path() / "device";
    const auto hersteller = datei_text_lesen(geraet, "vendor");
    if (!hersteller) continue;
    if (*hersteller == "0x10de")
      k.nvidia = true;
    else if (*hersteller == "0x1002")
      amd_pruefen(geraet, k);
  }
  return k;
}

}  // namespace

std::optional<std::string> datei_text_lesen(const fs::path& ordner, std::string_view name) {
  auto text = kern::datei_lesen(ordner / name, kleine_datei);
  if (!text || !kern::ist_gueltiges_utf8(*text)) return std::nullopt;
  return std::string(kern::trimmen(*text));
}

std::optional<float> arbeitsspeicher_lesen(std::string_view meminfo) {
  while (!meminfo.empty()) {
    const std::size_t ende = meminfo.find('\n');
    const std::string_view zeile = meminfo.substr(0, ende);
    if (zeile.size() > 8 && zeile.starts_with("MemTotal:")) {
      const auto kb = zahl_lesen<float>(erstes_wort(zeile.substr(9)));
      if (!kb) return std::nullopt;
      // The file gives kB: "MemTotal: 16777216 kB" becomes 16.0.
      return *kb * (1.0f / 1024) * (1.0f / 1024);
    }
    if (ende == std::string_view::npos) break;
    meminfo.remove_prefix(ende + 1);
  }
  return std::nullopt;
}

std::optional<Grafikkarte> nvidia_auswerten(std::string_view ausgabe) {
  std::optional<Grafikkarte> beste;
  while (!ausgabe.empty()) {
    const std::size_t ende = ausgabe.find('\n');
    const std::string_view zeile = ausgabe.substr(0, ende);
    // "Karte A, 12288" becomes 12.0 GB. Lines without a comma or a positive number are skipped.
    if (const std::size_t komma = zeile.find(','); komma != std::string_view::npos) {
      const auto mib = zahl_lesen<float>(kern::trimmen(zeile.substr(komma + 1)));
      if (mib && *mib > 0) {
        const float gb = *mib * (1.0f / 1024);
        if (!beste || gb >= beste->speicher_gb) beste = Grafikkarte{std::string(kern::trimmen(zeile.substr(0, komma))), gb};
      }
    }
    if (ende == std::string_view::npos) break;
    ausgabe.remove_prefix(ende + 1);
  }
  return beste;
}

std::optional<Hardware> hardware_erkennen() {
  const auto meminfo = kern::datei_lesen("/proc/meminfo", kleine_datei);
  if (!meminfo) return std::nullopt;
  const auto speicher = arbeitsspeicher_lesen(*meminfo);
  // Leaving here spares the wait for nvidia-smi when there would be no result anyway.
  if (!speicher) return std::nullopt;
  Hardware h;
  h.arbeitsspeicher_gb = *speicher;
  const auto nvidia = nvidia_finden();
  const KernelKarten kernel = kernel_karten();
  // With equal memory the AMD card is taken.
  if (nvidia && kernel.amd)
    h.grafikkarte = nvidia->speicher_gb > kernel.amd->speicher_gb ? nvidia : kernel.amd;
  else
    h.grafikkarte = nvidia ? nvidia : kernel.amd;
  if (kernel.nvidia && !nvidia)
    h.grafik_hinweis = "Eine NVIDIA-Karte steckt im Rechner, ist aber nicht nutzbar (Treiber/nvidia-smi fehlt).";
  return h;
}

}  // namespace app

/*
 * Turns a size and a colour into encoded image bytes, and turns such bytes back into a size and
 * one pixel's channels. The two encoding helpers differ in default colour and in the suffix they
 * hand to the shared encoder, which starts libvips once per process.
 */
#pragma once
// Real PNG and JPEG files of one colour for the tests, encoded by libvips.
#include <vips/vips.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace testhilfe {

inline std::string bild_kodieren(int breite, int hoehe, std::array<std::uint8_t, 3> farbe, const char* endung) {
  static std::once_flag einmal;
  std::call_once(einmal, [] { VIPS_INIT("zandorel-test"); });
  std::vector<std::uint8_t> pixel(static_cast<std::size_t>(breite) * hoehe * 3);
  // Three bytes per pixel, no padding between rows: for 2 by 1 pixels there are 6 bytes, and index
  // 4 gets farbe[1], the second pixel's green.
  for (std::size_t i = 0; i < pixel.size(); ++i) pixel[i] = farbe[i % 3];
  VipsImage* bild = vips_image_new_from_memory_copy(pixel.data(), pixel.size(), breite, hoehe, 3, VIPS_FORMAT_UCHAR);
  void* puffer = nullptr;
  std::size_t laenge = 0;
  vips_image_write_to_buffer(bild, endung, &puffer, &laenge, nullptr);
  g_object_unref(bild);
  std::string bytes(static_cast<const char*>(puffer), laenge);
  g_free(puffer);
  return bytes;
}

inline std::string png_bild(int breite, int hoehe, std::array<std::uint8_t, 3> farbe = {0x33, 0x66, 0x99}) {
  return bild_kodieren(breite, hoehe, farbe, ".png");
}

// JPEG is lossy, so a decoded pixel can differ slightly from farbe.
inline std::string jpeg_bild(int breite, int hoehe, std::array<std::uint8_t, 3> farbe = {0x99, 0x66, 0x33}) {
  return bild_kodieren(breite, hoehe, farbe, ".jpg");
}

struct Bildprobe {
  int breite = 0, hoehe = 0;
  std::array<int, 3> farbe{};  // at the asked pixel
};

// Decodes the image and reads one pixel.
inline Bildprobe bild_probe(const std::string& bytes, int x, int y) {
  Bildprobe probe;
  VipsImage* bild = vips_image_new_from_buffer(bytes.data(), bytes.size(), "", nullptr);
  if (bild == nullptr) return probe;
  probe.breite = vips_image_get_width(bild);
  probe.hoehe = vips_image_get_height(bild);
  double* werte = nullptr;
  int n = 0;
  // A point that cannot be read leaves the colour at zeros while the size stays filled in.
  if (vips_getpoint(bild, &werte, &n, x, y, nullptr) == 0) {
    for (int i = 0; i < 3 && i < n; ++i) probe.farbe[i] = static_cast<int>(werte[i]);
    g_free(werte);
  }
  g_object_unref(bild);
  return probe;
}

}  // namespace testhilfe

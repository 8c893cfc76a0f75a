#pragma once
// PNG files made by the image library for the cover tests.
#include <algorithm>
#include <string>
#include <vector>
#include <vips/vips.h>

namespace testhilfe {

struct Pixel {
  unsigned char r, g, b, a;
};

// A PNG of the given size whose pixels come from the function.
template <typename F>
std::string png(int breite, int hoehe, F farbe) {
  VIPS_INIT("test");
  std::vector<unsigned char> daten(static_cast<std::size_t>(breite) * hoehe * 4);
  for (int y = 0; y < hoehe; ++y)
    for (int x = 0; x < breite; ++x) {
      Pixel p = farbe(x, y);
      std::copy_n(&p.r, 4, &daten[(static_cast<std::size_t>(y) * breite + x) * 4]);
    }
  VipsImage* bild = vips_image_new_from_memory_copy(daten.data(), daten.size(), breite, hoehe, 4, VIPS_FORMAT_UCHAR);
  void* puffer = nullptr;
  size_t groesse = 0;
  vips_image_write_to_buffer(bild, ".png", &puffer, &groesse, nullptr);
  std::string bytes(static_cast<char*>(puffer), groesse);
  g_free(puffer);
  g_object_unref(bild);
  return bytes;
}

inline std::string kleines_png() {
  return png(2, 2, [](int, int) { return Pixel{10, 20, 30, 255}; });
}

}  // namespace testhilfe

#include "kern/cover/vips_bild.hpp"

#include <fmt/format.h>
#include <mutex>
#include <utility>
#include <vips/vips.h>

namespace kern {

void vips_starten() {
  static std::once_flag einmal;
  std::call_once(einmal, [] { VIPS_INIT("zandorel"); });
}

VipsBild& VipsBild::operator=(VipsBild&& anderes) noexcept {
  std::swap(bild_, anderes.bild_);
  return *this;
}

VipsBild::~VipsBild() {
  if (bild_) g_object_unref(bild_);
}

std::expected<VipsBild, std::string> bild_oeffnen(std::string_view bytes) {
  vips_starten();
  VipsBild bild(vips_image_new_from_buffer(bytes.data(), bytes.size(), "", nullptr));
  if (!bild.get()) return std::unexpected(vips_fehler());
  // A small file may claim a huge image (a PNG of one colour packs 24,000 × 24,000 pixels
  // into 300 KB); decoding it would take minutes and more memory than the limit allows.
  const auto entpackt = static_cast<std::size_t>(VIPS_IMAGE_SIZEOF_IMAGE(bild.get()));
  if (entpackt > dekodieren_bytes_hoechstens)
    return std::unexpected(fmt::format("{} × {} Pixel brauchen entpackt mehr als 512 MiB",
                                       vips_image_get_width(bild.get()), vips_image_get_height(bild.get())));
  return bild;
}

std::string vips_fehler() {
  std::string text = vips_error_buffer();
  vips_error_clear();
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace kern

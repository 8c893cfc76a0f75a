#pragma once
// The image library: started once per process, its error text, and one owned image reference.
#include <string>
#include <utility>

#include <vips/vips.h>

namespace kern {

// Safe from any thread; the library starts on the first call.
void vips_starten();

// The library's collected error text, trimmed; the buffer is cleared.
std::string vips_fehler();

// Owns one VipsImage reference.
struct VipsBild {
  VipsImage* p = nullptr;
  VipsBild() = default;
  explicit VipsBild(VipsImage* b) : p(b) {}
  VipsBild(const VipsBild&) = delete;
  VipsBild(VipsBild&& o) noexcept : p(std::exchange(o.p, nullptr)) {}
  VipsBild& operator=(VipsBild&& o) noexcept {
    std::swap(p, o.p);
    return *this;
  }
  ~VipsBild() {
    if (p) g_object_unref(p);
  }
};

}  // namespace kern

#pragma once
// Images opened with libvips for the cover: the library started once, one image reference
// owned per value, and the memory limit of decoding checked before any pixel is decoded.
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

typedef struct _VipsImage VipsImage;

namespace kern {

// The image library's default limit: the decoded pixels of an image take at most 512 MiB.
inline constexpr std::size_t dekodieren_bytes_hoechstens = std::size_t(512) << 20;

class VipsBild {
 public:
  VipsBild() = default;
  explicit VipsBild(VipsImage* bild) : bild_(bild) {}
  VipsBild(VipsBild&& anderes) noexcept : bild_(anderes.bild_) { anderes.bild_ = nullptr; }
  VipsBild& operator=(VipsBild&& anderes) noexcept;
  VipsBild(const VipsBild&) = delete;
  VipsBild& operator=(const VipsBild&) = delete;
  ~VipsBild();

  VipsImage* get() const { return bild_; }

 private:
  VipsImage* bild_ = nullptr;
};

// Opens the image in the bytes, its format recognised from the content; only the header is
// read, the pixels are decoded when they are used. The bytes must outlive the image. Fails with
// the library's text, when decoding would hold more than the limit (a GIF's frames counted),
// or with a German text for a PNG that is cut short or damaged (checksums included).
std::expected<VipsBild, std::string> bild_oeffnen(std::string_view bytes);

// Why the library refused: its error text since the last call or since bild_oeffnen began, or
// where that is empty the warnings it logged meanwhile, after a German sentence; never empty.
std::string vips_fehler();

// The one variable the library's start writes into the environment (its installation folder),
// written now: called while the process has one thread, it leaves the start itself nothing to
// write, so that the start can wait for the first image.
void vips_umgebung_setzen();

// Starts the library once per process (its loaders take a while); safe from any thread.
// bild_oeffnen calls it.
void vips_starten();

}  // namespace kern

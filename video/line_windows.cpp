#include "video/line_windows.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "video/video_tables.h"

namespace vx::video_lines {

namespace {

// Which pixels of a display byte a line may draw, by the byte's mask code:
// two bits a pixel, set where the pixel may change.
using PixelsByCode = std::array<std::uint8_t, 256>;

// The view lets a whole byte through or none of it.
const PixelsByCode kViewPixels = [] {
  PixelsByCode pixels{};
  pixels[kMaskView] = 0xFF;
  return pixels;
}();

// The indicator's face lets every pixel through; a rim or mark code only the
// pixels whose two bits are both set in it; view, frame and symbol none.
const PixelsByCode kFacePixels = [] {
  PixelsByCode pixels{};
  for (unsigned code = 0; code < pixels.size(); ++code) {
    if (code == kMaskView || code == kMaskFrame || code == kMaskSymbol) continue;
    std::uint8_t allowed = 0;
    for (int pixel = 0; pixel < 4; ++pixel) {
      const unsigned bits = static_cast<unsigned>(~pixelMaskTable[static_cast<std::size_t>(4 * pixel)].andByte) & 0xFFu;
      if (code == kMaskFace || (code & bits) == bits) allowed = static_cast<std::uint8_t>(allowed | bits);
    }
    pixels[code] = allowed;
  }
  return pixels;
}();

PixelsByOffset pixelsByOffset(const PixelsByCode& byCode) {
  PixelsByOffset pixels{};
  for (std::size_t offset = 0; offset < kCockpitMaskBytes; ++offset) pixels[offset] = byCode[cockpitMask[offset]];
  return pixels;
}
const PixelsByOffset kViewAllowed = pixelsByOffset(kViewPixels);
const PixelsByOffset kFaceAllowed = pixelsByOffset(kFacePixels);

}  // namespace

const Window kViewWindow{0, kScreenWidth - 1, kViewTop, kViewBottom, kViewAllowed};
const Window kAdiWindow{kAdiLeft, kAdiRight, kAdiTop, kAdiBottom, kFaceAllowed};

// Colour c in every pixel of two bytes, as the pixel mask table writes it.
const std::array<unsigned, 4> kColourPairs = [] {
  std::array<unsigned, 4> pairs{};
  for (int colour = 0; colour < 4; ++colour) {
    unsigned byte = 0;
    for (int pixel = 0; pixel < 4; ++pixel) byte |= pixelMaskTable[static_cast<std::size_t>(4 * pixel + colour)].orByte;
    pairs[static_cast<std::size_t>(colour)] = byte | (byte << 8);
  }
  return pairs;
}();

}  // namespace vx::video_lines

#pragma once
// Constants of the direct-video drawing, generated at build time from data/video:
// the cockpit mask that keeps drawing behind the canopy frame and inside the
// attitude indicator's face, the pixel mask table, and the enemy pictures.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vx {

// One mask code per display byte, offsets 0..16191: both banks and the 192
// bytes between them, which hold no pixels and count as frame.
inline constexpr std::size_t kCockpitMaskBytes = 16192;

// Mask codes. Any other code is a byte on the rim or a fixed mark of the
// attitude indicator's face: a pixel whose two bits are both set in the code may
// be drawn by the indicator, the others are kept.
inline constexpr std::uint8_t kMaskView = 0;    // the view through the canopy
inline constexpr std::uint8_t kMaskFrame = 1;   // canopy frame, panel, everything else
inline constexpr std::uint8_t kMaskFace = 2;    // inside the attitude indicator's face
inline constexpr std::uint8_t kMaskSymbol = 9;  // the indicator's fixed aircraft symbol

extern const std::array<std::uint8_t, kCockpitMaskBytes> cockpitMask;

// Colour c at pixel x: byte = (byte & andByte) | orByte, taking the entry at
// 4 * (x mod 4) + c.
struct PixelMaskEntry {
  std::uint8_t andByte;
  std::uint8_t orByte;
};
extern const std::array<PixelMaskEntry, 16> pixelMaskTable;

// A picture in display-memory bytes (four pixels a byte, leftmost pixel in the
// top bits), row-major, widthBytes * height bytes.
struct SpriteBitmap {
  int widthBytes;
  int height;
  const std::uint8_t* bytes;
};

extern const SpriteBitmap enemyLevelSprite;      // 6 bytes x 6 rows, wings level
extern const SpriteBitmap enemyBankRightSprite;  // 5 x 17, wing line falling to the right
extern const SpriteBitmap enemyBankLeftSprite;   // 5 x 17, wing line falling to the left

}  // namespace vx

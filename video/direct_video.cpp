#include "video/direct_video.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "machine/display_memory.h"
#include "video/video_tables.h"

namespace vx {

namespace {

// The first and last rows a view line may touch; rows 15 and 176 hold no view
// bytes, so in effect the line shows in rows 16..175.
constexpr int kViewTop = 15;
constexpr int kViewBottom = 176;

// The attitude indicator's window.
constexpr int kAdiLeft = 102;
constexpr int kAdiRight = 148;
constexpr int kAdiTop = 128;
constexpr int kAdiBottom = 166;

// Rim and mark codes let a pixel through only where both of its bits are set.
constexpr unsigned kAllBits = 0xFF;

// The sprite block that eraseEnemy clears covers every picture drawn at the same
// (x, y): the banked ones (5 x 17 from row y) and the level one (6 x 6 from y + 4).
constexpr int kEnemyBlockBytes = 6;
constexpr int kEnemyBlockRows = 17;
constexpr int kLevelPictureDrop = 4;

// Coordinates are the game's 16-bit values; wider ones are held to that range
// so that the walk below stays finite and its sums cannot overflow.
constexpr int to16(int value) { return std::clamp(value, -32768, 32767); }

// Where each screen row begins in display memory, so that the per-pixel work
// of the lines is a table look-up and an add.
constexpr auto kRowStart = [] {
  std::array<std::uint16_t, kScreenHeight> start{};
  for (int row = 0; row < kScreenHeight; ++row)
    start[static_cast<std::size_t>(row)] = static_cast<std::uint16_t>(displayOffset(0, row));
  return start;
}();

// Byte of pixel (x, y), both on the screen.
inline std::size_t pixelOffset(int x, int y) {
  return kRowStart[static_cast<std::size_t>(y)] + (static_cast<unsigned>(x) >> 2);
}

// Offset of byte column `column` of screen row `row` (both on the screen).
constexpr std::size_t rowByteOffset(int row, int column) {
  return static_cast<std::size_t>(row % 2) * kOddBankOffset + static_cast<std::size_t>(row / 2) * kBytesPerRow +
         static_cast<std::size_t>(column);
}

// Colour c at pixel x of the byte at `offset`: the other three pixels stay.
inline void writePixel(DisplayMemory& memory, std::size_t offset, int x, int colour) {
  const PixelMaskEntry& entry = pixelMaskTable[static_cast<std::size_t>(4 * (x & 3) + (colour & 3))];
  memory[offset] = static_cast<std::uint8_t>((memory[offset] & entry.andByte) | entry.orByte);
}

// The line walk of both direct-video lines. It visits every point from
// (x1, y1) to (x2, y2), however far off the screen; on a tie (err == 0) it takes
// the diagonal step, so a line is only erased exactly by walking it again from
// the same end.
template <typename Plot>
void walkLine(int x1, int y1, int x2, int y2, Plot&& plot) {
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  const int sx = dx >= 0 ? 1 : -1;
  const int sy = dy >= 0 ? 1 : -1;
  const int ax = std::abs(dx);
  const int ay = std::abs(dy);
  const bool xMajor = ax >= ay;
  const int major = xMajor ? ax : ay;
  const int minor = xMajor ? ay : ax;
  const int straightX = xMajor ? sx : 0;
  const int straightY = xMajor ? 0 : sy;
  const int diagonalErr = 2 * minor - 2 * major;
  const int straightErr = 2 * minor;
  int err = 2 * minor - major;
  int x = x1;
  int y = y1;
  for (int step = 0; step <= major; ++step) {
    plot(x, y);
    if (err >= 0) {
      x += sx;
      y += sy;
      err += diagonalErr;
    } else {
      x += straightX;
      y += straightY;
      err += straightErr;
    }
  }
}

// Byte column holding pixel x, also for x left of the screen.
constexpr int byteColumn(int x) { return x >= 0 ? x / 4 : -((3 - x) / 4); }

// Copies one byte into the view at (row, column) when that byte lies on the
// screen and the mask shows the view there. Bytes off the screen are skipped
// rather than wrapped into the next rows.
inline void putViewByte(DisplayMemory& memory, int row, int column, std::uint8_t value) {
  if (row < 0 || row >= kScreenHeight || column < 0 || column >= kBytesPerRow) return;
  const std::size_t offset = rowByteOffset(row, column);
  if (cockpitMask[offset] == kMaskView) memory[offset] = value;
}

// Draws one pixel of the indicator's face; the caller has put (x, y) on the screen.
inline void plotAdiPixel(DisplayMemory& memory, int x, int y, int colour) {
  const std::size_t offset = pixelOffset(x, y);
  const std::uint8_t code = cockpitMask[offset];
  if (code == kMaskFace) {
    writePixel(memory, offset, x, colour);
    return;
  }
  if (code == kMaskView || code == kMaskFrame || code == kMaskSymbol) return;
  const PixelMaskEntry& entry = pixelMaskTable[static_cast<std::size_t>(4 * (x & 3))];
  if ((static_cast<unsigned>(entry.andByte) | code) == kAllBits) writePixel(memory, offset, x, colour);
}

}  // namespace

void viewLine(DisplayMemory& memory, int x1, int y1, int x2, int y2, int colour) {
  x1 = to16(x1);
  y1 = to16(y1);
  x2 = to16(x2);
  y2 = to16(y2);
  if ((y1 <= kViewTop && y2 < kViewTop) || (y1 >= kViewBottom && y2 > kViewBottom)) return;
  walkLine(x1, y1, x2, y2, [&memory, colour](int x, int y) {
    if (y < kViewTop || y > kViewBottom || x < 0 || x >= kScreenWidth) return;
    const std::size_t offset = pixelOffset(x, y);
    if (cockpitMask[offset] == kMaskView) writePixel(memory, offset, x, colour);
  });
}

void adiLine(DisplayMemory& memory, int x1, int y1, int x2, int y2, int colour) {
  x1 = to16(x1);
  y1 = to16(y1);
  x2 = to16(x2);
  y2 = to16(y2);
  if ((x1 <= kAdiLeft && x2 < kAdiLeft) || (x1 >= kAdiRight && x2 > kAdiRight) || (y1 <= kAdiTop && y2 < kAdiTop) ||
      (y1 >= kAdiBottom && y2 > kAdiBottom)) {
    return;
  }
  walkLine(x1, y1, x2, y2, [&memory, colour](int x, int y) {
    if (x < kAdiLeft || x > kAdiRight || y < kAdiTop || y > kAdiBottom) return;
    plotAdiPixel(memory, x, y, colour);
  });
}

void adiPixel(DisplayMemory& memory, int x, int y, int colour) {
  if (!onScreen(x, y)) return;
  plotAdiPixel(memory, x, y, colour);
}

void drawEnemy(DisplayMemory& memory, int x, int y, int attitude) {
  x = to16(x);
  y = to16(y);
  if (attitude == 0) y += kLevelPictureDrop;
  const SpriteBitmap& picture = attitude > 0   ? enemyBankRightSprite
                                : attitude < 0 ? enemyBankLeftSprite
                                               : enemyLevelSprite;
  const int left = byteColumn(x);
  const std::uint8_t* source = picture.bytes;
  for (int row = 0; row < picture.height; ++row) {
    for (int column = 0; column < picture.widthBytes; ++column) {
      putViewByte(memory, y + row, left + column, *source++);
    }
  }
}

void eraseEnemy(DisplayMemory& memory, int x, int y) {
  x = to16(x);
  y = to16(y);
  const int left = byteColumn(x);
  for (int row = 0; row < kEnemyBlockRows; ++row) {
    for (int column = 0; column < kEnemyBlockBytes; ++column) putViewByte(memory, y + row, left + column, 0);
  }
}

}  // namespace vx
